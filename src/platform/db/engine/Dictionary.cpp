#include "platform/db/engine/Dictionary.h"

#include <sqlite3.h>

#include <cctype>
#include <mutex>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/engine/Errors.h"
#include "platform/rtl/StrUtils.h"

namespace velta::db::engine {

namespace {

std::string columnText(sqlite3_stmt* s, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return p ? p : "";
}

rtl::Variant numberOrNull(int n) {
    return n < 0 ? rtl::Variant::Null() : rtl::Variant(static_cast<double>(n));
}

// DATA_TYPE, DATA_LENGTH, DATA_PRECISION, DATA_SCALE of a declared type, as
// Oracle's dictionary shows them (-1: Null).
struct Described {
    std::string type;
    int length = -1, precision = -1, scale = -1;
};

Described describe(const std::string& declared) {
    const std::string u = rtl::UpperCase(rtl::Trim(declared));
    std::string base;
    std::size_t i = 0;
    while (i < u.size() && u[i] != '(')
        base += u[i++];
    base = rtl::Trim(base);
    std::vector<int> args;
    if (i < u.size()) {
        int v = -1;
        for (++i; i < u.size() && u[i] != ')'; ++i) {
            if (std::isdigit(static_cast<unsigned char>(u[i])))
                v = (v < 0 ? 0 : v) * 10 + (u[i] - '0') % 10;
            else if (u[i] == ',') {
                args.push_back(v);
                v = -1;
            }
            if (v > 1'000'000)
                v = 1'000'000;
        }
        args.push_back(v);
    }
    auto arg = [&](std::size_t k, int otherwise) {
        return k < args.size() && args[k] >= 0 ? args[k] : otherwise;
    };
    Described d;
    d.type = base;
    if (base == "VARCHAR2" || base == "VARCHAR" || base == "NVARCHAR2" || base == "CHAR" ||
        base == "NCHAR" || base == "RAW") {
        if (base == "VARCHAR")
            d.type = "VARCHAR2";
        d.length = arg(0, 1);
    } else if (base == "NUMBER" || base == "DECIMAL" || base == "NUMERIC") {
        d.type = "NUMBER";
        d.length = 22;
        d.precision = arg(0, -1);
        d.scale = d.precision >= 0 ? arg(1, 0) : -1;
    } else if (base == "INTEGER" || base == "INT" || base == "SMALLINT") {
        d.type = "NUMBER";
        d.length = 22;
        d.scale = 0;
    } else if (base == "FLOAT") {
        d.length = 22;
        d.precision = arg(0, 126);
    } else if (base == "DATE") {
        d.length = 7;
    } else if (base.rfind("TIMESTAMP", 0) == 0) {
        d.scale = arg(0, 6);
        d.type = "TIMESTAMP(" + std::to_string(d.scale) + ")";
        d.length = 11;
    } else if (base == "CLOB" || base == "NCLOB" || base == "BLOB") {
        d.length = 4000;
    } else if (base.empty()) {
        d.type = "UNDEFINED";
    }
    return d;
}

// Every column of the schema's tables and views (SCHEMA__NAME), in table and
// column order.
void tabColumns(RoutineCall& call, const TableFunction::PipeRow& pipe) {
    sqlite3* db = call.Db().Handle();
    std::vector<std::string> tables;
    sqlite3_stmt* s = nullptr;
    Check(db, sqlite3_prepare_v2(db,
                                 "SELECT name FROM sqlite_schema WHERE type IN ('table', 'view') "
                                 "AND instr(name, '__') > 1 ORDER BY name",
                                 -1, &s, nullptr));
    while (sqlite3_step(s) == SQLITE_ROW)
        tables.push_back(columnText(s, 0));
    sqlite3_finalize(s);
    Check(db, sqlite3_prepare_v2(db,
                                 "SELECT cid, name, type, \"notnull\", pk FROM "
                                 "pragma_table_info(?1)",
                                 -1, &s, nullptr));
    struct Finalize {
        sqlite3_stmt* s;
        ~Finalize() { sqlite3_finalize(s); }
    } finalize{s};
    for (const std::string& table : tables) {
        const auto split = table.find("__");
        const std::string owner = rtl::UpperCase(table.substr(0, split));
        const std::string name = rtl::UpperCase(table.substr(split + 2));
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const Described d = describe(columnText(s, 2));
            const bool notNull = sqlite3_column_int(s, 3) != 0 || sqlite3_column_int(s, 4) != 0;
            pipe({rtl::Variant(owner), rtl::Variant(name),
                  rtl::Variant(rtl::UpperCase(columnText(s, 1))), rtl::Variant(d.type),
                  numberOrNull(d.length), numberOrNull(d.precision), numberOrNull(d.scale),
                  rtl::Variant(notNull ? "N" : "Y"),
                  rtl::Variant(static_cast<double>(sqlite3_column_int(s, 0) + 1))});
        }
    }
}

}  // namespace

void RegisterDictionary() {
    static std::once_flag once;
    std::call_once(once, [] {
        TableFunction f;
        f.name = kTabColumnsFunction;
        f.columns = {{"OWNER", "VARCHAR2(128)"},       {"TABLE_NAME", "VARCHAR2(128)"},
                     {"COLUMN_NAME", "VARCHAR2(128)"}, {"DATA_TYPE", "VARCHAR2(128)"},
                     {"DATA_LENGTH", "NUMBER"},        {"DATA_PRECISION", "NUMBER"},
                     {"DATA_SCALE", "NUMBER"},         {"NULLABLE", "VARCHAR2(1)"},
                     {"COLUMN_ID", "NUMBER"}};
        f.body = tabColumns;
        RoutineRegistry::Instance().RegisterTableFunction(std::move(f));
    });
}

}  // namespace velta::db::engine
