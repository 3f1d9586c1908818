#pragma once

// How the global routines reach the shared connection: the database named
// "Data_Base", one statement per call, the first row copied out.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/FieldType.h"
#include "platform/rtl/Variant.h"

namespace velta::db {
class Database;
class Params;
}  // namespace velta::db

namespace velta::framework {

// The live connection named "Data_Base"; raises EDatabaseError when the
// library has none.
db::Database& DataBase();

// SQL lines as a query holds them: each line followed by a line break.
std::string SqlLines(std::initializer_list<std::string_view> lines);

// One row of a result, copied out of the statement.
struct Row {
    std::vector<std::string> names;
    std::vector<db::FieldType> types;
    std::vector<rtl::Variant> values;

    // The value of the column of that name (any letter case); raises
    // EDatabaseError "Field 'X' not found" when there is none.
    const rtl::Variant& Field(std::string_view name) const;
    int IndexOf(std::string_view name) const;  // -1 when absent
};

// Runs a query on Data_Base and copies its first row; none when it has no
// row. Database errors propagate.
std::optional<Row> FirstRow(std::string_view sql, const db::Params& params);
std::optional<Row> FirstRow(std::string_view sql);

// Runs a statement (DML, block) on Data_Base; out parameters are written back.
void Execute(std::string_view sql, db::Params& params);

}  // namespace velta::framework
