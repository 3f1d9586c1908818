// Database::AddColumns: many ALTER TABLE ... ADD statements at the cost of one.
//
// The engine adds a column by rewriting the table's CREATE TABLE text in its
// catalogue and then reading its whole catalogue again (every table, index
// and view); with hundreds of tables and thousands of added columns, applying
// a schema spent nearly all its time there. Here the texts of the tables are
// rewritten the way the engine rewrites them (the new column's definition
// after the last column), all of them in one write of the catalogue, which is
// then read once. Only columns without constraints of their own are added so
// (a type, a constant DEFAULT, a collation): the engine adds the others
// itself, with its own checks.
#include <sqlite3.h>

#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/engine/Connection.h"
#include "platform/db/engine/Errors.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace velta::db {

namespace {

using dialect::StatementKind;

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

// The end of the quoted name, literal or comment that starts at `i` (i when
// none starts there).
std::size_t skipQuoted(const std::string& s, std::size_t i) {
    const char c = s[i];
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
        const char close = c == '[' ? ']' : c;
        std::size_t k = i + 1;
        while (k < s.size()) {
            if (s[k] == close) {
                if (close != ']' && k + 1 < s.size() && s[k + 1] == close) {
                    k += 2;  // a doubled quote inside
                    continue;
                }
                return k + 1;
            }
            ++k;
        }
        return s.size();
    }
    if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
        const std::size_t end = s.find('\n', i);
        return end == std::string::npos ? s.size() : end;
    }
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
        const std::size_t end = s.find("*/", i + 2);
        return end == std::string::npos ? s.size() : end + 2;
    }
    return i;
}

struct Word {
    std::string text;
    std::size_t pos;
};

// The words and signs of a text, quoted parts kept whole.
std::vector<Word> words(const std::string& s) {
    std::vector<Word> out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (std::isspace(static_cast<unsigned char>(s[i]))) {
            ++i;
            continue;
        }
        if (const std::size_t q = skipQuoted(s, i); q != i) {
            if (s[i] != '-' && s[i] != '/')
                out.push_back({s.substr(i, q - i), i});
            i = q;
            continue;
        }
        std::size_t k = i;
        while (k < s.size() && isNameChar(s[k]))
            ++k;
        if (k == i)
            ++k;  // a sign
        out.push_back({s.substr(i, k - i), i});
        i = k;
    }
    return out;
}

std::string upper(const Word& w) {
    return rtl::UpperCase(w.text);
}

// A plain name, or a double-quoted one (then as it stands inside the quotes).
std::optional<std::string> nameOf(const std::string& w) {
    if (w.size() >= 2 && w.front() == '"' && w.back() == '"' && w.find('"', 1) == w.size() - 1)
        return w.substr(1, w.size() - 2);
    if (w.empty() || !isNameChar(w[0]) || std::isdigit(static_cast<unsigned char>(w[0])))
        return std::nullopt;
    for (char c : w)
        if (!isNameChar(c))
            return std::nullopt;
    return w;
}

struct PlainAdd {
    std::string table;
    std::string column;      // upper case
    std::string definition;  // the column's definition as written
};

// "ALTER TABLE t ADD [COLUMN] c <type> [DEFAULT <constant>] [COLLATE x]",
// a column without constraints of its own, in the engine's text; nothing for
// any other statement.
std::optional<PlainAdd> plainAdd(const std::string& sql) {
    const std::vector<Word> w = words(sql);
    if (w.size() < 5 || upper(w[0]) != "ALTER" || upper(w[1]) != "TABLE" || upper(w[3]) != "ADD")
        return std::nullopt;
    const auto table = nameOf(w[2].text);
    std::size_t at = 4;
    if (upper(w[at]) == "COLUMN")
        ++at;
    if (at >= w.size())
        return std::nullopt;
    const auto column = nameOf(w[at].text);
    if (!table || !column)
        return std::nullopt;
    static const std::set<std::string> constraints = {
        "NOT", "NULL",       "PRIMARY", "UNIQUE", "CHECK",         "REFERENCES", "GENERATED",
        "AS",  "CONSTRAINT", "FOREIGN", "KEY",    "AUTOINCREMENT", "ON",         "CONFLICT"};
    for (std::size_t k = at + 1; k < w.size(); ++k) {
        const std::string u = upper(w[k]);
        if (u == ";" || constraints.count(u))
            return std::nullopt;
        if (u == "DEFAULT") {
            // A constant: a number (signed or not) or a text.
            std::size_t v = k + 1;
            if (v < w.size() && (w[v].text == "-" || w[v].text == "+"))
                ++v;
            if (v >= w.size())
                return std::nullopt;
            const std::string& value = w[v].text;
            const char first = value[0];
            const bool number = std::isdigit(static_cast<unsigned char>(first)) ||
                                (first == '.' && v + 1 < w.size());
            if (!(number || first == '\''))
                return std::nullopt;
            if (number && value.find_first_not_of("0123456789") != std::string::npos)
                return std::nullopt;  // 1e5, 0x10: let the engine judge them
            k = v;
            if (number && k + 2 < w.size() && w[k + 1].text == "." &&
                w[k + 2].text.find_first_not_of("0123456789") == std::string::npos)
                k += 2;  // the decimals of 1.5
        }
    }
    // The definition: the text from the column's name on, without a
    // trailing semicolon or blanks.
    std::string definition = sql.substr(w[at].pos);
    while (!definition.empty() && (definition.back() == ';' ||
                                   std::isspace(static_cast<unsigned char>(definition.back()))))
        definition.pop_back();
    return PlainAdd{*table, rtl::UpperCase(*column), definition};
}

