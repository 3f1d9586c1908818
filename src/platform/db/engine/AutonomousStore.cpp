#include "platform/db/engine/AutonomousStore.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <random>
#include <set>

#include "platform/rtl/Exceptions.h"

namespace velta::db::engine {

namespace {

constexpr int kBusyTimeoutMs = 5000;

// A prepared statement of the store, finalized with its scope.
class StoreStatement {
public:
    StoreStatement(sqlite3* db, const char* sql, const std::string& path) : db_(db), path_(path) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            fail();
    }
    ~StoreStatement() { sqlite3_finalize(stmt_); }
    StoreStatement(const StoreStatement&) = delete;
    StoreStatement& operator=(const StoreStatement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    // Steps once: true for a row, false at the end.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            fail();
        return false;
    }
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    std::string Text(int column) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                 : std::string();
    }
    [[noreturn]] void fail() const {
        throw rtl::EDatabaseError("Cannot write the autonomous store '" + path_ + "' (" +
                                  sqlite3_errmsg(db_) + ")");
    }

private:
    sqlite3* db_;
    const std::string& path_;
    sqlite3_stmt* stmt_ = nullptr;
};

// A transaction of the store: rolled back unless committed.
class StoreTransaction {
public:
    explicit StoreTransaction(sqlite3* db, const std::string& path) : db_(db), path_(path) {
        run("BEGIN IMMEDIATE");
    }
    ~StoreTransaction() {
        if (!done_)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;
    void Commit() {
        run("COMMIT");
        done_ = true;
    }

private:
    void run(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw rtl::EDatabaseError("Cannot write the autonomous store '" + path_ + "' (" +
                                      sqlite3_errmsg(db_) + ")");
    }
    sqlite3* db_;
    const std::string& path_;
    bool done_ = false;
};

std::string NewMark() {
    std::random_device device;
    std::string mark;
    static constexpr char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 8; ++i) {
        const unsigned word = device();
        for (int shift = 0; shift < 16; shift += 4)
            mark += kHex[(word >> shift) & 0xf];
    }
    return mark;
}

// Whether process `pid` is gone (another process of that number cannot be
// told apart: its statements wait for a later connection).
bool ProcessGone(sqlite3_int64 pid) {
    if (pid <= 0)
        return true;  // released after a failure
    if (pid == getpid())
        return false;
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void BindValue(sqlite3_stmt* s, int index, const rtl::Variant& v) {
    using K = rtl::Variant::Kind;
    switch (v.kind()) {
        case K::Unassigned:
        case K::Null:
            sqlite3_bind_null(s, index);
            break;
        case K::Integer:
            sqlite3_bind_int64(s, index, v.AsInteger());
            break;
        case K::Boolean:
            sqlite3_bind_int(s, index, v.AsBoolean() ? 1 : 0);
            break;
        case K::Float:
        case K::DateTime:
            sqlite3_bind_double(s, index, v.AsFloat());
            break;
        case K::String: {
            const std::string& text = *v.TextIf();
            sqlite3_bind_blob64(s, index, text.data(), text.size(), SQLITE_TRANSIENT);
            break;
        }
    }
}

rtl::Variant ReadValue(sqlite3_stmt* s, int column, rtl::Variant::Kind kind) {
    using K = rtl::Variant::Kind;
    switch (kind) {
        case K::Unassigned:
            return rtl::Variant();
        case K::Null:
            return rtl::Variant::Null();
        case K::Integer:
            return rtl::Variant(static_cast<long long>(sqlite3_column_int64(s, column)));
        case K::Boolean:
            return rtl::Variant(sqlite3_column_int(s, column) != 0);
        case K::Float:
            return rtl::Variant(sqlite3_column_double(s, column));
        case K::DateTime:
            return rtl::Variant::FromDateTime(sqlite3_column_double(s, column));
        case K::String:
            break;
    }
    const auto* p = static_cast<const char*>(sqlite3_column_blob(s, column));
    return rtl::Variant(
        std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(s, column))));
}

}  // namespace

std::string AutonomousStore::PathFor(const std::string& database) {
    return database + "-autonomous";
}

AutonomousStore::AutonomousStore(std::string path, bool create) : path_(std::move(path)) {
    std::error_code ignored;
    if (!create && !std::filesystem::is_regular_file(path_, ignored))
        return;
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        const std::string text = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw rtl::EDatabaseError("Cannot open the autonomous store '" + path_ + "' (" + text +
                                  ")");
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    try {
        exec("PRAGMA journal_mode = WAL");
        exec("PRAGMA synchronous = NORMAL");
        exec(
            "CREATE TABLE IF NOT EXISTS AUTONOMOUS_WORK (ID INTEGER PRIMARY KEY, MARK TEXT NOT "
            "NULL UNIQUE, OWNER INTEGER NOT NULL, SQL_TEXT TEXT NOT NULL, SESSION_USER TEXT, "
            "MOMENT REAL NOT NULL, FAILURE TEXT)");
        exec(
            "CREATE TABLE IF NOT EXISTS AUTONOMOUS_PARAM (WORK_ID INTEGER NOT NULL, POSITION "
            "INTEGER NOT NULL, NAME TEXT NOT NULL, FIELD_TYPE INTEGER NOT NULL, DIRECTION "
            "INTEGER NOT NULL, KIND INTEGER NOT NULL, VALUE, PRIMARY KEY (WORK_ID, POSITION))");
    } catch (...) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

AutonomousStore::~AutonomousStore() {
    sqlite3_close_v2(db_);
}

void AutonomousStore::exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw rtl::EDatabaseError("Cannot write the autonomous store '" + path_ + "' (" +
                                  sqlite3_errmsg(db_) + ")");
}

