#include "platform/db/Database.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "platform/db/Passwords.h"
#include "platform/db/engine/AutonomousStore.h"
#include "platform/db/engine/Connection.h"
#include "platform/db/engine/Errors.h"
#include "platform/db/engine/StatementCore.h"
#include "platform/db/engine/pg/PgCursor.h"
#include "platform/db/engine/pg/PgSession.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace velta::db {

namespace {

// The open connections of the process, by name. Workstations of one process
// may open and close theirs from several threads at once.
struct LiveDatabases {
    std::mutex mutex;
    // Each connection with its name beside it (the same place in both), so
    // that a search by name reads the names alone.
    std::vector<Database*> list;
    std::vector<std::string> names;

    // The connection's place, or the end.
    std::size_t indexOf(const Database* db) const {
        return static_cast<std::size_t>(std::find(list.begin(), list.end(), db) - list.begin());
    }
};

LiveDatabases& liveDatabases() {
    static LiveDatabases live;
    return live;
}

// The account of a user in the database's accounts.
struct Account {
    bool found = false;
    std::string hash, salt;
    int iterations = 0;
    bool locked = false;
};

// Checks `password` against the account. Raises ORA-01017 on a mismatch.
void checkAccount(const Account& account, const std::string& password) {
    const std::string denied = "ORA-01017: invalid username/password; logon denied";
    if (!account.found || account.iterations <= 0 || account.locked)
        throw rtl::EDatabaseError(
            account.found && account.locked ? "ORA-28000: the account is locked" : denied);
    if (!SameHash(HashPassword(password, account.salt, account.iterations), account.hash))
        throw rtl::EDatabaseError(denied);
}

constexpr const char* kAccountQuery =
    "SELECT SENHA_HASH, SENHA_SALT, ITERACOES, BLOQUEADO FROM VELTA.USUARIO_BANCO WHERE "
    "USERNAME = :USERNAME";

// The same on a server's database.
void checkServerLogin(engine::pg::Session& server, const std::string& user,
                      const std::string& password) {
    if (!server.Columns("VELTA__USUARIO_BANCO"))
        return;
    Params params;
    params.CreateParam("USERNAME").SetAsString(user);
    const engine::pg::Result r = server.Query(*server.Lookup(kAccountQuery), params);
    Account account;
    if (r.Rows() > 0) {
        account.found = true;
        account.hash = std::string(r.Text(0, 0));
        account.salt = std::string(r.Text(0, 1));
        account.iterations = rtl::StrToIntDef(std::string(r.Text(0, 2)), 0);
        account.locked = rtl::StrToIntDef(std::string(r.Text(0, 3)), 0) != 0;
    }
    checkAccount(account, password);
}

// Checks the user's password against the database's accounts, when the
// database keeps them. Raises ORA-01017 on a mismatch.
void checkLogin(sqlite3* db, Database::Impl& conn, const std::string& user,
                const std::string& password) {
    if (!conn.Columns("VELTA__USUARIO_BANCO"))
        return;  // a database without accounts: nothing to check against
    sqlite3_stmt* s = nullptr;
    engine::Check(db, sqlite3_prepare_v2(db,
                                         "SELECT SENHA_HASH, SENHA_SALT, ITERACOES, BLOQUEADO FROM "
                                         "VELTA__USUARIO_BANCO WHERE USERNAME = ?1",
                                         -1, &s, nullptr));
    sqlite3_bind_text(s, 1, user.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(s);
    Account account;
    if (rc == SQLITE_ROW) {
        auto col = [&](int i) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
            return std::string(p ? p : "");
        };
        account.found = true;
        account.hash = col(0);
        account.salt = col(1);
        account.iterations = sqlite3_column_int(s, 2);
        account.locked = sqlite3_column_int(s, 3) != 0;
    }
    sqlite3_finalize(s);
    checkAccount(account, password);
}

}  // namespace

Database::Database(std::string databaseName)
    : impl_(std::make_unique<Impl>(*this, std::move(databaseName))) {
    auto& live = liveDatabases();
    const std::lock_guard<std::mutex> lock(live.mutex);
    std::string name = impl_->name;
    live.list.reserve(live.list.size() + 1);
    live.names.reserve(live.names.size() + 1);
    live.list.push_back(this);
    live.names.push_back(std::move(name));
}

