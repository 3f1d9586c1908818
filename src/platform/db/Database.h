#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Params.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"

struct sqlite3;

namespace velta::db {

class RowMemoStore;

// What a dataset gives its connection so that Database::CloseDataSets (and
// Close) can close it.
class DataSetLink {
public:
    virtual ~DataSetLink() = default;
    virtual void CloseDataSet() = 0;
};

// A database connection, BDE's TDatabase: the shared one is named
// "Data_Base"; queries find their connection by that name (FindDatabase).
//
// The engine is SQLite; the connection accepts the Oracle dialect of the
// screens' SQL texts. Tables of a schema map to one SQLite table each:
// VELTA_VEN.PEDIDO is the table VELTA_VEN__PEDIDO (the schema name, two
// underscores, the table name), in any letter case.
//
// Parameters (name=value lines):
//   SERVER NAME      the database file, or ":memory:"
//   USER NAME        the session user; with PASSWORD checked against the
//   PASSWORD         database's accounts (VELTA.USUARIO_BANCO) when it has them
//   MASTER DATABASE  the file attached as MASTER for TABLE@MASTER
//   LOCK TIMEOUT     milliseconds to wait for another connection's lock (5000)
//
// Every statement commits by itself unless StartTransaction opened a
// transaction; an anonymous block run outside one is a transaction of its own.
//
// Transactions:
// - InTransaction() is true from StartTransaction until the caller's Commit
//   or Rollback, also when a block's COMMIT; or ROLLBACK; ended the work so
//   far: that ends the connection's transaction (the work before it is
//   committed or undone, as Oracle does) and what follows, in the block and
//   after it, belongs to a new transaction that the caller's Commit commits
//   and its Rollback undoes.
// - Under a BlocksKeepTransaction scope, a block's COMMIT does not commit
//   (the caller's Commit commits everything: one action, one transaction),
//   and a block's ROLLBACK undoes the whole transaction and dooms it: the
//   next statement and Commit raise ORA-02091 until the caller rolls back.
// - When the engine ends a transaction by itself (disk full, I/O error, out
//   of memory, interrupted), the connection remembers: the next statement
//   raises ORA-02091 ("transaction rolled back"), and so does Commit, which
//   then ends it; Rollback ends it quietly.
// - Locks: LOCK TABLE ... IN ... MODE and SELECT ... FOR UPDATE inside a
//   transaction take the database's write lock until the transaction ends
//   (the engine locks the whole file, not one table or row). A second
//   connection waits up to its LOCK TIMEOUT and then fails with ORA-00054;
//   with NOWAIT it fails at once. The first write of a transaction waits the
//   same way, also after the transaction wrote temporary tables (key lists).
//   A transaction that has only read so far sees, once it has the lock, what
//   the other connection committed; one that read and wrote temporary tables
//   and had to wait for the lock keeps those rows committed (README).
//
// A double-quoted name is always a name (one the table lacks is ORA-00904).
// A text or blob value holds at most 100 000 000 bytes (the engine's length
// limit); a function whose result would be longer fails with ORA-01489.
class Database {
public:
    explicit Database(std::string databaseName = "Data_Base");
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& DatabaseName() const;
    void SetDatabaseName(std::string name);

    rtl::TStringList& Params();
    const rtl::TStringList& Params() const;

    // Runs after Open has connected from the parameter list (not after
    // AdoptHandle). A failure closes the connection again and propagates.
    std::function<void(Database&)> AfterConnect;

    static constexpr int kDefaultLockTimeoutMs = 5000;

