#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "platform/db/Params.h"
#include "platform/db/dataset/RowValues.h"
#include "platform/rtl/Variant.h"

namespace velta::db {

class Database;

// Gives a statement parameter the value of the row's field `fieldName` (the
// old value when `old`); false when the row has no such field.
using ParamSource = std::function<bool(std::string_view fieldName, bool old, Param& param)>;

// Writes one row with an update statement: ":OLD_NAME" takes the old value of
// field NAME, ":NAME" its new value. A text made only of comments writes
// nothing. An UPDATE, DELETE or INSERT that changes no row raises "Update
// failed" (the row was changed or deleted by someone else meanwhile); the
// refresh "UPDATE DUAL SET DUMMY = DUMMY" is the one UPDATE exempt from it.
void WriteRow(Database& db, std::string_view sql, const ParamSource& source);

// A text made only of blanks, comments and semicolons.
bool IsCommentOnly(std::string_view sql);

// Puts a value into a cell as it comes: numbers and dates as numbers,
// Booleans as 0 / 1, texts as texts.
void StoreValue(RowValues& row, std::size_t column, const rtl::Variant& value);

}  // namespace velta::db
