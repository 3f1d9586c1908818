#include "framework/global/DataBaseAccess.h"

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace velta::framework {

db::Database& DataBase() {
    db::Database* database = db::Database::FindDatabase("Data_Base");
    if (database == nullptr)
        throw rtl::EDatabaseError("Database 'Data_Base' not found");
    return *database;
}

std::string SqlLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

int Row::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (rtl::SameText(names[i], name))
            return static_cast<int>(i);
    }
    return -1;
}

const rtl::Variant& Row::Field(std::string_view name) const {
    const int index = IndexOf(name);
    if (index < 0)
        throw rtl::EDatabaseError("Field '" + std::string(name) + "' not found");
    return values[static_cast<std::size_t>(index)];
}

std::optional<Row> FirstRow(std::string_view sql, const db::Params& params) {
    db::Statement statement = DataBase().Prepare(sql);
    statement.Bind(params);
    if (!statement.Step()) {
        statement.Reset();
        return std::nullopt;
    }
    Row row;
    const int count = statement.ColumnCount();
    row.names.reserve(static_cast<std::size_t>(count));
    row.types.reserve(static_cast<std::size_t>(count));
    row.values.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        row.names.push_back(statement.ColumnName(i));
        row.types.push_back(statement.ColumnType(i));
        row.values.push_back(statement.Value(i));
    }
    statement.Reset();
    return row;
}

std::optional<Row> FirstRow(std::string_view sql) {
    const db::Params none;
    return FirstRow(sql, none);
}

void Execute(std::string_view sql, db::Params& params) {
    db::Statement statement = DataBase().Prepare(sql);
    statement.Execute(params);
}

}  // namespace velta::framework
