#include "platform/db/engine/TableFunctions.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/db/dialect/Formats.h"
#include "platform/db/dialect/Translator.h"
#include "platform/db/engine/Connection.h"
#include "platform/db/engine/Errors.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace velta::db::engine {

rtl::Variant ArgumentValue(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return rtl::Variant::Null();
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return rtl::Variant(sqlite3_value_double(v));
        default: {
            const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
            return rtl::Variant(
                std::string(p ? p : "", static_cast<std::size_t>(sqlite3_value_bytes(v))));
        }
    }
}

void ResultValue(sqlite3_context* ctx, const rtl::Variant& value) {
    using K = rtl::Variant::Kind;
    switch (value.kind()) {
        case K::Unassigned:
        case K::Null:
            sqlite3_result_null(ctx);
            break;
        case K::Integer:
            sqlite3_result_int64(ctx, value.AsInteger());
            break;
        case K::Float:
        case K::DateTime:
            sqlite3_result_double(ctx, value.AsFloat());
            break;
        case K::Boolean:
            sqlite3_result_int(ctx, value.AsBoolean() ? 1 : 0);
            break;
        case K::String: {
            const std::string& s = *value.TextIf();
            if (s.empty())
                sqlite3_result_null(ctx);
            else
                sqlite3_result_text64(ctx, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
    }
}

namespace {

// What the engine module knows: the connection and the function.
struct Link {
    Database::Impl* conn;
    const TableFunction* function;
};

struct Table : sqlite3_vtab {
    Link* link = nullptr;
    int columns = 0;  // result columns; the arguments follow as hidden ones
    int params = 0;
    std::vector<bool> texts;  // a column declared as a text (VARCHAR2, CHAR, CLOB)
};

bool declaredText(const std::string& type) {
    const std::string t = rtl::UpperCase(rtl::Trim(type));
    for (const char* kind : {"VARCHAR", "NVARCHAR", "CHAR", "NCHAR", "CLOB", "NCLOB", "LONG"}) {
        if (t.rfind(kind, 0) == 0)
            return true;
    }
    return false;
}

struct Cursor : sqlite3_vtab_cursor {
    std::vector<std::vector<rtl::Variant>> rows;
    std::vector<rtl::Variant> args;
    std::size_t at = 0;
};

std::string quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

void setError(sqlite3_vtab* table, const std::string& text) {
    sqlite3_free(table->zErrMsg);
    table->zErrMsg = sqlite3_mprintf("%s", text.c_str());
}

int connect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char** error) {
    auto* link = static_cast<Link*>(aux);
    const TableFunction& fn = *link->function;
    std::string ddl = "CREATE TABLE x(";
    for (std::size_t i = 0; i < fn.columns.size(); ++i)
        ddl += (i ? ", " : "") + quoted(fn.columns[i].name) + " " + fn.columns[i].type;
    for (const auto& p : fn.params)
        ddl += ", " + quoted("ARG$" + p.name) + " HIDDEN";
    ddl += ")";
    const int rc = sqlite3_declare_vtab(db, ddl.c_str());
    if (rc != SQLITE_OK) {
        *error = sqlite3_mprintf("Table function %s: bad columns (%s)", fn.name.c_str(),
                                 sqlite3_errmsg(db));
        return rc;
    }
    auto* table = new Table();
    table->link = link;
    table->columns = static_cast<int>(fn.columns.size());
    table->params = static_cast<int>(fn.params.size());
    for (const auto& c : fn.columns)
        table->texts.push_back(declaredText(c.type));
    *out = table;
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab* table) {
    delete static_cast<Table*>(table);
    return SQLITE_OK;
}

// The arguments are equality constraints on the hidden columns; idxNum tells
// which arguments were given (bit per parameter), in parameter order.
int bestIndex(sqlite3_vtab* vtab, sqlite3_index_info* info) {
    auto* table = static_cast<Table*>(vtab);
    if (table->params > 30) {
        setError(vtab, "Table function with more than 30 parameters");
        return SQLITE_ERROR;
    }
    std::vector<int> constraintOf(static_cast<std::size_t>(table->params), -1);
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        const int arg = c.iColumn - table->columns;
        if (arg < 0 || c.op != SQLITE_INDEX_CONSTRAINT_EQ)
            continue;
        if (!c.usable)
            return SQLITE_CONSTRAINT;  // the engine tries another order
        constraintOf[static_cast<std::size_t>(arg)] = i;
    }
    int mask = 0, next = 1;
    for (int arg = 0; arg < table->params; ++arg) {
        const int c = constraintOf[static_cast<std::size_t>(arg)];
        if (c < 0)
            continue;
        mask |= 1 << arg;
        info->aConstraintUsage[c].argvIndex = next++;
        info->aConstraintUsage[c].omit = 1;
    }
    info->idxNum = mask;
    info->estimatedCost = 10;
    info->estimatedRows = 100;
    return SQLITE_OK;
}

int open(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
    *out = new Cursor();
    return SQLITE_OK;
}

int close(sqlite3_vtab_cursor* cursor) {
    delete static_cast<Cursor*>(cursor);
    return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor* base, int mask, const char*, int argc, sqlite3_value** argv) {
    auto* cursor = static_cast<Cursor*>(base);
    auto* table = static_cast<Table*>(base->pVtab);
    const TableFunction& fn = *table->link->function;
    cursor->rows.clear();
    cursor->at = 0;
    try {
        std::vector<rtl::Variant> values;
        values.reserve(fn.params.size());
        int given = 0;
        for (std::size_t i = 0; i < fn.params.size(); ++i) {
            if (mask & (1 << i)) {
                values.push_back(given < argc ? ArgumentValue(argv[given]) : rtl::Variant::Null());
                ++given;
            } else if (fn.params[i].defaultValue) {
                values.push_back(*fn.params[i].defaultValue);
            } else {
                throw rtl::EDatabaseError(
                    "PLS-00306: wrong number or types of arguments in call to '" + fn.name + "'");
            }
        }
        cursor->args = values;
        RoutineCall call(table->link->conn->owner, fn.params, std::move(values));
        cursor->rows = PipedRows(fn, call);
    } catch (const std::exception& e) {
        cursor->rows.clear();
        setError(base->pVtab, e.what());
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}

int next(sqlite3_vtab_cursor* base) {
    ++static_cast<Cursor*>(base)->at;
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor* base) {
    auto* cursor = static_cast<Cursor*>(base);
    return cursor->at >= cursor->rows.size() ? 1 : 0;
}

int column(sqlite3_vtab_cursor* base, sqlite3_context* ctx, int i) {
    auto* cursor = static_cast<Cursor*>(base);
    auto* table = static_cast<Table*>(base->pVtab);
    if (i < table->columns) {
        const rtl::Variant& value = cursor->rows[cursor->at][static_cast<std::size_t>(i)];
        // A number piped into a text column is its text, as Oracle converts
        // it (TO_CHAR without a model).
        const auto kind = value.kind();
        if (table->texts[static_cast<std::size_t>(i)] &&
            (kind == rtl::Variant::Kind::Float || kind == rtl::Variant::Kind::Integer))
            ResultValue(ctx, rtl::Variant(dialect::NumberToText(value.AsFloat(),
                                                                table->link->conn->session.nls)));
        else
            ResultValue(ctx, value);
        return SQLITE_OK;
    }
    const auto arg = static_cast<std::size_t>(i - table->columns);
    ResultValue(ctx, arg < cursor->args.size() ? cursor->args[arg] : rtl::Variant::Null());
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor* base, sqlite3_int64* out) {
    *out = static_cast<sqlite3_int64>(static_cast<Cursor*>(base)->at) + 1;
    return SQLITE_OK;
}

const sqlite3_module& module() {
    static const sqlite3_module m = [] {
        sqlite3_module x{};
        x.iVersion = 0;
        x.xCreate = nullptr;  // eponymous only: no CREATE VIRTUAL TABLE
        x.xConnect = connect;
        x.xBestIndex = bestIndex;
        x.xDisconnect = disconnect;
        x.xDestroy = disconnect;
        x.xOpen = open;
        x.xClose = close;
        x.xFilter = filter;
        x.xNext = next;
        x.xEof = eof;
        x.xColumn = column;
        x.xRowid = rowid;
        return x;
    }();
    return m;
}

}  // namespace

void RegisterTableFunction(sqlite3* db, Database::Impl& conn, const TableFunction& function) {
    auto* link = new Link{&conn, &function};
    const std::string name = dialect::RoutineFunctionName(rtl::UpperCase(function.name));
    const int rc = sqlite3_create_module_v2(db, name.c_str(), &module(), link,
                                            [](void* p) { delete static_cast<Link*>(p); });
    Check(db, rc);
}

void UnregisterTableFunction(sqlite3* db, const std::string& qualified) {
    sqlite3_create_module_v2(db, dialect::RoutineFunctionName(qualified).c_str(), nullptr, nullptr,
                             nullptr);
}

namespace {

std::vector<rtl::Variant> valuesWithDefaults(const std::string& name,
                                             const std::vector<RoutineParam>& params,
                                             std::vector<rtl::Variant> given) {
    if (given.size() > params.size())
        throw rtl::EDatabaseError("PLS-00306: wrong number or types of arguments in call to '" +
                                  name + "'");
    for (std::size_t i = given.size(); i < params.size(); ++i) {
        if (!params[i].defaultValue)
            throw rtl::EDatabaseError("PLS-00306: wrong number or types of arguments in call to '" +
                                      name + "'");
        given.push_back(*params[i].defaultValue);
    }
    return given;
}

}  // namespace

std::vector<std::vector<rtl::Variant>> PipedRows(const TableFunction& function, RoutineCall& call) {
    std::vector<std::vector<rtl::Variant>> rows;
    function.body(call, [&](std::vector<rtl::Variant> row) {
        if (row.size() != function.columns.size())
            throw rtl::EDatabaseError("Table function " + function.name + " piped a row of " +
                                      std::to_string(row.size()) + " values for " +
                                      std::to_string(function.columns.size()) + " columns");
        rows.push_back(std::move(row));
    });
    return rows;
}

std::vector<rtl::Variant> CallValues(const Routine& routine, std::vector<rtl::Variant> given) {
    return valuesWithDefaults(routine.name, routine.params, std::move(given));
}

std::vector<rtl::Variant> CallValues(const TableFunction& function,
                                     std::vector<rtl::Variant> given) {
    return valuesWithDefaults(function.name, function.params, std::move(given));
}

}  // namespace velta::db::engine
