#include "platform/db/dataset/LiveSql.h"

#include <cctype>

#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/NameKey.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {

namespace {

// Top-level words of an SQL text: comments, quoted literals and anything
// inside parentheses are skipped; ',' is kept as a word of its own.
std::vector<std::string> topLevelWords(std::string_view sql) {
    std::vector<std::string> words;
    int depth = 0;
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (sql.substr(i, 2) == "--") {
            const std::size_t end = sql.find('\n', i);
            i = end == std::string_view::npos ? sql.size() : end + 1;
        } else if (sql.substr(i, 2) == "/*") {
            const std::size_t end = sql.find("*/", i + 2);
            i = end == std::string_view::npos ? sql.size() : end + 2;
        } else if (c == '\'' || c == '"') {
            const std::size_t end = sql.find(c, i + 1);
            const std::size_t next = end == std::string_view::npos ? sql.size() : end + 1;
            if (depth == 0)
                words.emplace_back(sql.substr(i, next - i));
            i = next;
        } else if (c == '(') {
            if (depth++ == 0)
                words.emplace_back("(");
            ++i;
        } else if (c == ')') {
            --depth;
            ++i;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' ||
                   c == '#' || c == '.' || c == '@' || static_cast<unsigned char>(c) >= 0x80) {
            std::size_t end = i;
            while (end < sql.size()) {
                const unsigned char d = static_cast<unsigned char>(sql[end]);
                if (!(std::isalnum(d) || d == '_' || d == '$' || d == '#' || d == '.' || d == '@' ||
                      d >= 0x80))
                    break;
                ++end;
            }
            if (depth == 0)
                words.emplace_back(sql.substr(i, end - i));
            i = end;
        } else {
            if (depth == 0 && !std::isspace(static_cast<unsigned char>(c)))
                words.emplace_back(1, c);
            ++i;
        }
    }
    return words;
}

bool plainName(std::string_view name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())))
        return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#'))
            return false;
    return true;
}

}  // namespace

std::optional<std::string> LiveTableOf(std::string_view sql) {
    const std::vector<std::string> words = topLevelWords(sql);
    if (words.empty() || NameKey(words[0]) != "SELECT")
        return std::nullopt;
    std::size_t from = 0;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string w = NameKey(words[i]);
        if (w == "DISTINCT" || w == "UNIQUE")
            return std::nullopt;
        if (w == "FROM") {
            from = i;
            break;
        }
    }
    if (from == 0 || from + 1 >= words.size())
        return std::nullopt;
    const std::string& table = words[from + 1];
    if (table == "(" || NameKey(table) == "DUAL" || table.find('@') != std::string::npos)
        return std::nullopt;
    std::size_t next = from + 2;
    if (next < words.size()) {
        const std::string w = NameKey(words[next]);
        if (w != "WHERE" && w != "ORDER" && plainName(words[next]))
            ++next;  // alias
    }
    for (std::size_t i = next; i < words.size(); ++i) {
        const std::string w = NameKey(words[i]);
        if (i == next && w != "WHERE" && w != "ORDER")
            return std::nullopt;
        if (w == "," || w == "JOIN" || w == "GROUP" || w == "HAVING" || w == "UNION" ||
            w == "MINUS" || w == "INTERSECT" || w == "CONNECT")
            return std::nullopt;
    }
    return table;
}

std::string LiveStatement(const std::string& table, UpdateKind kind,
                          const std::vector<const Field*>& fields, const RowValues& values,
                          const RowValues& old) {
    std::vector<const Field*> columns;
    for (const Field* f : fields)
        if (plainName(f->FieldName()))
            columns.push_back(f);
    auto where = [&] {
        std::string text;
        for (const Field* f : columns) {
            if (f->IsBlob())
                continue;
            const auto i = static_cast<std::size_t>(f->Index());
            text += text.empty() ? " WHERE " : " AND ";
            text += old.IsNull(i) ? f->FieldName() + " IS NULL"
                                  : f->FieldName() + " = :OLD_" + f->FieldName();
        }
        return text;
    };
    std::string sql;
    switch (kind) {
        case UpdateKind::Modify: {
            std::string set;
            for (const Field* f : columns) {
                const auto i = static_cast<std::size_t>(f->Index());
                if (values.SameCell(i, old, i))
                    continue;
                set += (set.empty() ? "" : ", ") + f->FieldName() + " = :" + f->FieldName();
            }
            if (set.empty())
                break;
            const std::string condition = where();
            if (condition.empty())
                throw rtl::EDatabaseError("Cannot find the row to update in " + table);
            sql = "UPDATE " + table + " SET " + set + condition;
            break;
        }
        case UpdateKind::Insert: {
            std::string names, params;
            for (const Field* f : columns) {
                if (values.IsNull(static_cast<std::size_t>(f->Index())))
                    continue;
                names += (names.empty() ? "" : ", ") + f->FieldName();
                params += (params.empty() ? ":" : ", :") + f->FieldName();
            }
            if (!names.empty())
                sql = "INSERT INTO " + table + " (" + names + ") VALUES (" + params + ")";
            break;
        }
        case UpdateKind::Delete: {
            const std::string condition = where();
            if (condition.empty())
                throw rtl::EDatabaseError("Cannot find the row to delete in " + table);
            sql = "DELETE FROM " + table + condition;
            break;
        }
    }
    return sql;
}

}  // namespace velta::db
