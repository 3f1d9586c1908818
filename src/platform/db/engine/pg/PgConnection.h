#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/engine/pg/PgResult.h"

typedef struct pg_conn PGconn;

namespace velta::db::engine::pg {

// True when a SERVER NAME names a PostgreSQL database rather than a file: a
// URI (postgresql://..., postgres://...) or a key=value connection string
// (host=... dbname=...).
bool IsConnectionString(std::string_view name);

// One value for a $n placeholder in the server's text form (nullopt: Null),
// with its type (0: the server infers it); `binary`: bytes as they are.
struct BoundValue {
    std::optional<std::string> text;
    unsigned type = 0;
    bool binary = false;
    // The type the value would take by its own kind (a number's numeric, a
    // text's text) where the server cannot tell one from the statement.
    unsigned hint = 0;
};

// The message of the notice by which the server asks for the value of a
// database function (its detail: the function's name, a line break, its
// arguments as a JSON array).
inline constexpr const char* kCallNotice = "VELTA_CALL";

// A libpq connection, closed with the object.
class Connection {
public:
    // Connects to `conninfo`, to the database `database` instead of the one
    // it names when that is given (the server's "postgres" database, to make
    // a new one). `password` goes to the server only (empty: libpq's own
    // ways, PGPASSWORD or the password file); it never reaches a message.
    // Raises ORA-12154 naming the database (ORA-01017 for a refused login).
    Connection(const std::string& conninfo, const std::string& password,
               const std::string& database = {});
    // Uses `adopted`, a connection someone else opened and keeps (the host
    // program's): never closed here; libpq's own notice receiver is put back
    // when this object goes. ORA-03113 when it is not connected.
    explicit Connection(PGconn* adopted);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    PGconn* Handle() const { return conn_; }
    bool Adopted() const { return adopted_; }
    // True while the connection is inside a transaction of its own (begun,
    // failed or under way), false when it is idle between them.
    bool InTransaction() const;

    // A transaction: its BEGIN goes with the next command sent (no round
    // trip of its own); Commit and Rollback of a transaction that sent
    // nothing send nothing.
    void Begin();
    void Commit();
    void Rollback();
    // Savepoints of the transaction under way: a savepoint and its release
    // go with the next command sent, as the BEGIN does; a savepoint nothing
    // was sent under is let go or rolled back to without a trip.
    void Savepoint(const std::string& name);
    void Release(const std::string& name);
    // Back to the savepoint `name` and, with `release`, let go of it (now:
    // what was done after it, its locks included, is undone at once).
    void RollbackTo(const std::string& name, bool release);
    // The address of an open connection (its options as libpq used them,
    // a key=value string without the password) and its password, apart.
    static std::string AddressOf(PGconn* conn, std::string* password);
    // The database the connection string names ("" when it names none).
    static std::string DatabaseOf(const std::string& conninfo);
    // The same address naming the database `database` instead (a key=value
    // string; a password written into the address is left out: libpq's own
    // ways give it).
    static std::string WithDatabase(const std::string& conninfo, const std::string& database);

    // Runs `sql` without parameters (one statement or several); raises the
    // server's error with Oracle's code.
    Result Exec(const std::string& sql);
    // Prepares `sql` under `name`, its placeholders of the types `types`.
    void Prepare(const std::string& name, const std::string& sql,
                 const std::vector<unsigned>& types);
    // Runs the statement prepared as `name` with `values`; `sql` names it in
    // errors (a DELETE's foreign-key failure reads apart from an INSERT's).
    Result RunPrepared(const std::string& name, const std::vector<BoundValue>& values,
                       std::string_view sql);
    // A statement between the commands `before` and `after`, all sent
    // together (one round trip): the statement prepared as `name`, or with
    // `name` empty the text `sql` parsed for this run only. A failure of the
    // statement or of a command after it runs `undo` and raises (a failure
    // before it raises). The commands are prepared on the connection once
    // each (they take no values).
    // With `lead`, that statement and its values go between the commands
    // before and the statement, failing as the statement does.
    struct Lead {
        std::string sql;
        std::vector<BoundValue> values;
    };
    Result RunFramed(const std::vector<std::string>& before, const std::string& name,
                     const std::vector<BoundValue>& values, const std::vector<std::string>& after,
                     std::string_view sql, const std::string& undo, const Lead* lead = nullptr);
    // The result columns of the statement prepared as `name`, without running it.
    Result DescribePrepared(const std::string& name);
    // The types the server gave the placeholders of the statement `name`.
    std::vector<unsigned> ParamTypes(const std::string& name);
    // Runs `sql` with `values`, unprepared.
    Result Run(const std::string& sql, const std::vector<BoundValue>& values);
    // Runs `sql`, a text of the engine's own with $n values, prepared on the
    // connection at its first run as the commands are (planned once, not at
    // each run).
    Result RunCommand(const std::string& sql, const std::vector<BoundValue>& values);
    // Drops every statement prepared on the connection (also its commands).
    void DeallocateAll();
    // Drops the commands it prepared (an adopted connection goes back
    // without them).
    void DropCommands();

    // The calls of database functions the server asked for since the last
    // time (the details of its VELTA_CALL notices), in the order asked.
    std::vector<std::string> TakeCalls();
    bool AskedForCalls() const { return !calls_.empty(); }

    // `name` as a quoted identifier, `text` as a literal, for the server's
    // commands that take no parameters (CREATE DATABASE, SET).
    std::string QuoteName(const std::string& name) const;
    std::string QuoteText(const std::string& text) const;

private:
    Result check(PGresult* result, std::string_view sql);
    void receiveNotices();
    // Sends the commands held back (a lazy BEGIN, savepoints and their
    // releases), on their own.
    void begun();
    // The commands held back, in order, as one text ("" for none), taken.
    std::string takePending();
    // The name of `command` prepared on the connection (prepared now when
    // it is new).
    const std::string& command(const std::string& command);
    PGconn* conn_ = nullptr;
    bool adopted_ = false;
    // The notice receiver of an adopted connection before this object's.
    void (*hostReceiver_)(void*, const PGresult*) = nullptr;
    std::vector<std::string> calls_;
    bool beginPending_ = false;  // a BEGIN not sent yet
    // Savepoints and releases not sent yet (after the BEGIN), in order.
    std::vector<std::string> pending_;
    std::unordered_map<std::string, std::string> commands_;  // text to name
};

// Raises EDatabaseError for a failed result (or a connection failure when
// `result` is null), with Oracle's code in front where one applies.
[[noreturn]] void RaiseServerError(PGconn* conn, const PGresult* result, std::string_view sql);

}  // namespace velta::db::engine::pg
