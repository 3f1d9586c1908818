#include "platform/db/engine/Errors.h"

#include <sqlite3.h>

#include <cctype>
#include <string>

#include "platform/rtl/Exceptions.h"

namespace velta::db::engine {

namespace {

// True when the statement's first keyword, past blanks and comments, is DELETE.
bool IsDelete(std::string_view sql) {
    std::size_t i = 0;
    while (i < sql.size()) {
        if (std::isspace(static_cast<unsigned char>(sql[i]))) {
            ++i;
        } else if (sql.compare(i, 2, "--") == 0) {
            i = sql.find('\n', i);
            if (i == std::string_view::npos)
                return false;
        } else if (sql.compare(i, 2, "/*") == 0) {
            i = sql.find("*/", i + 2);
            if (i == std::string_view::npos)
                return false;
            i += 2;
        } else {
            break;
        }
    }
    constexpr std::string_view kDelete = "DELETE";
    if (sql.size() - i < kDelete.size())
        return false;
    for (std::size_t k = 0; k < kDelete.size(); ++k)
        if (std::toupper(static_cast<unsigned char>(sql[i + k])) != kDelete[k])
            return false;
    return true;
}

}  // namespace

void RaiseEngineError(sqlite3* db, int rc, std::string_view sql) {
    RaiseEngineError(db ? sqlite3_extended_errcode(db) : rc,
                     db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), sql);
}

void RaiseEngineError(int extended, const std::string& text, std::string_view sql) {
    auto contains = [&](std::string_view s) { return text.find(s) != std::string::npos; };
    std::string code;
    switch (extended) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
            code = "ORA-00001: unique constraint violated";
            break;
        case SQLITE_CONSTRAINT_NOTNULL:
            code = "ORA-01400: cannot insert NULL";
            break;
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            code = IsDelete(sql)
                       ? "ORA-02292: integrity constraint violated - child record found"
                       : "ORA-02291: integrity constraint violated - parent key not found";
            break;
        case SQLITE_CONSTRAINT_CHECK:
            code = "ORA-02290: check constraint violated";
            break;
        default:
            break;
    }
    if (code.empty()) {
        const int primary = extended & 0xff;
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
            code = "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired";
        else if (text.rfind("ORA-", 0) == 0 || text.rfind("PLS-", 0) == 0)
            code.clear();  // a text of our own functions: already worded
        else if (contains("no such table"))
            code = "ORA-00942: table or view does not exist";
        else if (contains("no such column") || contains("no such function"))
            code = "ORA-00904: invalid identifier";
        else if (contains("duplicate column name"))
            code = "ORA-01430: column being added already exists in table";
        else if (contains("too many arguments on"))  // a table function
            code = "PLS-00306: wrong number or types of arguments in call";
        else if (contains("syntax error") || contains("incomplete input"))
            code = "ORA-00900: invalid SQL statement";
    }
    throw rtl::EDatabaseError(code.empty() ? text : code + " (" + text + ")");
}

void Check(sqlite3* db, int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        RaiseEngineError(db, rc);
}

}  // namespace velta::db::engine
