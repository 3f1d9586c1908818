/*
 * Copies the rows of a connection's temporary tables into memory and writes them back later, with
 * a small statement wrapper that turns engine errors into exceptions. Read lists the tables with
 * their definitions, then selects the rows of each as duplicated engine values. Write goes through
 * the same list, creating or emptying each table before it inserts the values. The copy depends on
 * no open statement, so it can be held across the end of a transaction.
 */
#include "platform/db/engine/TemporaryRows.h"

#include "platform/db/engine/Errors.h"

namespace velta::db::engine {

namespace {

// A statement of the engine, finalised when it goes.
class TemporaryStatement {
public:
    TemporaryStatement(sqlite3* db, const std::string& sql) : db_(db) {
        // On an error sqlite3_prepare_v2 leaves stmt_ null, so a constructor that throws here
        // leaves nothing to finalise.
        Check(db_, sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt_, nullptr));
    }
    ~TemporaryStatement() { sqlite3_finalize(stmt_); }
    TemporaryStatement(const TemporaryStatement&) = delete;
    TemporaryStatement& operator=(const TemporaryStatement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    // One step: true on a row, false when done; raises on an error.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        RaiseEngineError(db_, rc, sqlite3_sql(stmt_));
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Doubles the quotes inside, so that a name stays one identifier whatever it holds: a"b becomes
// "a""b".
std::string Quoted(const std::string& name) {
    std::string q = "\"";
    for (char c : name) {
        if (c == '"')
            q += '"';
        q += c;
    }
    return q + "\"";
}

std::string Text(sqlite3_stmt* s, int column) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return t ? t : "";
}

}  // namespace

TemporaryRows TemporaryRows::Read(sqlite3* db) {
    TemporaryRows rows;
    {
        // The escape makes the underscore literal: names that begin with sqlite_, the engine's own
        // tables, are passed over.
        TemporaryStatement tables(db,
                                  "SELECT name, sql FROM temp.sqlite_master WHERE type = 'table'"
                                  " AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
        while (tables.Step())
            rows.tables_.push_back({Text(tables.get(), 0), Text(tables.get(), 1), 0, {}});
    }
    for (Table& table : rows.tables_) {
        TemporaryStatement read(db, "SELECT * FROM temp." + Quoted(table.name));
        table.columns = sqlite3_column_count(read.get());
        while (read.Step())
            for (int c = 0; c < table.columns; ++c) {
                // A column's value lasts until the next step, so a duplicate is kept. An SQL NULL
                // is duplicated as a value too; a null pointer here means that memory ran out.
                Value v(sqlite3_value_dup(sqlite3_column_value(read.get(), c)));
                if (!v)
                    RaiseEngineError(db, SQLITE_NOMEM);
                table.values.push_back(std::move(v));
            }
    }
    return rows;
}

void TemporaryRows::Write(sqlite3* db) const {
    for (const Table& table : tables_) {
        const std::string name = "temp." + Quoted(table.name);
        bool exists = false;
        {
            TemporaryStatement find(
                db, "SELECT 1 FROM temp.sqlite_master WHERE type = 'table' AND name = ?1");
            sqlite3_bind_text(find.get(), 1, table.name.c_str(), -1, SQLITE_TRANSIENT);
            exists = find.Step();
        }
        if (!exists) {
            // Made in the transaction, and taken away with it.
            std::string definition = table.definition;
            // The engine stores the definition without TEMP, and run as it stands it would create
            // the table in the main database. CREATE TABLE t becomes CREATE TEMP TABLE t.
            if (definition.rfind("CREATE TABLE ", 0) == 0)
                definition.insert(6, " TEMP");
            TemporaryStatement(db, definition).Step();
        } else {
            TemporaryStatement(db, "DELETE FROM " + name).Step();
        }
        if (table.columns == 0 || table.values.empty())
            continue;
        std::string insert = "INSERT INTO " + name + " VALUES (";
        for (int c = 0; c < table.columns; ++c)
            insert += c ? ", ?" : "?";
        TemporaryStatement write(db, insert + ")");
        // The values lie flat, row after row, and the inner loop moves `at`: with two columns,
        // values 0 and 1 make the first row, 2 and 3 the second.
        for (std::size_t at = 0; at < table.values.size();) {
            for (int c = 0; c < table.columns; ++c, ++at)
                Check(db, sqlite3_bind_value(write.get(), c + 1, table.values[at].get()));
            write.Step();
            // A statement must be reset before it can be bound again; every parameter gets a new
            // value in the next round.
            sqlite3_reset(write.get());
        }
    }
}

}  // namespace velta::db::engine
