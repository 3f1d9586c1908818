/*
 * Makes a database refuse chosen writes or one commit, with the same effect on an SQLite file and
 * on a PostgreSQL server. Each operation asks Handle() which of the two it has: a handle means
 * SQLite, none means the server's connection. Write refusals are triggers that raise the given
 * message, and AllowWrites finds them again by the same name and table. A CommitRefusal uses a
 * commit hook or a deferred trigger and removes it when destroyed.
 */
#include "support/db/WriteRefusals.h"

#include <sqlite3.h>

#include "platform/db/engine/Connection.h"
#include "platform/db/engine/pg/PgSession.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace velta::testing {

namespace {

struct TableName {
    std::string schema, table;
};

// Both spellings give the same parts: "velta.item" and "VELTA__ITEM" become VELTA and ITEM. A name
// with neither separator gets an empty schema.
TableName split(const std::string& name) {
    const std::string upper = rtl::UpperCase(name);
    if (const auto cut = upper.find("__"); cut != std::string::npos)
        return {upper.substr(0, cut), upper.substr(cut + 2)};
    if (const auto dot = upper.find('.'); dot != std::string::npos)
        return {upper.substr(0, dot), upper.substr(dot + 1)};
    return {"", upper};
}

// The callers leave out the WHEN clause for these, since PostgreSQL does not accept the integer 1
// as a condition.
bool everyRow(const std::string& when) {
    const std::string w = rtl::Trim(when);
    return w.empty() || w == "1";
}

// Makes an SQL literal by doubling the quotes inside: can't becomes 'can''t'.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

void onFile(db::Database& db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db.Handle(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // SQLite allocates the error text, so it is copied and freed before the throw.
        const std::string text = error ? error : "?";
        sqlite3_free(error);
        throw rtl::EDatabaseError(text + ": " + sql);
    }
}

// Only for a database without an SQLite handle; the callers check that first.
db::engine::pg::Connection& server(db::Database& db) {
    return db.impl().server->Server();
}

// The table's name on the server: the connection's own copy of a temporary
// table, the schema's table otherwise.
std::string serverTable(db::Database& db, const TableName& t) {
    const std::string own = "pg_temp." + rtl::LowerCase(t.schema + "__" + t.table);
    // to_regclass answers null for an unknown name instead of failing. pg_temp is the session's
    // own schema, so the question must go through the connection that made the table.
    const auto found = server(db).Exec("SELECT to_regclass(" + quoted(own) + ") IS NOT NULL");
    if (found.Rows() == 1 && found.Text(0, 0) == "t")
        return own;
    return t.schema.empty() ? t.table : t.schema + "." + t.table;
}

// The name derives from the refusal's alone, so AllowWrites drops the very function that
// RefuseWrites created.
std::string serverFunction(const WriteRefusal& r) {
    return "public.velta_test_refusal_" + rtl::LowerCase(r.name);
}

}  // namespace

void RefuseWrites(db::Database& db, const WriteRefusal& r) {
    const TableName t = split(r.table);
    const char* timing = r.after ? "AFTER " : "BEFORE ";
    if (db.Handle()) {
        // ABORT undoes the failing statement but leaves the transaction's earlier changes in
        // place.
        onFile(db, std::string("CREATE ") + (r.temporary ? "TEMP " : "") + "TRIGGER " + r.name +
                       " " + timing + r.event + " ON " +
                       (t.schema.empty() ? t.table : t.schema + "__" + t.table) +
                       (everyRow(r.when) ? "" : " WHEN " + r.when) + " BEGIN SELECT RAISE(ABORT, " +
                       quoted(r.message) + "); END;");
        return;
    }
    // The function needs no RETURN because RAISE always leaves it. The message is passed as an
    // expression, not a format, so a percent sign in it stays as written. PostgreSQL wants the
    // WHEN condition in parentheses, SQLite does not.
    server(db).Exec("CREATE OR REPLACE FUNCTION " + serverFunction(r) +
                    "() RETURNS trigger LANGUAGE plpgsql AS $refusal$ BEGIN RAISE EXCEPTION "
                    "USING MESSAGE = " +
                    quoted(r.message) + "; END $refusal$; CREATE TRIGGER " + r.name + " " + timing +
                    r.event + " ON " + serverTable(db, t) + " FOR EACH ROW" +
                    (everyRow(r.when) ? "" : " WHEN (" + r.when + ")") + " EXECUTE FUNCTION " +
                    serverFunction(r) + "()");
}

void AllowWrites(db::Database& db, const WriteRefusal& r) {
    if (db.Handle()) {
        onFile(db, "DROP TRIGGER IF EXISTS " + r.name);
        return;
    }
    // The trigger goes first: PostgreSQL does not drop a function that a trigger still uses.
    server(db).Exec("DROP TRIGGER IF EXISTS " + r.name + " ON " + serverTable(db, split(r.table)) +
                    "; DROP FUNCTION IF EXISTS " + serverFunction(r) + "()");
}

CommitRefusal::CommitRefusal(db::Database& db, const std::string& table) : db_(db), table_(table) {
    if (db.Handle()) {
        // A result other than zero turns the commit into a rollback. With left_ at 1 the first
        // call answers 1 and leaves 0, and later calls answer 0. The hook keeps the address of
        // left_, so it must be removed before the object goes. A connection holds one commit hook,
        // and setting another replaces it.
        sqlite3_commit_hook(
            db.Handle(),
            [](void* left) {
                int& n = *static_cast<int*>(left);
                return n > 0 ? n-- : 0;
            },
            &left_);
        return;
    }
    // The sequence counts the refusals: a refused commit does not undo it.
    server(db).Exec(
        "CREATE SEQUENCE public.velta_test_commit_refusals; CREATE OR REPLACE FUNCTION "
        "public.velta_test_commit_refusal() RETURNS trigger LANGUAGE plpgsql AS $refusal$ BEGIN "
        "IF nextval('public.velta_test_commit_refusals') = 1 THEN RAISE EXCEPTION USING MESSAGE "
        "= 'the commit is refused'; END IF; RETURN NULL; END $refusal$; CREATE CONSTRAINT "
        "TRIGGER velta_test_commit_refusal AFTER INSERT OR UPDATE OR DELETE ON " +
        serverTable(db, split(table)) +
        " DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION "
        "public.velta_test_commit_refusal()");
}

CommitRefusal::~CommitRefusal() {
    if (db_.Handle()) {
        sqlite3_commit_hook(db_.Handle(), nullptr, nullptr);
        return;
    }
    try {
        server(db_).Exec("DROP TRIGGER IF EXISTS velta_test_commit_refusal ON " +
                         serverTable(db_, split(table_)) +
                         "; DROP FUNCTION IF EXISTS public.velta_test_commit_refusal(); DROP "
                         "SEQUENCE IF EXISTS public.velta_test_commit_refusals");
    } catch (const std::exception&) {
        // the test's database goes with it
    }
}

// A new sequence already shows last_value 1, so is_called tells whether a refusal happened. Later
// rows raise the value, and least holds the answer at 1: a last_value of 3 still counts one
// refusal. On a file, left_ falling from 1 to 0 gives the same count.
int CommitRefusal::Refused() const {
    if (db_.Handle())
        return 1 - left_;
    const auto r = server(db_).Exec(
        "SELECT CASE WHEN is_called THEN least(last_value, 1) ELSE 0 END FROM "
        "public.velta_test_commit_refusals");
    return r.Rows() == 1 ? std::stoi(std::string(r.Text(0, 0))) : 0;
}

}  // namespace velta::testing
