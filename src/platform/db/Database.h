#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/db/Params.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"

struct sqlite3;

namespace velta::db {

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
// transaction.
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

    // Connects from the parameter list; does nothing when connected.
    void Open();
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

    // One-shot execution; returns the rows affected.
    std::int64_t ExecSQL(std::string_view sql);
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
    std::unique_ptr<Impl> impl_;
};

}  // namespace velta::db