// Where a new column's definition goes in a table's CREATE TABLE text: after
// the last column, before the table's own constraints (the comma that starts
// them) or the closing parenthesis; npos when the text is not understood.
std::size_t insertPosition(const std::string& sql) {
    int depth = 0;
    bool itemStart = false;
    std::size_t lastComma = std::string::npos;
    for (std::size_t i = 0; i < sql.size();) {
        if (const std::size_t q = skipQuoted(sql, i); q != i) {
            itemStart = false;
            i = q;
            continue;
        }
        const char c = sql[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '(') {
            ++depth;
            itemStart = depth == 1;
            ++i;
            continue;
        }
        if (c == ')') {
            if (--depth == 0)
                return i;
            ++i;
            continue;
        }
        if (depth == 1 && c == ',') {
            lastComma = i;
            itemStart = true;
            ++i;
            continue;
        }
        if (depth == 1 && itemStart) {
            itemStart = false;
            std::size_t k = i;
            while (k < sql.size() && isNameChar(sql[k]))
                ++k;
            const std::string first = rtl::UpperCase(sql.substr(i, k - i));
            if (first == "CONSTRAINT" || first == "PRIMARY" || first == "UNIQUE" ||
                first == "CHECK" || first == "FOREIGN")
                return lastComma;  // npos when the list starts with one
            i = k > i ? k : i + 1;
            continue;
        }
        ++i;
    }
    return std::string::npos;
}

// One table whose CREATE TABLE text is being rewritten.
struct Table {
    std::string name;  // as the catalogue writes it
    std::string sql;
    std::set<std::string> columns;  // upper case, the added ones too
    bool changed = false;
};

std::string columnText(sqlite3_stmt* s, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return p ? p : "";
}

// The table `name` of the main catalogue with its columns; nothing when
// there is none, or when a temporary table of the connection shadows it.
std::optional<Table> loadTable(sqlite3* h, const std::string& name) {
    std::optional<Table> table;
    sqlite3_stmt* s = nullptr;
    engine::Check(h, sqlite3_prepare_v2(h,
                                        "SELECT name, sql FROM main.sqlite_master WHERE type = "
                                        "'table' AND name = ?1 COLLATE NOCASE AND NOT EXISTS "
                                        "(SELECT 1 FROM temp.sqlite_master WHERE name = ?1 "
                                        "COLLATE NOCASE)",
                                        -1, &s, nullptr));
    sqlite3_bind_text(s, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(s) == SQLITE_ROW) {
        table.emplace();
        table->name = columnText(s, 0);
        table->sql = columnText(s, 1);
    }
    sqlite3_finalize(s);
    if (!table || table->sql.rfind("CREATE TABLE ", 0) != 0)
        return std::nullopt;
    engine::Check(h, sqlite3_prepare_v2(h, "SELECT name FROM pragma_table_info(?1, 'main')", -1, &s,
                                        nullptr));
    sqlite3_bind_text(s, 1, table->name.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW)
        table->columns.insert(rtl::UpperCase(columnText(s, 0)));
    sqlite3_finalize(s);
    return table;
}

