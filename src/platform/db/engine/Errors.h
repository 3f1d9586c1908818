#pragma once

#include <string>
#include <string_view>

struct sqlite3;

namespace velta::db::engine {

// Raises EDatabaseError with the engine's text for result code `rc`, with
// Oracle's error code in front where one applies (a unique-key violation
// reads "ORA-00001: unique constraint violated (...)"). `sql`, the engine
// text of the failing statement when known, tells a foreign-key failure of a
// DELETE (child rows exist) from one of an INSERT or UPDATE (no parent).
[[noreturn]] void RaiseEngineError(sqlite3* db, int rc, std::string_view sql = {});
// The same for an extended result code and the engine's text kept from the
// failure (when other engine calls ran since).
[[noreturn]] void RaiseEngineError(int extendedCode, const std::string& text,
                                   std::string_view sql = {});
// Checks `rc`; raises as above unless it is SQLITE_OK.
void Check(sqlite3* db, int rc);

}  // namespace velta::db::engine
