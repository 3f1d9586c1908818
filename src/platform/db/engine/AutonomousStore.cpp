/*
 * Keeps autonomous statements in a SQLite file of their own, so that work whose process ended or
 * whose run failed can be run later. Add inserts a statement under this process's id; Remove
 * deletes it, and Release sets its owner to 0 after a failure. TakeOrphans returns the rows whose
 * owner is 0 or a vanished process and makes them this process's. Parameter values go through
 * PackParams into one blob column and back through UnpackParams. These four calls need an open
 * handle, so after constructing with `create` false, check Open() first.
 */
#include "platform/db/engine/AutonomousStore.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>

#include "platform/rtl/Exceptions.h"

namespace velta::db::engine {

namespace {

// How long SQLite keeps retrying a lock held by another connection (5 seconds) before the call
// fails and surfaces as an EDatabaseError.
constexpr int kBusyTimeoutMs = 5000;

// A prepared statement of the store, finalized with its scope.
class StoreStatement {
public:
    StoreStatement(sqlite3* db, const char* sql, const std::string& path) : db_(db), path_(path) {
        // A throw from here skips the destructor, but nothing leaks: a failed prepare leaves stmt_
        // null.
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
    // Needed between two runs of one statement: SQLite refuses new bindings on a statement that
    // was stepped and not reset.
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    // The length comes from SQLite, not from a terminator, so a text with an embedded zero byte
    // stays whole. A NULL column reads as an empty string.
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
    // A reference: the string given to the constructor must outlive the statement. The callers
    // pass the store's path_.
    const std::string& path_;
    sqlite3_stmt* stmt_ = nullptr;
};

// A transaction of the store: rolled back unless committed.
class StoreTransaction {
public:
    explicit StoreTransaction(sqlite3* db, const std::string& path) : db_(db), path_(path) {
        // IMMEDIATE takes the write lock at once, so no other connection can write between this
        // transaction's reads and its own writes. TakeOrphans depends on that.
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
        // Reached only when COMMIT succeeded; if it fails, run throws and the destructor still
        // rolls back.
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

// Whether process `pid` is gone (another process of that number cannot be
// told apart: its statements wait for a later connection).
bool ProcessGone(sqlite3_int64 pid) {
    if (pid <= 0)
        return true;  // released after a failure
    if (pid == getpid())
        return false;
    // Signal 0 delivers nothing and only checks that the process exists. Only ESRCH counts as
    // gone: a process of another user fails with EPERM and is alive.
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// The values of a statement, packed into one column: for each parameter its
// name, field type, direction and value kind, then the value (8 bytes for
// numbers, a length and the bytes for texts).
void PutNumber(std::string& out, std::uint64_t n) {
    // Lowest byte first whatever the machine's byte order, as Unpacker::Number expects: 258 is
    // written as 02 01 and six zero bytes.
    for (int i = 0; i < 8; ++i)
        out += static_cast<char>((n >> (8 * i)) & 0xff);
}

void PutText(std::string& out, const std::string& text) {
    PutNumber(out, text.size());
    out += text;
}

// The bytes stay in the file across program runs, so the order of the parts and the numeric values
// of FieldType, ParamDirection and Kind are a file format: renumbering an enumerator would misread
// stored rows. An Integer parameter named "A" takes 20 bytes: 8 for the name's length, 1 for the
// name, 3 for type, direction and kind, 8 for the value.
std::string PackParams(const Params& params) {
    std::string out;
    for (const Param& p : params) {
        // An InputOutput parameter may run without a value (RunText accepts it), so it is kept
        // even when unbound; others without a value are left out.
        if (!p.bound && p.direction != ParamDirection::InputOutput)
            continue;  // given no value: the statement will say so when it runs
        PutText(out, p.name);
        out += static_cast<char>(p.dataType);
        out += static_cast<char>(p.direction);
        const rtl::Variant::Kind kind = p.value.kind();
        out += static_cast<char>(kind);
        using K = rtl::Variant::Kind;
        switch (kind) {
            case K::Unassigned:
            case K::Null:
                break;
            case K::Integer:
                // The cast keeps the bit pattern, so negative numbers survive: -1 becomes eight
                // 0xff bytes, and the reader's cast to long long gives -1 again.
                PutNumber(out, static_cast<std::uint64_t>(p.value.AsInteger()));
                break;
            case K::Boolean:
                out += p.value.AsBoolean() ? '\1' : '\0';
                break;
            case K::Float:
            case K::DateTime:
                // Stores the double's exact bits, with no rounding through text. Float and
                // DateTime share this form; the kind byte tells them apart on reading.
                PutNumber(out, std::bit_cast<std::uint64_t>(p.value.AsFloat()));
                break;
            case K::String:
                PutText(out, *p.value.TextIf());
                break;
        }
    }
    return out;
}

// Reads what PackParams wrote; a damaged column ends the reading there.
class Unpacker {
public:
    Unpacker(const char* data, std::size_t size) : p_(data), end_(data + size) {}
    bool AtEnd() const { return p_ >= end_; }
    std::uint64_t Number() {
        need(8);
        std::uint64_t n = 0;
        for (int i = 0; i < 8; ++i)
            n |= static_cast<std::uint64_t>(static_cast<unsigned char>(p_[i])) << (8 * i);
        p_ += 8;
        return n;
    }
    int Byte() {
        need(1);
        return static_cast<unsigned char>(*p_++);
    }
    std::string Text() {
        const std::uint64_t size = Number();
        need(size);
        std::string text(p_, static_cast<std::size_t>(size));
        p_ += size;
        return text;
    }

private:
    void need(std::uint64_t n) const {
        // Compares with the bytes left instead of computing p_ + n, which a huge damaged length
        // could carry past the address range. Each read checks here first, so p_ never passes
        // end_.
        if (static_cast<std::uint64_t>(end_ - p_) < n)
            throw rtl::EDatabaseError("The autonomous store holds damaged values");
    }
    const char* p_;
    const char* end_;
};

// Each part is read in a statement of its own because the reads must happen in the order
// PackParams wrote them; as arguments of one call their order would be unspecified. Empty input
// adds no parameter.
void UnpackParams(const char* data, std::size_t size, Params& params) {
    Unpacker in(data, size);
    using K = rtl::Variant::Kind;
    while (!in.AtEnd()) {
        const std::string name = in.Text();
        const auto type = static_cast<FieldType>(in.Byte());
        const auto direction = static_cast<ParamDirection>(in.Byte());
        const auto kind = static_cast<K>(in.Byte());
        Param& p = params.CreateParam(name, type, direction);
        switch (kind) {
            case K::Unassigned:
                p.value = rtl::Variant();
                break;
            case K::Null:
                p.value = rtl::Variant::Null();
                break;
            case K::Integer:
                p.value = rtl::Variant(static_cast<long long>(in.Number()));
                break;
            case K::Boolean:
                p.value = rtl::Variant(in.Byte() != 0);
                break;
            case K::Float:
                p.value = rtl::Variant(std::bit_cast<double>(in.Number()));
                break;
            case K::DateTime:
                p.value = rtl::Variant::FromDateTime(std::bit_cast<double>(in.Number()));
                break;
            case K::String:
                p.value = rtl::Variant(in.Text());
                break;
        }
        // Also set for an InputOutput parameter that was unbound when packed: it comes back bound,
        // with the value it held.
        p.bound = true;
    }
}

// A value of the older layout's parameter rows.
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
    // Texts leave the switch and are read here as raw bytes with their length; a null pointer,
    // which SQLite gives for NULL or zero length, becomes an empty string.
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
    // The store stays closed, with db_ null and no exception, when there is no file and none may
    // be made. The error_code overload keeps a failing file check from throwing.
    if (!create && !std::filesystem::is_regular_file(path_, ignored))
        return;
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails. It holds the message, so the
        // text is copied before the handle is closed; a null handle means it could not be
        // allocated.
        const std::string text = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw rtl::EDatabaseError("Cannot open the autonomous store '" + path_ + "' (" + text +
                                  ")");
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    try {
        // Large pages: a statement with its values mostly fits one page, so
        // that writing it is one frame of the log (set before the first
        // table of a new store; an existing store keeps its size).
        exec("PRAGMA page_size = 16384");
        // Must follow the page size: SQLite cannot change the page size of a database in WAL mode.
        exec("PRAGMA journal_mode = WAL");
        exec("PRAGMA synchronous = NORMAL");
        // One row per statement, its values packed in PARAMS. A store an
        // older program wrote keeps its values in AUTONOMOUS_PARAM rows.
        exec(
            "CREATE TABLE IF NOT EXISTS AUTONOMOUS_WORK (ID INTEGER PRIMARY KEY, MARK TEXT NOT "
            "NULL, OWNER INTEGER NOT NULL, SQL_TEXT TEXT NOT NULL, SESSION_USER TEXT, "
            "MOMENT REAL NOT NULL, FAILURE TEXT, PARAMS BLOB)");
        // CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so the column is looked
        // for and added when absent. Rows already there then hold NULL in PARAMS.
        bool packed = false;
        {
            StoreStatement columns(db_, "PRAGMA table_info(AUTONOMOUS_WORK)", path_);
            while (columns.Step())
                packed = packed || columns.Text(1) == "PARAMS";
        }
        if (!packed)
            exec("ALTER TABLE AUTONOMOUS_WORK ADD COLUMN PARAMS BLOB");
        StoreStatement older(
            db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'AUTONOMOUS_PARAM'",
            path_);
        // Looked up once per opening; it decides whether Remove and TakeOrphans touch
        // AUTONOMOUS_PARAM at all, as preparing a statement on a missing table would fail.
        paramRows_ = older.Step();
        std::random_device device;
        marks_.seed((static_cast<std::uint64_t>(device()) << 32) ^ device() ^
                    static_cast<std::uint64_t>(getpid()));
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the handle is closed here.
        // The local statements are already finalized by the unwinding.
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

AutonomousStore::~AutonomousStore() {
    // The statement goes before its connection. Both calls accept null, for a store that never
    // opened or never added.
    sqlite3_finalize(insert_);
    sqlite3_close_v2(db_);
}

// Two 64-bit draws of 16 hex digits each give 32 characters, the width of the MARK column in the
// database's table of done marks. Digits are taken from the lowest four bits up.
std::string AutonomousStore::newMark() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string mark;
    for (int word = 0; word < 2; ++word) {
        const std::uint64_t bits = marks_();
        for (int shift = 0; shift < 64; shift += 4)
            mark += kHex[(bits >> shift) & 0xf];
    }
    return mark;
}

void AutonomousStore::exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw rtl::EDatabaseError("Cannot write the autonomous store '" + path_ + "' (" +
                                  sqlite3_errmsg(db_) + ")");
}

// On failure it throws and leaves work.id as it was, though the mark is already set; a nonzero id
// is what callers take as "kept in the store".
void AutonomousStore::Add(StoredWork& work) {
    work.mark = newMark();
    if (!insert_ &&
        sqlite3_prepare_v3(db_,
                           "INSERT INTO AUTONOMOUS_WORK (MARK, OWNER, SQL_TEXT, SESSION_USER, "
                           "MOMENT, PARAMS) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                           -1, SQLITE_PREPARE_PERSISTENT, &insert_, nullptr) != SQLITE_OK)
        throw rtl::EDatabaseError("Cannot write the autonomous store '" + path_ + "' (" +
                                  sqlite3_errmsg(db_) + ")");
    const std::string values = PackParams(work.params);
    sqlite3_bind_text(insert_, 1, work.mark.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert_, 2, getpid());
    // SQLITE_STATIC avoids copies: `work` and `values` outlive the step, and the bindings are
    // cleared before returning, so the kept statement holds no pointer into them.
    sqlite3_bind_text(insert_, 3, work.sql.data(), static_cast<int>(work.sql.size()),
                      SQLITE_STATIC);
    sqlite3_bind_text(insert_, 4, work.user.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_double(insert_, 5, work.moment);
    sqlite3_bind_blob64(insert_, 6, values.data(), values.size(), SQLITE_STATIC);
    // One statement is its own transaction: committed when the step ends.
    const int rc = sqlite3_step(insert_);
    // Done before the result is checked, so that insert_ is ready for the next Add even after a
    // failed one.
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
    if (rc != SQLITE_DONE)
        throw rtl::EDatabaseError("Cannot write the autonomous store '" + path_ + "' (" +
                                  sqlite3_errmsg(db_) + ")");
    // ID is an INTEGER PRIMARY KEY and therefore the rowid itself. New rows get the highest ID
    // plus one, which is why ordering by ID gives the order of writing.
    work.id = sqlite3_last_insert_rowid(db_);
}

// All ids go or none: an error part way throws and rolls back. An id with no row deletes nothing
// and is no error.
void AutonomousStore::Remove(const std::vector<std::int64_t>& ids) {
    StoreTransaction transaction(db_, path_);
    std::vector<const char*> deletes;
    if (paramRows_)
        deletes.push_back("DELETE FROM AUTONOMOUS_PARAM WHERE WORK_ID = ?1");
    deletes.push_back("DELETE FROM AUTONOMOUS_WORK WHERE ID = ?1");
    for (const char* sql : deletes) {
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
    // Owner 0 is what ProcessGone reports as gone, so the next TakeOrphans, from whichever
    // process, picks the row up.
    StoreStatement s(db_, "UPDATE AUTONOMOUS_WORK SET OWNER = 0, FAILURE = ?2 WHERE ID = ?1",
                     path_);
    sqlite3_bind_int64(s.get(), 1, id);
    sqlite3_bind_text(s.get(), 2, failure.c_str(), -1, SQLITE_TRANSIENT);
    s.Step();
}

// Choosing the owners, reading their rows and changing the owner share one write transaction, so
// two connections cannot take the same statement. An exception, such as damaged values, rolls back
// and leaves the owners unchanged.
std::vector<StoredWork> AutonomousStore::TakeOrphans() {
    std::vector<StoredWork> taken;
    StoreTransaction transaction(db_, path_);
    std::set<sqlite3_int64> gone;
    {
        StoreStatement owners(db_, "SELECT DISTINCT OWNER FROM AUTONOMOUS_WORK", path_);
        while (owners.Step()) {
            const sqlite3_int64 owner = sqlite3_column_int64(owners.get(), 0);
            // This process's own id is never gone, so rows it has already taken or added are not
            // returned again. With owners 0, a live process and a vanished one, the first and last
            // are collected.
            if (ProcessGone(owner))
                gone.insert(owner);
        }
    }
    if (gone.empty())
        return taken;
    StoreStatement works(
        db_,
        "SELECT ID, MARK, SQL_TEXT, SESSION_USER, MOMENT, PARAMS FROM AUTONOMOUS_WORK "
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
            // NULL marks a row of the older layout, whose values are read further down. A
            // statement without parameters written by Add has an empty blob instead, which unpacks
            // to nothing.
            if (sqlite3_column_type(works.get(), 5) != SQLITE_NULL)
                UnpackParams(static_cast<const char*>(sqlite3_column_blob(works.get(), 5)),
                             static_cast<std::size_t>(sqlite3_column_bytes(works.get(), 5)),
                             w.params);
            taken.push_back(std::move(w));
        }
        // Ends the read before the UPDATE changes OWNER, the column it selects on. The UPDATE
        // matches by owner, not by id, and hits just the rows read, as the write lock keeps others
        // out.
        works.Reset();
        sqlite3_bind_int64(take.get(), 1, owner);
        sqlite3_bind_int64(take.get(), 2, getpid());
        take.Step();
        take.Reset();
    }
    // An older program kept the values in rows of their own.
    if (paramRows_) {
        StoreStatement params(
            db_,
            "SELECT NAME, FIELD_TYPE, DIRECTION, KIND, VALUE FROM AUTONOMOUS_PARAM "
            "WHERE WORK_ID = ?1 ORDER BY POSITION",
            path_);
        // Runs over all taken statements; those written by Add have no rows here and pass through
        // unchanged.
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
    }
    // The rows were gathered owner by owner: if owner 0 held ID 7 and a vanished process ID 3,
    // they stand as 7, 3 until sorted to 3, 7.
    std::sort(taken.begin(), taken.end(),
              [](const StoredWork& a, const StoredWork& b) { return a.id < b.id; });
    // The statements are handed over only once the new owner is committed; if this fails, the
    // caller gets an exception and no work to run.
    transaction.Commit();
    return taken;
}

}  // namespace velta::db::engine
