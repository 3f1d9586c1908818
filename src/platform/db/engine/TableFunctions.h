#pragma once

#include <sqlite3.h>

#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/rtl/Variant.h"

namespace velta::db::engine {

// An engine value as a routine argument: Null, a Float for numbers, text.
rtl::Variant ArgumentValue(sqlite3_value* value);
// Sets a routine's result on an engine function context (empty text is Null).
void ResultValue(sqlite3_context* ctx, const rtl::Variant& value);

// The values of a call of `routine` with the arguments `given` (by
// position): the parameters left out take their defaults; PLS-00306 when
// one has none, or when more are given than it takes.
std::vector<rtl::Variant> CallValues(const Routine& routine, std::vector<rtl::Variant> given);
// The rows `function` pipes for `call`, each checked to have a value per
// column.
std::vector<std::vector<rtl::Variant>> PipedRows(const TableFunction& function, RoutineCall& call);
// CallValues for a table function.
std::vector<rtl::Variant> CallValues(const TableFunction& function,
                                     std::vector<rtl::Variant> given);

// Registers `function` on the connection's engine handle as the
// table-valued function SCHEMA__PKG__FN (an eponymous virtual table whose
// hidden columns take the arguments). `conn` and `function` outlive the
// registration.
void RegisterTableFunction(sqlite3* db, Database::Impl& conn, const TableFunction& function);
// Drops it again (before an adopted handle goes back to its owner).
void UnregisterTableFunction(sqlite3* db, const std::string& qualified);

}  // namespace velta::db::engine
