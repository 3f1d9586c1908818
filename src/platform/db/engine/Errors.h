#pragma once

#include <string_view>

struct sqlite3;

namespace velta::db::engine {

// Raises EDatabaseError with the engine's text for result code `rc`, with
// Oracle's error code in front where one applies (a unique-key violation
// reads "ORA-00001: unique constraint violated (...)").
[[noreturn]] void RaiseEngineError(sqlite3* db, int rc);
// Checks `rc`; raises as above unless it is SQLITE_OK.
void Check(sqlite3* db, int rc);

}  // namespace velta::db::engine