Database::~Database() {
    {
        auto& live = liveDatabases();
        const std::lock_guard<std::mutex> lock(live.mutex);
        const std::size_t at = live.indexOf(this);
        if (at < live.list.size()) {
            live.list.erase(live.list.begin() + static_cast<std::ptrdiff_t>(at));
            live.names.erase(live.names.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
    try {
        Close();
    } catch (...) {
        // a destructor does not raise; the engine handle is released anyway
    }
}

const std::string& Database::DatabaseName() const {
    return impl_->name;
}
void Database::SetDatabaseName(std::string name) {
    auto& live = liveDatabases();
    const std::lock_guard<std::mutex> lock(live.mutex);
    if (const std::size_t at = live.indexOf(this); at < live.list.size())
        live.names[at] = name;
    impl_->name = std::move(name);
}
rtl::TStringList& Database::Params() {
    return impl_->params;
}
const rtl::TStringList& Database::Params() const {
    return impl_->params;
}

namespace {

bool inMemory(const std::string& path) {
    return path == ":memory:";
}

bool onServer(const std::string& path) {
    return engine::pg::IsConnectionString(path);
}

void connectServer(Database& db, bool create, const std::string* source);

}  // namespace

void Database::Open() {
    if (Connected())
        return;
    connect(false);
}

void Database::checkNew(const std::string& path) const {
    if (onServer(path))
        return;  // the server refuses a database that exists
    std::error_code ignored;
    if (!path.empty() && !inMemory(path) && std::filesystem::exists(path, ignored) &&
        !(std::filesystem::is_regular_file(path, ignored) &&
          std::filesystem::file_size(path, ignored) == 0))
        throw rtl::EDatabaseError("ORA-01501: cannot create the database '" + path +
                                  "': the file exists already");
}

void Database::Create() {
    if (Connected())
        throw rtl::EDatabaseError("Database " + impl_->name + ": already connected");
    checkNew(impl_->params.Values("SERVER NAME"));
    connect(true);
}

void Database::CreateFrom(const std::string& source) {
    if (Connected())
        throw rtl::EDatabaseError("Database " + impl_->name + ": already connected");
    const std::string path = impl_->params.Values("SERVER NAME");
    if (onServer(path)) {
        connect(true, &source);  // a copy of the server's database `source`
        return;
    }
    checkNew(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(source, error))
        throw rtl::EDatabaseError("ORA-01501: cannot create the database '" + path +
                                  "': no database file '" + source + "' to copy");
    if (!path.empty() && !inMemory(path)) {
        std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing,
                                   error);
        if (error)
            throw rtl::EDatabaseError("ORA-01501: cannot create the database '" + path +
                                      "' from '" + source + "' (" + error.message() + ")");
    }
    connect(true, &source);
}

void Database::SaveCopy(const std::string& target) {
    if (impl_->server)
        throw rtl::EDatabaseError(
            "ORA-01501: a PostgreSQL database is not written to a file; make copies of it "
            "with CREATE DATABASE ... TEMPLATE (CreateFrom)");
    checkNew(target);  // never over an existing database
    std::error_code ignored;
    std::filesystem::remove(target, ignored);  // an empty file made for it
    sqlite3* h = impl_->Require();
    sqlite3_stmt* s = nullptr;
    engine::Check(h, sqlite3_prepare_v2(h, "VACUUM INTO ?1", -1, &s, nullptr));
    sqlite3_bind_text(s, 1, target.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(s);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE)
        engine::Check(h, rc);
    // The copy keeps the source's journal mode in its header; a file copied
    // into memory must be in rollback-journal mode.
    sqlite3* copy = nullptr;
    int orc = sqlite3_open_v2(target.c_str(), &copy, SQLITE_OPEN_READWRITE, nullptr);
    if (orc == SQLITE_OK)
        orc = sqlite3_exec(copy, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    const std::string text = copy ? sqlite3_errmsg(copy) : sqlite3_errstr(orc);
    sqlite3_close_v2(copy);
    if (orc != SQLITE_OK)
        throw rtl::EDatabaseError("Cannot write the database copy '" + target + "' (" + text + ")");
}

namespace {

// Loads the pages of database file `source` into the in-memory database of
// `h`.
void loadPages(sqlite3* h, const std::string& source) {
    std::error_code error;
    const auto size = std::filesystem::file_size(source, error);
    std::FILE* f = error ? nullptr : std::fopen(source.c_str(), "rb");
    auto* pages = f ? static_cast<unsigned char*>(sqlite3_malloc64(size ? size : 1)) : nullptr;
    const bool read = pages && std::fread(pages, 1, size, f) == size;
    if (f)
        std::fclose(f);
    if (!read) {
        sqlite3_free(pages);
        throw rtl::EDatabaseError("ORA-01501: cannot read the database file '" + source + "'");
    }
    // The engine owns the pages from here on, also when it refuses them.
    const int rc = sqlite3_deserialize(
        h, "main", pages, static_cast<sqlite3_int64>(size), static_cast<sqlite3_int64>(size),
        SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    if (rc != SQLITE_OK)
        throw rtl::EDatabaseError("ORA-01501: cannot load the database file '" + source + "' (" +
                                  sqlite3_errstr(rc) + ")");
}

}  // namespace

void Database::connect(bool create, const std::string* source) {
    const std::string path = impl_->params.Values("SERVER NAME");
    if (path.empty())
        throw rtl::EDatabaseError("Database " + impl_->name +
                                  ": no database named (parameter SERVER NAME)");
    if (onServer(path)) {
        connectServer(*this, create, source);
        return;
    }
    std::error_code ignored;
    if (!create && !inMemory(path) && !std::filesystem::is_regular_file(path, ignored))
        throw rtl::EDatabaseError("ORA-12154: cannot open the database '" + path +
                                  "': no such database file (parameter SERVER NAME)");
    sqlite3* h = nullptr;
    // A connection is used by one thread at a time (each thread opens its
    // own): the engine's lock around every call on it is not needed.
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(path.c_str(), &h, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string text = h ? sqlite3_errmsg(h) : sqlite3_errstr(rc);
        sqlite3_close_v2(h);
        throw rtl::EDatabaseError("ORA-12154: cannot open the database '" + path + "' (" + text +
                                  ")");
    }
    sqlite3_extended_result_codes(h, 1);
    if (source && inMemory(path)) {
        try {
            loadPages(h, *source);
        } catch (...) {
            sqlite3_close_v2(h);
            throw;
        }
    }
    // Sorts, temporary tables and the undo pages of savepoints (every block
    // and unit of work keeps one) stay in memory instead of going through
    // temporary files; set before the connection makes its temporary tables,
    // which a later change of the setting would drop. A page cache of 32 MB:
    // a list of some ten thousand rows with their joined records is read from
    // memory, not page by page from the file.
    sqlite3_exec(h, "PRAGMA temp_store = MEMORY; PRAGMA cache_size = -32768", nullptr, nullptr,
                 nullptr);
    impl_->lockTimeoutMs =
        std::max(0, rtl::StrToIntDef(impl_->params.Values("LOCK TIMEOUT"), kDefaultLockTimeoutMs));
    impl_->Connect(h, false);
    try {
        if (!inMemory(path) && path.rfind("file:", 0) != 0) {
            // The write-ahead log, synced when it is copied into the
            // database (a checkpoint) and when SyncCommits asks: a crash of
            // the program loses no commit, a power cut may lose the last ones
            // before the next sync. The log is copied every 10 000 pages
            // (40 MB) rather than every 1 000: as durable, and a page that
            // many small commits change again and again is copied far fewer
            // times; once copied, the log file is cut back to 64 MB.
            impl_->Exec("PRAGMA journal_mode = WAL");
            impl_->Exec("PRAGMA synchronous = NORMAL");
            impl_->Exec("PRAGMA wal_autocheckpoint = 10000");
            impl_->Exec("PRAGMA journal_size_limit = 67108864");
            impl_->storePath = engine::AutonomousStore::PathFor(path);
        }
        impl_->Exec("PRAGMA foreign_keys = ON");
        const std::string user = rtl::UpperCase(impl_->params.Values("USER NAME"));
        // A database being created has no accounts of its own yet: its
        // creator makes them.
        if (!user.empty() && !create)
            checkLogin(h, *impl_, user, impl_->params.Values("PASSWORD"));
        impl_->user = user;
        // Autonomous statements that a program which stopped (a crash) had
        // kept and not run yet.
        if (!create)
            impl_->RecoverAutonomous();
        if (AfterConnect)
            AfterConnect(*this);
    } catch (...) {
        impl_->Disconnect();
        impl_->user.clear();
        throw;
    }
}

namespace {

// Database::connect for a PostgreSQL server's database (SERVER NAME a libpq
// URI or connection string).
void connectServer(Database& db, bool create, const std::string* source) {
    Database::Impl& c = db.impl();
    engine::pg::Session::Settings settings;
    settings.conninfo = c.params.Values("SERVER NAME");
    settings.password = c.serverPassword;
    settings.user = rtl::UpperCase(c.params.Values("USER NAME"));
    settings.lockTimeoutMs = std::max(
        0, rtl::StrToIntDef(c.params.Values("LOCK TIMEOUT"), Database::kDefaultLockTimeoutMs));
    // The server's own login is the address's (user=...) with libpq's
    // password (PGPASSWORD, the password file); USER NAME and PASSWORD are
    // the database's account, checked as on a file.
    if (create)
        engine::pg::Session::CreateDatabase(settings.conninfo, settings.password,
                                            source ? *source : std::string());
    c.lockTimeoutMs = settings.lockTimeoutMs;
    c.server = std::make_unique<engine::pg::Session>(c, settings);
    try {
        if (!settings.user.empty() && !create)
            checkServerLogin(*c.server, settings.user, c.params.Values("PASSWORD"));
        c.user = settings.user;
        if (db.AfterConnect)
            db.AfterConnect(db);
    } catch (...) {
        c.server.reset();
        c.user.clear();
        throw;
    }
}

}  // namespace

void Database::Close() {
    if (impl_->server) {
        CloseDataSets();
        impl_->Disconnect();  // the server undoes an open transaction
        impl_->user.clear();
        impl_->session = SessionState{};
        return;
    }
    if (!Connected())
        return;
    CloseDataSets();
    if (impl_->txOwner != Impl::TxOwner::None) {
        try {
            impl_->End(false);
        } catch (...) {
            impl_->txOwner = Impl::TxOwner::None;  // closing undoes it all the same
        }
    }
    impl_->FlushAutonomousQuietly();
    impl_->autonomous.clear();
    impl_->Disconnect();
    impl_->user.clear();
    impl_->session = SessionState{};
}

bool Database::Connected() const {
    return impl_->db != nullptr || impl_->server != nullptr;
}

void Database::AdoptHandle(sqlite3* handle) {
    if (!handle)
        throw rtl::EDatabaseError("AdoptHandle: no handle");
    Close();
    sqlite3_extended_result_codes(handle, 1);
    impl_->Connect(handle, true);
}

sqlite3* Database::DetachHandle() {
    if (!impl_->shared || impl_->server)
        return nullptr;
    sqlite3* h = impl_->db;
    Close();
    return h;
}

sqlite3* Database::Handle() const {
    return impl_->db;
}
bool Database::SharedHandle() const {
    return impl_->shared;
}

void Database::StartTransaction() {
    if (impl_->server) {
        if (impl_->server->InTransaction())
            throw rtl::EDatabaseError("Database " + impl_->name +
                                      ": a transaction is already active");
        impl_->server->Begin();
        return;
    }
    impl_->Require();
    if (InTransaction())
        throw rtl::EDatabaseError("Database " + impl_->name + ": a transaction is already active");
    impl_->Begin(Impl::TxOwner::Caller);
}

void Database::CommitTransaction() {
    Impl& c = *impl_;
    if (c.server) {
        if (c.server->InBlock())
            c.server->EndInside(true);  // called by a routine under way
        else if (c.server->InTransaction())
            c.server->Commit();
        return;
    }
    if (!Connected())
        return;
    if (c.running > 0) {
        c.EndInside(true);  // called by a routine under way
        return;
    }
    try {
        c.CheckTransaction();
    } catch (...) {
        c.End(false);  // over: nothing is left to commit
        c.FlushAutonomousQuietly();
        throw;
    }
    if (InTransaction())
        c.End(true);
    c.FlushAutonomous();
}

void Database::RollbackTransaction() {
    Impl& c = *impl_;
    if (c.server) {
        if (c.server->InBlock())
            c.server->EndInside(false);
        else if (c.server->InTransaction())
            c.server->Rollback();
        return;
    }
    if (!Connected())
        return;
    if (c.running > 0) {
        c.EndInside(false);
        return;
    }
    if (InTransaction())
        c.End(false);
    c.FlushAutonomous();
}

void Database::Commit() {
    Impl& c = *impl_;
    const bool fim = EndsCallersTransaction();
    try {
        CommitTransaction();
    } catch (...) {
        if (fim)
            c.afterCommit.clear();
        throw;
    }
    if (!fim || InTransaction())
        return;
    std::vector<std::function<void(Database&)>> depois;
    depois.swap(c.afterCommit);
    for (const auto& work : depois)
        work(*this);
}

void Database::Rollback() {
    Impl& c = *impl_;
    const bool fim = EndsCallersTransaction();
    struct Descarta {
        Impl& c;
        bool fim;
        ~Descarta() {
            if (fim)
                c.afterCommit.clear();
        }
    } descarta{c, fim};
    RollbackTransaction();
}

bool Database::EndsCallersTransaction() const {
    const Impl& c = *impl_;
    if (c.server)
        return !c.server->InBlock() && InTransaction();
    return c.running == 0 && InTransaction();
}

void Database::AfterCommit(std::function<void(Database&)> work) {
    if (!work)
        return;
    if (!InTransaction()) {
        work(*this);
        return;
    }
    impl_->afterCommit.push_back(std::move(work));
}

bool Database::InTransaction() const {
    return impl_->server ? impl_->server->InTransaction() : impl_->InTransaction();
}

void Database::SyncCommits() {
    if (impl_->server)
        return;  // the server's commit is on its disk when it answers
    sqlite3* h = impl_->Require();
    // The log of a file in WAL mode (a rollback journal, or none, otherwise:
    // those databases sync at every commit or keep nothing on a disk).
    sqlite3_file* log = nullptr;
    if (sqlite3_file_control(h, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK ||
        log == nullptr || log->pMethods == nullptr)
        return;
    const int rc = log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
    if (rc != SQLITE_OK)
        throw rtl::EDatabaseError(std::string("ORA-01115: cannot write the database log to the "
                                              "disk (") +
                                  sqlite3_errstr(rc) + ")");
}

Database::BlocksKeepTransaction::BlocksKeepTransaction(Database& db) : db_(db) {
    ++db_.impl_->keepTransaction;
}

Database::BlocksKeepTransaction::~BlocksKeepTransaction() {
    --db_.impl_->keepTransaction;
}

bool Database::KeepsTransaction() const {
    return impl_->keepTransaction > 0;
}

Database::Savepoint::Savepoint(Database& db) : db_(db) {
    Impl& c = *db_.impl_;
    if (c.server) {
        if (c.server->InTransaction()) {
            name_ = c.server->NewSavepoint();
        } else {
            db_.StartTransaction();
            own_ = true;
        }
        return;
    }
    c.Require();
    c.CheckTransaction();
    if (db_.InTransaction()) {
        name_ = c.NewSavepoint();
    } else {
        db_.StartTransaction();
        own_ = true;
    }
}

Database::Savepoint::~Savepoint() {
    if (done_ || !db_.Connected())
        return;
    try {
        if (own_) {
            db_.Rollback();
        } else if (auto& server = db_.impl_->server) {
            server->RollbackToSavepoint(name_);
            server->ReleaseSavepoint(name_);
        } else {
            db_.impl_->RollbackToSavepoint(name_);
            db_.impl_->ReleaseSavepoint(name_);
        }
    } catch (...) {
        // a destructor does not raise; the caller's error is under way
    }
}

void Database::Savepoint::Keep() {
    if (done_)
        return;
    done_ = true;
    if (own_)
        db_.Commit();
    else if (db_.impl_->server)
        db_.impl_->server->ReleaseSavepoint(name_);
    else
        db_.impl_->ReleaseSavepoint(name_);
}

void Database::RunAutonomous(const std::function<void(Database&)>& work) {
    Impl& c = *impl_;
    if (c.server) {
        if (work)
            c.server->RunAutonomous(work);
        return;
    }
    c.Require();
    if (!work)
        return;
    if (InTransaction() || c.running > 0 || c.flushing) {
        c.autonomous.push_back({work, nullptr});  // runs when the transaction ends
        return;
    }
    c.RunAutonomousNow(work);
    c.FlushAutonomous();  // what the work itself queued
}

void Database::RunAutonomous(std::string_view sql, const db::Params& params) {
    Impl& c = *impl_;
    if (c.server) {
        c.server->RunAutonomous(sql, params);
        return;
    }
    c.Require();
    // A text that cannot be read (or names what the database lacks) fails
    // now, not after the transaction.
    const auto text = c.Lookup(sql);
    if (text->translation.kind == dialect::StatementKind::Dml) {
        c.Release(*text, c.ReadyAndAcquire(*text));
    }
    auto work = std::make_shared<engine::StoredWork>();
    work->sql = std::string(sql);
    work->params = params;
    work->user = c.SessionUser();
    work->moment = c.serverClock ? c.serverClock() : rtl::Now();
    c.RunAutonomousStatement(std::move(work));
    c.FlushAutonomous();  // what the statement itself queued
}

std::int64_t Database::ExecSQL(std::string_view sql) {
    db::Params none;
    return ExecSQL(sql, none);
}

std::int64_t Database::ExecSQL(std::string_view sql, db::Params& params) {
    if (auto& server = impl_->server) {
        const auto text = server->Lookup(sql);
        if (text->translation.kind == dialect::StatementKind::Query) {
            server->Query(*text, params);
            return 0;
        }
        return server->Execute(*text, params);
    }
    impl_->Require();
    const auto text = impl_->Lookup(sql);
    if (text->translation.kind == dialect::StatementKind::Query) {
        Statement st = Prepare(sql);
        st.Execute(params);
        return 0;
    }
    std::int64_t rows = 0;
    try {
        rows = impl_->RunText(*text, params);
    } catch (...) {
        impl_->FlushAutonomousQuietly();
        throw;
    }
    impl_->FlushAutonomous();
    return rows;
}

Statement Database::Prepare(std::string_view sql) {
    if (auto& server = impl_->server) {
        auto core = std::make_unique<detail::StatementCore>(impl_.get(), server->Lookup(sql));
        if (core->text->translation.kind == dialect::StatementKind::Query) {
            core->cursor = std::make_unique<engine::pg::Cursor>(*server, core->text);
            core->cursor->ColumnCount();  // described now, so that a bad text fails here
        }
        return Statement(std::move(core));
    }
    impl_->Require();
    auto core = std::make_unique<detail::StatementCore>(impl_.get(), impl_->Lookup(sql));
    if (core->text->translation.kind == dialect::StatementKind::Query) {
        core->Engine();  // prepares now, so that a bad text fails here
    }
    return Statement(std::move(core));
}

void Database::SetServerClock(std::function<rtl::TDateTime()> clock) {
    impl_->serverClock = std::move(clock);
}

SessionState& Database::Session() {
    return impl_->session;
}
RowMemoStore& Database::RowMemos() {
    return impl_->rowMemos;
}
std::uint64_t Database::RowSerial() const {
    return impl_->stepDepth > 0 && impl_->outerReadOnly ? impl_->rowSerial : 0;
}
std::string Database::SessionUser() const {
    return impl_->SessionUser();
}

void Database::RegisterDataSet(DataSetLink& dataSet) {
    auto& list = impl_->dataSets;
    if (std::find(list.begin(), list.end(), &dataSet) == list.end())
        list.push_back(&dataSet);
}

void Database::UnregisterDataSet(DataSetLink& dataSet) {
    auto& list = impl_->dataSets;
    list.erase(std::remove(list.begin(), list.end(), &dataSet), list.end());
}

void Database::CloseDataSets() {
    // Closing a dataset may unregister it: work on a copy.
    const auto copy = impl_->dataSets;
    for (DataSetLink* d : copy) {
        auto& list = impl_->dataSets;
        if (std::find(list.begin(), list.end(), d) != list.end())
            d->CloseDataSet();
    }
}

int Database::DataSetCount() const {
    return static_cast<int>(impl_->dataSets.size());
}

Database* Database::FindDatabase(std::string_view databaseName) {
    auto& live = liveDatabases();
    const std::lock_guard<std::mutex> lock(live.mutex);
    for (std::size_t i = live.names.size(); i-- > 0;) {
        if (rtl::SameText(live.names[i], databaseName))
            return live.list[i];
    }
    return nullptr;
}

Database::CacheStats Database::Stats() const {
    return impl_->stats;
}

}  // namespace velta::db
