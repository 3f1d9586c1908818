#include "platform/db/dataset/RowWriter.h"

#include <cctype>
#include <utility>

#include "platform/db/Database.h"
#include "platform/db/dataset/NameKey.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {

namespace {

// Skips blanks, comments and semicolons from `pos`.
std::size_t skipNoise(std::string_view sql, std::size_t pos) {
    while (pos < sql.size()) {
        const char c = sql[pos];
        if (std::isspace(static_cast<unsigned char>(c)) || c == ';') {
            ++pos;
        } else if (sql.substr(pos, 2) == "--") {
            const std::size_t end = sql.find('\n', pos);
            pos = end == std::string_view::npos ? sql.size() : end + 1;
        } else if (sql.substr(pos, 2) == "/*") {
            const std::size_t end = sql.find("*/", pos + 2);
            pos = end == std::string_view::npos ? sql.size() : end + 2;
        } else {
            break;
        }
    }
    return pos;
}

// The first two words of the statement, upper case.
std::pair<std::string, std::string> leadingWords(std::string_view sql) {
    std::string words[2];
    std::size_t pos = 0;
    for (std::string& w : words) {
        pos = skipNoise(sql, pos);
        std::size_t end = pos;
        while (end < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[end])) ||
                                    sql[end] == '_' || sql[end] == '.'))
            ++end;
        w = NameKey(sql.substr(pos, end - pos));
        pos = end;
    }
    return {words[0], words[1]};
}

// A statement that must change a row: UPDATE, DELETE and INSERT, except the
// refresh "UPDATE DUAL ...", which writes nothing by design.
bool mustChangeARow(std::string_view sql) {
    const auto [verb, object] = leadingWords(sql);
    if (verb == "UPDATE")
        return object != "DUAL";
    return verb == "DELETE" || verb == "INSERT";
}

}  // namespace

bool IsCommentOnly(std::string_view sql) {
    return skipNoise(sql, 0) >= sql.size();
}

void WriteRow(Database& db, std::string_view sql, const ParamSource& source) {
    if (IsCommentOnly(sql))
        return;
    Statement stmt = db.Prepare(sql);
    Params params;
    for (const std::string& name : stmt.ParamNames()) {
        Param& p = params.CreateParam(name);
        if (NameKey(name).rfind("OLD_", 0) == 0 &&
            source(std::string_view(name).substr(4), true, p))
            continue;
        source(name, false, p);  // no such field: left unbound, the statement says so
    }
    stmt.Execute(params);
    if (mustChangeARow(sql) && stmt.RowsAffected() == 0)
        throw rtl::EDatabaseError(
            "Update failed: no row was written (the record was changed or deleted by another "
            "user)");
}

void StoreValue(RowValues& row, std::size_t column, const rtl::Variant& value) {
    using Kind = rtl::Variant::Kind;
    switch (value.kind()) {
        case Kind::Unassigned:
        case Kind::Null:
            row.SetNull(column);
            break;
        case Kind::String:
            if (value.AsString().empty())
                row.SetNull(column);  // empty text is Null
            else
                row.SetText(column, value.AsString());
            break;
        case Kind::Integer:
        case Kind::Boolean:
            row.SetInteger(column, value.kind() == Kind::Boolean ? (value.AsBoolean() ? 1 : 0)
                                                                 : value.AsInteger());
            break;
        case Kind::Float:
        case Kind::DateTime:
            row.SetFloat(column, value.AsFloat());
            break;
    }
}

}  // namespace velta::db