void AutonomousStore::Add(StoredWork& work) {
    work.mark = NewMark();
    StoreTransaction transaction(db_, path_);
    StoreStatement insert(db_,
                          "INSERT INTO AUTONOMOUS_WORK (MARK, OWNER, SQL_TEXT, SESSION_USER, "
                          "MOMENT) VALUES (?1, ?2, ?3, ?4, ?5)",
                          path_);
    sqlite3_bind_text(insert.get(), 1, work.mark.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert.get(), 2, getpid());
    sqlite3_bind_text(insert.get(), 3, work.sql.data(), static_cast<int>(work.sql.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_text(insert.get(), 4, work.user.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(insert.get(), 5, work.moment);
    insert.Step();
    work.id = sqlite3_last_insert_rowid(db_);
    StoreStatement param(db_,
                         "INSERT INTO AUTONOMOUS_PARAM (WORK_ID, POSITION, NAME, FIELD_TYPE, "
                         "DIRECTION, KIND, VALUE) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                         path_);
    int position = 0;
    for (const Param& p : work.params) {
        if (!p.bound && p.direction != ParamDirection::InputOutput)
            continue;  // given no value: the statement will say so when it runs
        sqlite3_bind_int64(param.get(), 1, work.id);
        sqlite3_bind_int(param.get(), 2, position++);
        sqlite3_bind_text(param.get(), 3, p.name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(param.get(), 4, static_cast<int>(p.dataType));
        sqlite3_bind_int(param.get(), 5, static_cast<int>(p.direction));
        sqlite3_bind_int(param.get(), 6, static_cast<int>(p.value.kind()));
        BindValue(param.get(), 7, p.value);
        param.Step();
        param.Reset();
    }
    transaction.Commit();
}

void AutonomousStore::Remove(const std::vector<std::int64_t>& ids) {
    StoreTransaction transaction(db_, path_);
    for (const char* sql : {"DELETE FROM AUTONOMOUS_PARAM WHERE WORK_ID = ?1",
                            "DELETE FROM AUTONOMOUS_WORK WHERE ID = ?1"}) {
        StoreStatement s(db_, sql, path_);
        for (const std::int64_t id : ids) {
            sqlite3_bind_int64(s.get(), 1, id);
            s.Step();
            s.Reset();
        }
    }
    transaction.Commit();
}

void AutonomousStore::Release(std::int64_t id, const std::string& failure) {
    StoreStatement s(db_, "UPDATE AUTONOMOUS_WORK SET OWNER = 0, FAILURE = ?2 WHERE ID = ?1",
                     path_);
    sqlite3_bind_int64(s.get(), 1, id);
    sqlite3_bind_text(s.get(), 2, failure.c_str(), -1, SQLITE_TRANSIENT);
    s.Step();
}

std::vector<StoredWork> AutonomousStore::TakeOrphans() {
    std::vector<StoredWork> taken;
    StoreTransaction transaction(db_, path_);
    std::set<sqlite3_int64> gone;
    {
        StoreStatement owners(db_, "SELECT DISTINCT OWNER FROM AUTONOMOUS_WORK", path_);
        while (owners.Step()) {
            const sqlite3_int64 owner = sqlite3_column_int64(owners.get(), 0);
            if (ProcessGone(owner))
                gone.insert(owner);
        }
    }
    if (gone.empty())
        return taken;
    StoreStatement works(db_,
                         "SELECT ID, MARK, SQL_TEXT, SESSION_USER, MOMENT FROM AUTONOMOUS_WORK "
                         "WHERE OWNER = ?1 ORDER BY ID",
                         path_);
    StoreStatement take(db_, "UPDATE AUTONOMOUS_WORK SET OWNER = ?2 WHERE OWNER = ?1", path_);
    for (const sqlite3_int64 owner : gone) {
        sqlite3_bind_int64(works.get(), 1, owner);
        while (works.Step()) {
            StoredWork w;
            w.id = sqlite3_column_int64(works.get(), 0);
            w.mark = works.Text(1);
            w.sql = works.Text(2);
            w.user = works.Text(3);
            w.moment = sqlite3_column_double(works.get(), 4);
            taken.push_back(std::move(w));
        }
        works.Reset();
        sqlite3_bind_int64(take.get(), 1, owner);
        sqlite3_bind_int64(take.get(), 2, getpid());
        take.Step();
        take.Reset();
    }
    StoreStatement params(db_,
                          "SELECT NAME, FIELD_TYPE, DIRECTION, KIND, VALUE FROM AUTONOMOUS_PARAM "
                          "WHERE WORK_ID = ?1 ORDER BY POSITION",
                          path_);
    for (StoredWork& w : taken) {
        sqlite3_bind_int64(params.get(), 1, w.id);
        while (params.Step()) {
            Param& p = w.params.CreateParam(
                params.Text(0), static_cast<FieldType>(sqlite3_column_int(params.get(), 1)),
                static_cast<ParamDirection>(sqlite3_column_int(params.get(), 2)));
            p.value =
                ReadValue(params.get(), 4,
                          static_cast<rtl::Variant::Kind>(sqlite3_column_int(params.get(), 3)));
            p.bound = true;
        }
        params.Reset();
    }
    std::sort(taken.begin(), taken.end(),
              [](const StoredWork& a, const StoredWork& b) { return a.id < b.id; });
    transaction.Commit();
    return taken;
}

}  // namespace velta::db::engine