// Writes the rewritten tables into the catalogue, moves its version on (so
// that every connection reads it again) and has this connection read it
// again; the whole write is undone when any part fails.
void writeTables(Database::Impl& conn, std::map<std::string, Table>& tables) {
    bool any = false;
    for (const auto& [key, t] : tables)
        any = any || t.changed;
    if (!any)
        return;
    sqlite3* h = conn.Require();
    auto exec = [h](const char* sql) {
        engine::Check(h, sqlite3_exec(h, sql, nullptr, nullptr, nullptr));
    };
    exec("SAVEPOINT VELTA_ADD_COLUMNS");
    try {
        exec("PRAGMA writable_schema = ON");
        sqlite3_stmt* s = nullptr;
        engine::Check(h, sqlite3_prepare_v2(h,
                                            "UPDATE main.sqlite_master SET sql = ?1 WHERE type = "
                                            "'table' AND name = ?2",
                                            -1, &s, nullptr));
        int rc = SQLITE_DONE;
        for (const auto& [key, t] : tables) {
            if (!t.changed)
                continue;
            sqlite3_bind_text(s, 1, t.sql.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 2, t.name.c_str(), -1, SQLITE_TRANSIENT);
            rc = sqlite3_step(s);
            sqlite3_reset(s);
            if (rc != SQLITE_DONE)
                break;
        }
        sqlite3_finalize(s);
        engine::Check(h, rc == SQLITE_DONE ? SQLITE_OK : rc);
        int version = 0;
        engine::Check(h, sqlite3_prepare_v2(h, "PRAGMA main.schema_version", -1, &s, nullptr));
        if (sqlite3_step(s) == SQLITE_ROW)
            version = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        exec(("PRAGMA main.schema_version = " + std::to_string(version + 1)).c_str());
        exec("PRAGMA writable_schema = RESET");
        // The catalogue is read again here: a text the engine cannot read
        // fails now, while it can still be undone.
        for (const auto& [key, t] : tables) {
            if (!t.changed)
                continue;
            const std::string probe = "SELECT * FROM main.\"" + t.name + "\" WHERE 0";
            engine::Check(h, sqlite3_prepare_v2(h, probe.c_str(), -1, &s, nullptr));
            sqlite3_finalize(s);
        }
        exec("RELEASE VELTA_ADD_COLUMNS");
    } catch (...) {
        sqlite3_exec(h, "PRAGMA writable_schema = RESET", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "ROLLBACK TO VELTA_ADD_COLUMNS", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "RELEASE VELTA_ADD_COLUMNS", nullptr, nullptr, nullptr);
        conn.SchemaChanged();
        throw;
    }
    for (auto& [key, t] : tables)
        t.changed = false;
    conn.SchemaChanged();
}

}  // namespace

void Database::AddColumns(const std::vector<std::string>& statements, std::size_t* failed) {
    Impl& conn = *impl_;
    if (conn.server) {
        // The server adds a column without reading its catalogue again.
        for (std::size_t index = 0; index < statements.size(); ++index) {
            try {
                ExecSQL(statements[index]);
            } catch (...) {
                if (failed)
                    *failed = index;
                throw;
            }
        }
        return;
    }
    sqlite3* h = conn.Require();
    conn.CheckTransaction();
    if (conn.InTransaction())
        conn.TakeWriteLock();
    std::map<std::string, Table> tables;  // by upper-case name
    std::size_t index = 0;
    try {
        for (; index < statements.size(); ++index) {
            const auto text = conn.Lookup(statements[index]);
            std::optional<PlainAdd> add;
            if (text->translation.kind == StatementKind::Ddl && text->paramNames.empty() &&
                !text->translation.usesMaster)
                add = plainAdd(text->translation.sql);
            Table* table = nullptr;
            std::size_t pos = std::string::npos;
            if (add) {
                const std::string key = rtl::UpperCase(add->table);
                auto it = tables.find(key);
                if (it == tables.end()) {
                    if (auto loaded = loadTable(h, add->table))
                        it = tables.emplace(key, std::move(*loaded)).first;
                }
                if (it != tables.end() && !it->second.columns.count(add->column)) {
                    table = &it->second;
                    pos = insertPosition(table->sql);
                }
            }
            if (!table || pos == std::string::npos) {
                // The engine adds it (or refuses it) itself, on what is
                // written so far.
                writeTables(conn, tables);
                tables.clear();
                ExecSQL(statements[index]);
                continue;
            }
            table->sql.insert(pos, ", " + add->definition);
            table->columns.insert(add->column);
            table->changed = true;
        }
        writeTables(conn, tables);
    } catch (...) {
        if (failed)
            *failed = index < statements.size() ? index : statements.size() - 1;
        throw;
    }
}

}  // namespace velta::db