    // Connects from the parameter list; does nothing when connected. The
    // database file must exist: a file that is not there fails with
    // ORA-12154 naming it (":memory:" is a new empty database).
    void Open();
    // Creates the database file named by SERVER NAME, which must not exist
    // yet or be empty (a private temporary file made for it; ORA-01501
    // otherwise), and connects to it as Open does. Only the
    // demo database and the tests' fixture create databases.
    void Create();
    // Creates the database named by SERVER NAME (as Create does) as a copy of
    // the database file `source`, which must not be in use for writing: a
    // file is copied, ":memory:" is loaded with the file's pages. Connects as
    // Open does. Used to start new databases from a schema template.
    void CreateFrom(const std::string& source);
    // Writes the whole database into `target` (a new file, or an empty one)
    // in one piece, with no journal beside it: a database to copy from.
    void SaveCopy(const std::string& target);
    // Closes the open datasets of the connection, then the connection. An
    // adopted handle is detached, never closed.
    void Close();
    bool Connected() const;

    // Shares an open engine handle owned by someone else (the host): the
    // connection never closes it. Closes the current connection first. Does
    // not run AfterConnect.
    void AdoptHandle(sqlite3* handle);
    // Gives an adopted handle back (nullptr when none) and disconnects.
    sqlite3* DetachHandle();
    sqlite3* Handle() const;
    bool SharedHandle() const;

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;
    // Returns once every commit of this connection is on the disk, also
    // across a power cut: a file database syncs its log (its commits are
    // otherwise on the disk at the log's next checkpoint: a crash of the
    // program loses none, a power cut may lose the last ones). Call it before
    // what was committed leaves the program (a slip printed or handed on with
    // its number). Nothing to do on the server or in memory.
    void SyncCommits();

    // While one lives, COMMIT and ROLLBACK inside the blocks run on the
    // connection do not end the caller's transaction (see above). Scopes nest.
    class BlocksKeepTransaction {
    public:
        explicit BlocksKeepTransaction(Database& db);
        ~BlocksKeepTransaction();
        BlocksKeepTransaction(const BlocksKeepTransaction&) = delete;
        BlocksKeepTransaction& operator=(const BlocksKeepTransaction&) = delete;

    private:
        Database& db_;
    };
    bool KeepsTransaction() const;

    // All or nothing for one piece of work (a dataset's ApplyUpdates, a key
    // list): inside a transaction it opens a savepoint, outside one a
    // transaction of its own. Keep() keeps the work (releases the savepoint,
    // or commits); leaving the scope without Keep() undoes only the work
    // (back to the savepoint, or a rollback of its own transaction). Undoing
    // to a savepoint never ends the caller's transaction.
    class Savepoint {
    public:
        explicit Savepoint(Database& db);
        ~Savepoint();
        Savepoint(const Savepoint&) = delete;
        Savepoint& operator=(const Savepoint&) = delete;
        void Keep();

    private:
        Database& db_;
        std::string name_;
        bool own_ = false;
        bool done_ = false;
    };

    // Runs `work` (statements on the Database it is given, which is this
    // one) as an autonomous transaction: its writes are committed apart from
    // the caller's transaction and survive the caller's rollback.
    // - No transaction open and no statement under way: `work` runs at once
    //   in a transaction of its own, committed when it returns (rolled back
    //   when it raises, and the error propagates). Its rows are durable and
    //   visible to every connection when RunAutonomous returns.
    // - A transaction open (or called from a routine inside a statement):
    //   `work` is queued, never waits for a lock and never deadlocks; it
    //   runs, in order, right after the transaction ends, by Commit or
    //   Rollback (also a doomed transaction's), inside that call, or when the
    //   connection closes. Its rows are durable and visible from then on;
    //   they are not visible, not even to this connection, before. The
    //   function is copied: capture values, not references to locals. A
    //   failure of queued work is raised by that Commit or Rollback after the
    //   transaction itself has ended (the rest of the queue still runs).
    // `work` must not start, commit or roll back transactions itself. Same
    // thread as the connection.
    void RunAutonomous(const std::function<void(Database&)>& work);
    // Runs `work` once what this connection wrote so far is committed: at
    // once without a transaction open; otherwise right after the caller's
    // Commit has committed it (inside that call, in order). A transaction
    // rolled back (or doomed, or left open when the connection closes)
    // drops it unrun. For what must not happen for work undone (an e-mail
    // sent, a file handed out). The function is copied: capture values.
    void AfterCommit(std::function<void(Database&)> work);
    // An autonomous statement: `sql` (a statement or a block) with the values
    // of `params`, run as RunAutonomous runs work, whose rows also survive a
    // crash of the program. With a transaction open, the statement and its
    // values are written, before the call returns, to the database's
    // autonomous store (a file beside it, SERVER NAME followed by
    // "-autonomous"); it runs right after the transaction ends, and is then
    // removed from the store. What a program that stopped (a crash) left
    // there is run by the next connection that opens the database, exactly
    // once. USER and SYSDATE read, when it runs, the session user and the
    // server's time of the call. A database in memory keeps no store: the
    // statement waits in memory as work does. A text that cannot be read
    // fails at once; a statement that fails when it runs is raised as work's
    // failures are, and stays in the store for the next connection to run.
    void RunAutonomous(std::string_view sql, const db::Params& params);

