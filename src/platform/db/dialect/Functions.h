#pragma once

#include "platform/db/Database.h"

struct sqlite3;

namespace velta::db::dialect {

// Registers Oracle's functions (VELTA_NVL, VELTA_TO_CHAR, ..., the LIKE
// operator, SYSDATE, USER, sequences) on an engine handle for `conn`.
void RegisterFunctions(sqlite3* db, Database::Impl* conn);
// Removes them again (before an adopted handle goes back to its owner).
void UnregisterFunctions(sqlite3* db);

}  // namespace velta::db::dialect