    // One-shot execution; returns the rows affected.
    std::int64_t ExecSQL(std::string_view sql);
    // Runs ALTER TABLE ... ADD statements (one column each) as ExecSQL would,
    // but rewrites the engine's catalogue once for all of them instead of
    // once per column: with thousands of columns, milliseconds instead of
    // seconds. A column with a constraint of its own (NOT NULL, PRIMARY KEY,
    // UNIQUE, CHECK, REFERENCES, a computed default) is added on its own, as
    // ExecSQL adds it. On a failure, `failed` (when given) is the index of
    // the statement that failed; what the earlier statements added is undone
    // only with the transaction.
    void AddColumns(const std::vector<std::string>& statements, std::size_t* failed = nullptr);
    std::int64_t ExecSQL(std::string_view sql, db::Params& params);
    // A prepared statement over `sql` (translated and prepared once per text).
    Statement Prepare(std::string_view sql);

    // The server's clock of this connection: SYSDATE, CURRENT_DATE and
    // SYSTIMESTAMP read it. By default the machine's clock (rtl::Now, which
    // tests may fix); a test sets a fixed or shifted one to play a server
    // whose clock differs. An empty function gives the default back.
    void SetServerClock(std::function<rtl::TDateTime()> clock);

    // State of this connection's database session (company context, ...).
    SessionState& Session();
    // While a read-only query produces one row, a number naming that row
    // (nothing writes the database until the next row); 0 anywhere else.
    // A routine the query calls several times per row keeps what it read
    // under this number (RowMemo.h) instead of reading it again.
    std::uint64_t RowSerial() const;
    RowMemoStore& RowMemos();
    // The session user (USER in SQL), upper case; "" when none.
    std::string SessionUser() const;

    // Datasets register while open, so that CloseDataSets closes them.
    void RegisterDataSet(DataSetLink& dataSet);
    void UnregisterDataSet(DataSetLink& dataSet);
    void CloseDataSets();
    int DataSetCount() const;

    // The live connection of that name (compared without regard to case),
    // the most recently created when several share it; nullptr when none.
    static Database* FindDatabase(std::string_view databaseName);

    // Counters of the statement cache (tests and benchmarks).
    struct CacheStats {
        std::int64_t translations = 0;  // SQL texts translated
        std::int64_t prepares = 0;      // engine prepares
        std::int64_t hits = 0;          // Prepare served from the cache
    };
    CacheStats Stats() const;

    class Impl;
    Impl& impl() { return *impl_; }

private:
    // The engine's end of the transaction (Commit and Rollback add the work
    // waiting for the commit around them).
    void CommitTransaction();
    void RollbackTransaction();
    // A Commit or Rollback of the caller's own (not of a routine under way).
    bool EndsCallersTransaction() const;
    void connect(bool create, const std::string* source = nullptr);
    // Refuses a path that holds a file already (an empty one made for it aside).
    void checkNew(const std::string& path) const;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velta::db
