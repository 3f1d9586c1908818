#include "platform/db/engine/Connection.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <thread>

#include "platform/db/Passwords.h"
#include "platform/db/dialect/Block.h"
#include "platform/db/dialect/Formats.h"
#include "platform/db/dialect/Functions.h"
#include "platform/db/engine/AutonomousStore.h"
#include "platform/db/engine/Dictionary.h"
#include "platform/db/engine/Errors.h"
#include "platform/db/engine/StatementCore.h"
#include "platform/db/engine/TableFunctions.h"
#include "platform/db/engine/TemporaryRows.h"
#include "platform/db/engine/pg/PgSession.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Utf8.h"

namespace velta::db {

using dialect::Coercion;
using dialect::Slot;
using dialect::StatementKind;
using dialect::Translation;

namespace engine {

namespace {

// The text of a String value as it is bound: the value itself, or a copy
// that the fit of its column padded.
struct BoundText {
    std::string_view text;
    std::string padded;
};

// VELTA_FIT at bind time: a text longer than the column's characters is
// ORA-12899; a CHAR column's text is blank-padded to its length.
void fitText(const Slot& slot, BoundText& bound) {
    const auto maximum = static_cast<std::size_t>(slot.fitLength);
    // No more bytes than the column's characters: it fits as it is.
    if (bound.text.size() <= maximum && !slot.fitFixed)
        return;
    const std::size_t length = rtl::Utf8Length(bound.text);
    if (length > maximum)
        throw rtl::EDatabaseError("ORA-12899: value too large for column " + slot.fitColumn +
                                  " (actual: " + std::to_string(length) +
                                  ", maximum: " + std::to_string(maximum) + ")");
    if (slot.fitFixed && length < maximum) {
        bound.padded.reserve(bound.text.size() + (maximum - length));
        bound.padded.assign(bound.text);
        bound.padded.append(maximum - length, ' ');
        bound.text = bound.padded;
    }
}

// A text converted for a NUMBER or DATE column, or checked against its
// column's length, then bound.
[[gnu::noinline]] int bindConverted(sqlite3_stmt* stmt, int index, const std::string& s,
                                    const Slot& slot, const NlsSettings& nls,
                                    sqlite3_destructor_type keep) {
    if (slot.coercion == Coercion::Number) {
        double d = 0;
        if (!dialect::ParseNumber(s, nls, d))
            throw rtl::EDatabaseError("ORA-01722: invalid number ('" + s + "')");
        return d == std::floor(d) && std::fabs(d) < 9e15
                   ? sqlite3_bind_int64(stmt, index, static_cast<sqlite3_int64>(d))
                   : sqlite3_bind_double(stmt, index, d);
    }
    if (slot.coercion == Coercion::Date) {
        rtl::TDateTime d = 0;
        if (!dialect::ParseDateDefault(s, nls, d))
            throw rtl::EDatabaseError("ORA-01858: '" + s + "' is not a date");
        return sqlite3_bind_double(stmt, index, d);
    }
    BoundText bound{s, {}};
    fitText(slot, bound);
    if (!bound.padded.empty())
        keep = SQLITE_TRANSIENT;
    return sqlite3_bind_text64(stmt, index, bound.text.data(), bound.text.size(), keep,
                               SQLITE_UTF8);
}

[[gnu::noinline]] int bindText(sqlite3_stmt* stmt, int index, const std::string& s) {
    return sqlite3_bind_text64(stmt, index, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// BindValue's work; the common kinds bind at once.
inline void bindOne(sqlite3_stmt* stmt, int index, const rtl::Variant& value, FieldType type,
                    const Slot& slot, const NlsSettings& nls, bool inPlace) {
    using K = rtl::Variant::Kind;
    int rc = SQLITE_OK;
    if (slot.coercion == Coercion::DateMark) [[unlikely]] {
        rc = sqlite3_bind_int(stmt, index, value.kind() == K::DateTime ? 1 : 0);
        if (rc != SQLITE_OK)
            RaiseEngineError(sqlite3_db_handle(stmt), rc);
        return;
    }
    switch (value.kind()) {
        case K::Unassigned:
        case K::Null:
            rc = sqlite3_bind_null(stmt, index);
            break;
        case K::Integer:
            rc = sqlite3_bind_int64(stmt, index, *value.IntegerIf());
            break;
        case K::Float:
            rc = sqlite3_bind_double(stmt, index, *value.FloatIf());
            break;
        case K::DateTime:
            if (slot.coercion == Coercion::OwnKind)  // TO_CHAR(:D): the session's date text
                rc = bindText(stmt, index, dialect::FormatDate(value.AsFloat(), nls.dateFormat));
            else
                rc = sqlite3_bind_double(stmt, index, value.AsFloat());
            break;
        case K::Boolean:
            rc = sqlite3_bind_int(stmt, index, value.AsBoolean() ? 1 : 0);
            break;
        case K::String: {
            const std::string& s = *value.TextIf();
            const auto keep = inPlace ? SQLITE_STATIC : SQLITE_TRANSIENT;
            if (s.empty())
                rc = sqlite3_bind_null(stmt, index);  // Oracle: empty text is Null
            else if (type == FieldType::Blob)
                rc = sqlite3_bind_blob64(stmt, index, s.data(), s.size(), keep);
            // (A text of no more bytes than its column's characters fits.)
            else if ((slot.coercion != Coercion::None && slot.coercion != Coercion::OwnKind) ||
                     (slot.fitLength > 0 &&
                      (slot.fitFixed || s.size() > static_cast<std::size_t>(slot.fitLength))))
                rc = bindConverted(stmt, index, s, slot, nls, keep);
            else
                rc = sqlite3_bind_text64(stmt, index, s.data(), s.size(), keep, SQLITE_UTF8);
            break;
        }
    }
    if (rc != SQLITE_OK)
        RaiseEngineError(sqlite3_db_handle(stmt), rc);
}

}  // namespace

void BindValue(sqlite3_stmt* stmt, int index, const rtl::Variant& value, FieldType type,
               const Slot& slot, const NlsSettings& nls, bool inPlace) {
    bindOne(stmt, index, value, type, slot, nls, inPlace);
}

const Param* SlotParam(const PreparedText& text, std::size_t index, const Params& params) {
    auto& hints = text.slotHints;
    if (hints.size() <= index)
        hints.resize(text.translation.slots.size(), -1);
    return SlotParamAt(text.translation.slots[index], hints[index], params);
}

const Param* FindSlotParam(const Slot& slot, int& hint, const Params& params) {
    if (const int at = hint; at >= 0 && at < params.Count()) {
        const Param& there = params.begin()[at];
        if (rtl::SameText(there.name, slot.name))
            return &there;
    }
    const Param* p = params.FindParam(slot.name);
    hint = p ? static_cast<int>(p - &*params.begin()) : -1;
    return p;
}

bool KeepsUtf8Texts(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA encoding", -1, &s, nullptr) != SQLITE_OK)
        return false;
    bool utf8 = false;
    if (sqlite3_step(s) == SQLITE_ROW) {
        const auto* e = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        utf8 = e != nullptr && std::string_view(e) == "UTF-8";
    }
    sqlite3_finalize(s);
    return utf8;
}

std::string_view ValueBytes(sqlite3_value* v) {
    const void* p = sqlite3_value_type(v) == SQLITE_BLOB
                        ? sqlite3_value_blob(v)
                        : static_cast<const void*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    return p ? std::string_view(static_cast<const char*>(p), static_cast<std::size_t>(n))
             : std::string_view();
}

rtl::Variant ColumnValue(sqlite3_stmt* stmt, int i, FieldType type) {
    // The column's value taken once, read in place (the connection is used by
    // one thread at a time).
    sqlite3_value* v = sqlite3_column_value(stmt, i);
    const int t = sqlite3_value_type(v);
    if (t == SQLITE_NULL)
        return rtl::Variant::Null();
    const bool number = t == SQLITE_INTEGER || t == SQLITE_FLOAT;
    if (number) {
        switch (type) {
            case FieldType::Float:
                return rtl::Variant(sqlite3_value_double(v));
            case FieldType::Integer:
                return rtl::Variant(static_cast<long long>(sqlite3_value_int64(v)));
            case FieldType::DateTime:
                return rtl::Variant::FromDateTime(sqlite3_value_double(v));
            case FieldType::Boolean:
                return rtl::Variant(sqlite3_value_int64(v) != 0);
            default:
                break;
        }
    }
    return rtl::Variant(std::string(ValueBytes(v)));
}

}  // namespace engine

namespace {

constexpr const char* kSequenceTable = "VELTA_ENGINE_SEQUENCE";
constexpr const char* kTemporaryTables = "VELTA_ENGINE_TEMPORARY_TABLE";
constexpr std::size_t kMaxIdlePerText = 4;
constexpr int kMaxValueBytes = 100'000'000;

}  // namespace

Database::Impl::Impl(Database& o, std::string n) : owner(o), name(std::move(n)) {
    engine::RegisterDictionary();
}

Database::Impl::~Impl() {
    Disconnect();
}

std::string Database::Impl::SessionUser() const {
    return shared ? rtl::UpperCase(params.Values("USER NAME")) : user;
}

sqlite3* Database::Impl::Require() const {
    if (!db)
        throw rtl::EDatabaseError("Database " + name + " is not connected");
    return db;
}

namespace {

// Waits for another connection's lock in short steps, up to the connection's
// lock time-out; NOWAIT gives up at once.
int waitForLock(void* data, int count) {
    auto* conn = static_cast<Database::Impl*>(data);
    if (conn->noWait)
        return 0;
    const auto now = std::chrono::steady_clock::now();
    if (count == 0)
        conn->busySince = now;
    if (now - conn->busySince >= std::chrono::milliseconds(conn->lockTimeoutMs))
        return 0;
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::min(2000, 20 << std::min(count, 7))));
    return 1;
}

int sequencesCommitted(void* data) {
    static_cast<Database::Impl*>(data)->SequencesCommitted();
    return 0;  // the commit goes on
}

void sequencesRolledBack(void* data) {
    static_cast<Database::Impl*>(data)->ForgetUncommittedSequences();
}

}  // namespace

void Database::Impl::Connect(sqlite3* handle, bool sharedHandle) {
    db = handle;
    shared = sharedHandle;
    if (!shared) {
        sqlite3_busy_handler(db, waitForLock, this);
        // The sequence blocks drawn in a transaction are safe once it
        // commits, and may be undone until then.
        sqlite3_commit_hook(db, sequencesCommitted, this);
        sqlite3_rollback_hook(db, sequencesRolledBack, this);
    }
    // A double-quoted name is always a name: one the table lacks is ORA-00904,
    // never a text constant.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, -1, &dqs_[0]);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, -1, &dqs_[1]);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // Texts and blobs up to kMaxValueBytes: the functions check what they
    // build against it before building.
    lengthLimit_ = sqlite3_limit(db, SQLITE_LIMIT_LENGTH, -1);
    if (lengthLimit_ > kMaxValueBytes)
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
    utf8Texts = engine::KeepsUtf8Texts(db);
    dialect::RegisterFunctions(db, this);
    // The database's views may call any registered function.
    for (const std::string& name : RoutineRegistry::Instance().FunctionNames())
        registerRoutine(name);
    createTemporaryShadows();
}

void Database::Impl::createTemporaryShadows() {
    if (!Columns(kTemporaryTables))
        return;
    std::vector<std::pair<std::string, std::string>> tables;
    sqlite3_stmt* s = nullptr;
    engine::Check(db, sqlite3_prepare_v2(db,
                                         "SELECT TABLE_NAME, DEFINITION FROM "
                                         "VELTA_ENGINE_TEMPORARY_TABLE",
                                         -1, &s, nullptr));
    while (sqlite3_step(s) == SQLITE_ROW) {
        const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        const auto* d = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        tables.emplace_back(n ? n : "", d ? d : "");
    }
    sqlite3_finalize(s);
    for (const auto& [name, definition] : tables)
        Exec("CREATE TEMP TABLE IF NOT EXISTS \"" + name + "\" " + definition);
}

void Database::Impl::registerTemporaryTable(const std::string& table,
                                            const std::string& definition) {
    Exec(std::string("CREATE TABLE IF NOT EXISTS ") + kTemporaryTables +
         " (TABLE_NAME VARCHAR2(128) PRIMARY KEY, DEFINITION CLOB NOT NULL)");
    const std::string sql = std::string("INSERT OR REPLACE INTO ") + kTemporaryTables +
                            " (TABLE_NAME, DEFINITION) VALUES (?1, ?2)";
    sqlite3_stmt* s = Acquire(sql);
    sqlite3_bind_text(s, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, definition.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(s);
    Release(sql, s);
    if (rc != SQLITE_DONE)
        engine::RaiseEngineError(db, rc);
    Exec("CREATE TEMP TABLE IF NOT EXISTS \"" + table + "\" " + definition);
}

void Database::Impl::Disconnect() {
    if (server) {
        for (auto* core : std::vector<detail::StatementCore*>(live))
            core->Detach();
        live.clear();
        server.reset();
        shared = false;
        return;
    }
    if (!db)
        return;
    for (auto* core : std::vector<detail::StatementCore*>(live))
        core->Detach();
    live.clear();
    for (auto& [sql, stmts] : idle_) {
        for (sqlite3_stmt* s : stmts)
            sqlite3_finalize(s);
    }
    idle_.clear();
    for (sqlite3_stmt*& s : schemaReads_) {
        sqlite3_finalize(s);
        s = nullptr;
    }
    ++idleGeneration_;
    lastAcquired_ = nullptr;
    lastAcquiredIdle_ = nullptr;
    if (shared) {
        if (masterAttached_)
            sqlite3_exec(db, "DETACH DATABASE MASTER", nullptr, nullptr, nullptr);
        for (const auto& r : routines_) {
            sqlite3_create_function_v2(db, dialect::RoutineFunctionName(r).c_str(), -1, SQLITE_UTF8,
                                       nullptr, nullptr, nullptr, nullptr, nullptr);
        }
        for (const auto& f : tableFunctions_)
            engine::UnregisterTableFunction(db, f);
        dialect::UnregisterFunctions(db);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, dqs_[0], nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, dqs_[1], nullptr);
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, lengthLimit_);
    } else {
        sqlite3_close_v2(db);
    }
    db = nullptr;
    shared = false;
    store.reset();
    storePath.clear();
    txOwner = TxOwner::None;
    txLost.clear();
    savepoints.clear();
    masterAttached_ = false;
    sequenceBlocks_.clear();
    uncommittedBlocks_ = false;
    routines_.clear();
    tableFunctions_.clear();
    links_.clear();
    tables_.clear();
    texts_.Clear();
}

std::shared_ptr<const engine::PreparedText> Database::Impl::Lookup(std::string_view sql) {
    if (const auto* kept = texts_.Find(sql)) {
        ++stats.hits;
        return *kept;
    }
    const std::string key(sql);
    auto text = std::make_shared<engine::PreparedText>();
    text->sql = key;
    text->paramNames = ParseParamNames(sql);
    text->translation = dialect::Translate(sql, this);
    if (text->translation.usesMaster && !masterAttached_ &&
        !params.Values("MASTER DATABASE").empty()) {
        // The first text to reach MASTER: again, with its tables' columns known.
        attachMaster();
        text->translation = dialect::Translate(sql, this);
    }
    ++stats.translations;
    if (text->translation.kind == StatementKind::Block)
        text->block = dialect::ParseBlock(text->translation.blockTokens, this);
    const auto& columnSlots = text->translation.columnSlots;
    text->parameterColumns =
        std::any_of(columnSlots.begin(), columnSlots.end(), [](int slot) { return slot > 0; });
    texts_.Put(key, text);
    return text;
}

std::vector<sqlite3_stmt*>* Database::Impl::idleList(const std::string& engineSql,
                                                     engine::IdleLink* link) {
    if (link && Linked(*link))
        return link->list;
    const auto it = idle_.find(engineSql);
    if (it == idle_.end())
        return nullptr;
    if (link)
        *link = engine::IdleLink{this, idleGeneration_, &it->second};
    return &it->second;
}

sqlite3_stmt* Database::Impl::Acquire(const std::string& engineSql, engine::IdleLink* link) {
    sqlite3* h = Require();
    std::vector<sqlite3_stmt*>* pool = idleList(engineSql, link);
    sqlite3_stmt* s = nullptr;
    if (pool && !pool->empty()) {
        s = pool->back();
        pool->pop_back();
    } else {
        const int rc = sqlite3_prepare_v3(h, engineSql.c_str(), static_cast<int>(engineSql.size()),
                                          SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(s);
            engine::RaiseEngineError(h, rc);
        }
        ++stats.prepares;
        if (!pool) {
            pool = &idle_.try_emplace(engineSql).first->second;
            if (link)
                *link = engine::IdleLink{this, idleGeneration_, pool};
        }
    }
    lastAcquired_ = s;
    lastAcquiredIdle_ = pool;
    return s;
}

void Database::Impl::Release(const std::string& engineSql, sqlite3_stmt* stmt,
                             engine::IdleLink* link) {
    if (!stmt)
        return;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    std::vector<sqlite3_stmt*>* pool = nullptr;
    if (stmt == lastAcquired_) {
        pool = lastAcquiredIdle_;
        lastAcquired_ = nullptr;
        lastAcquiredIdle_ = nullptr;
    } else if (db) {
        pool = idleList(engineSql, link);
        if (!pool)
            pool = &idle_.try_emplace(engineSql).first->second;
    }
    if (!db || pool->size() >= kMaxIdlePerText)
        sqlite3_finalize(stmt);
    else
        pool->push_back(stmt);
}

void Database::Impl::registerRoutine(const std::string& qualified) {
    if (routines_.count(qualified))
        return;
    const Routine* routine = RoutineRegistry::Instance().Find(qualified);
    if (!routine)
        throw rtl::EDatabaseError("PLS-00201: identifier '" + qualified + "' must be declared");
    links_.push_back(std::make_unique<engine::RoutineDispatch>(owner, *routine));
    auto call = [](sqlite3_context* ctx, int argc, sqlite3_value** argv) {
        static_cast<engine::RoutineDispatch*>(sqlite3_user_data(ctx))->Call(ctx, argc, argv);
    };
    const int rc = sqlite3_create_function_v2(db, dialect::RoutineFunctionName(qualified).c_str(),
                                              -1, SQLITE_UTF8, links_.back().get(), call, nullptr,
                                              nullptr, nullptr);
    engine::Check(db, rc);
    routines_.insert(qualified);
}

void Database::Impl::registerTableFunction(const std::string& qualified) {
    if (tableFunctions_.count(qualified))
        return;
    const TableFunction* function = RoutineRegistry::Instance().FindTableFunction(qualified);
    if (!function)
        throw rtl::EDatabaseError("PLS-00201: identifier '" + qualified + "' must be declared");
    engine::RegisterTableFunction(db, *this, *function);
    tableFunctions_.insert(qualified);
}

void Database::Impl::attachMaster() {
    if (masterAttached_)
        return;
    const std::string path = params.Values("MASTER DATABASE");
    if (path.empty())
        throw rtl::EDatabaseError(
            "ORA-02019: connection description for remote database not found (@MASTER needs the "
            "parameter MASTER DATABASE)");
    sqlite3_stmt* s = nullptr;
    engine::Check(db, sqlite3_prepare_v2(db, "ATTACH DATABASE ?1 AS MASTER", -1, &s, nullptr));
    sqlite3_bind_text(s, 1, path.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(s);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE)
        engine::RaiseEngineError(db, rc);
    masterAttached_ = true;
    // Its tables were unknown until now.
    for (auto it = tables_.begin(); it != tables_.end();)
        it = it->first.rfind("MASTER.", 0) == 0 ? tables_.erase(it) : std::next(it);
}

void Database::Impl::Ready(const Translation& tr) {
    Require();
    for (const auto& r : tr.routines)
        registerRoutine(r);
    for (const auto& f : tr.tableFunctions)
        registerTableFunction(f);
    if (tr.usesMaster)
        attachMaster();
}

namespace {

// The transaction statements run again and again (a read snapshot per note, a
// savepoint per block): kept prepared instead of parsed at each run.
bool Pooled(const std::string& engineSql) {
    static const std::string kBlock = " VELTA_BLOCK";
    return engineSql == "BEGIN" || engineSql == "COMMIT" || engineSql == "ROLLBACK" ||
           (engineSql.size() > kBlock.size() &&
            engineSql.compare(engineSql.size() - kBlock.size(), kBlock.size(), kBlock) == 0);
}

}  // namespace

void Database::Impl::execPooled(const std::string& engineSql, engine::IdleLink* link) {
    sqlite3_stmt* s = Acquire(engineSql, link);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
        Release(engineSql, s, link);
        return;
    }
    const int code = sqlite3_extended_errcode(db);
    const std::string text = sqlite3_errmsg(db);
    Release(engineSql, s, link);
    NoteFailure();
    engine::RaiseEngineError(code, text);
}

Database::Impl::SavepointTexts* Database::Impl::savepointTexts(const std::string& name) {
    for (SavepointTexts& kept : savepointTexts_)
        if (kept.name == name)
            return &kept;
    std::string save = "SAVEPOINT " + name;
    if (!Pooled(save))
        return nullptr;
    savepointTexts_.push_back(SavepointTexts{
        name, {std::move(save), {}}, {"RELEASE " + name, {}}, {"ROLLBACK TO " + name, {}}});
    return &savepointTexts_.back();
}

void Database::Impl::Exec(const std::string& engineSql) {
    ++rowSerial;  // a transaction statement or a script may change what rows read
    if (Pooled(engineSql)) {
        execPooled(engineSql, nullptr);
        return;
    }
    char* error = nullptr;
    const int rc = sqlite3_exec(Require(), engineSql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        sqlite3_free(error);
        NoteFailure();
        engine::RaiseEngineError(db, rc);
    }
}

// --- transactions -------------------------------------------------------------

bool Database::Impl::InTransaction() const {
    return db && (txOwner != TxOwner::None || sqlite3_get_autocommit(db) == 0);
}

void Database::Impl::Begin(TxOwner by) {
    exec(begin_);
    txOwner = by;
    txLost.clear();
    savepoints.clear();
}

void Database::Impl::End(bool commit) {
    if (!sqlite3_get_autocommit(Require())) {
        try {
            exec(commit ? commit_ : rollback_);
        } catch (...) {
            if (sqlite3_get_autocommit(db)) {  // over all the same
                txOwner = TxOwner::None;
                txLost.clear();
                savepoints.clear();
            }
            throw;
        }
    }
    txOwner = TxOwner::None;
    txLost.clear();
    savepoints.clear();
}

void Database::Impl::EndInside(bool commit) {
    if (sqlite3_get_autocommit(Require()))
        return;
    if (keepTransaction > 0) {
        if (commit) {
            // The caller's transaction goes on; what the block wrote so far
            // is no longer undone by a later error of the block.
            if (!savepoints.empty()) {
                const std::string last = savepoints.back();
                ReleaseSavepoint(last);
                Savepoint(last);
            }
            return;
        }
        // A ROLLBACK ends the caller's action: all of it is undone, and the
        // caller learns of it on its next statement and on Commit.
        exec(rollback_);
        savepoints.clear();
        if (txOwner == TxOwner::None)
            txOwner = TxOwner::Caller;
        txLost = "a block rolled back the transaction";
        return;
    }
    exec(commit ? commit_ : rollback_);
    // The work after the COMMIT belongs to a new transaction of the same
    // owner, which its owner ends; the savepoints open around the block stay
    // usable (they now hold only what follows).
    const std::vector<std::string> open = std::move(savepoints);
    savepoints.clear();
    exec(begin_);
    for (const auto& name : open)
        Savepoint(name);
}

void Database::Impl::raiseLostTransaction() {
    if (txOwner != TxOwner::None && db && sqlite3_get_autocommit(db) && txLost.empty())
        txLost = "the database ended it after an error";
    if (!txLost.empty())
        throw rtl::EDatabaseError("ORA-02091: transaction rolled back (" + txLost +
                                  "); its changes are lost: roll back and start again");
}

void Database::Impl::NoteFailure() {
    // A failed statement is undone, sequence rows it moved included.
    ForgetUncommittedSequences();
    if (txOwner != TxOwner::None && db && sqlite3_get_autocommit(db) && txLost.empty())
        txLost = std::string("the database ended it after an error: ") + sqlite3_errmsg(db);
}

std::string Database::Impl::NewSavepoint() {
    std::string name = "VELTA_SAVEPOINT_" + std::to_string(++savepointSerial);
    Savepoint(name);
    return name;
}

void Database::Impl::Savepoint(const std::string& name) {
    if (SavepointTexts* kept = savepointTexts(name))
        exec(kept->save);
    else
        Exec("SAVEPOINT " + name);
    savepoints.push_back(name);
}

void Database::Impl::ReleaseSavepoint(const std::string& name) {
    auto it = std::find(savepoints.rbegin(), savepoints.rend(), name);
    if (it == savepoints.rend() || sqlite3_get_autocommit(Require()))
        return;  // gone with the end of the transaction
    savepoints.erase(std::prev(it.base()), savepoints.end());
    if (SavepointTexts* kept = savepointTexts(name))
        exec(kept->release);
    else
        Exec("RELEASE " + name);
}

void Database::Impl::RollbackToSavepoint(const std::string& name) {
    auto it = std::find(savepoints.rbegin(), savepoints.rend(), name);
    if (it == savepoints.rend() || sqlite3_get_autocommit(Require()))
        return;
    savepoints.erase(it.base(), savepoints.end());  // the savepoint itself stays
    ForgetUncommittedSequences();
    if (SavepointTexts* kept = savepointTexts(name))
        exec(kept->rollbackTo);
    else
        Exec("ROLLBACK TO " + name);
}

void Database::Impl::RunAutonomousNow(const std::function<void(Database&)>& work) {
    Begin(TxOwner::Autonomous);
    try {
        work(owner);
        CheckTransaction();
        if (InTransaction())
            End(true);
    } catch (...) {
        if (InTransaction()) {
            try {
                End(false);
            } catch (...) {
                txOwner = TxOwner::None;  // the error of the work tells more
            }
        }
        throw;
    }
}

void Database::Impl::FlushAutonomous() {
    if (flushing || running > 0 || autonomous.empty() || !db || InTransaction())
        return;
    flushing = true;
    struct Flushing {
        bool& on;
        ~Flushing() { on = false; }
    } guard{flushing};
    std::string failure;
    auto failed = [&](const QueuedWork& item, const std::exception& e) {
        if (failure.empty())
            failure = e.what();
        if (item.stored && store) {
            try {
                store->Release(item.stored->id, e.what());  // kept for a later run
            } catch (const std::exception&) {
                // the store keeps it as this process's: the next
                // connection after this process takes it
            }
        }
    };
    // What is queued runs in one transaction, each work under a savepoint of
    // its own (a failing one is rolled back alone); works queued meanwhile
    // run in the next round. Should a work end the transaction itself, the
    // works of the round that had not committed go back to the queue and run
    // one transaction each.
    bool oneByOne = false;
    while (!autonomous.empty() && !InTransaction()) {
        if (oneByOne) {
            const QueuedWork item = std::move(autonomous.front());
            autonomous.pop_front();
            try {
                RunAutonomousNow(item.work);
            } catch (const std::exception& e) {
                failed(item, e);
                continue;
            }
            if (item.stored)
                forgetStored({item.stored});
            continue;
        }
        std::deque<QueuedWork> round = std::move(autonomous);
        autonomous.clear();
        std::vector<std::shared_ptr<const engine::StoredWork>> ran;
        std::size_t done = 0;
        bool lost = false;
        try {
            Begin(TxOwner::Autonomous);
        } catch (...) {
            for (auto it = round.rbegin(); it != round.rend(); ++it)
                autonomous.push_front(std::move(*it));
            throw;
        }
        for (; done < round.size(); ++done) {
            QueuedWork& item = round[done];
            const std::string point = NewSavepoint();
            try {
                // A block's COMMIT or ROLLBACK inside the work must not end
                // the round: it keeps the transaction, or dooms it.
                struct Keep {
                    int& depth;
                    explicit Keep(int& d) : depth(d) { ++depth; }
                    ~Keep() { --depth; }
                } keep{keepTransaction};
                item.work(owner);
                CheckTransaction();
                ReleaseSavepoint(point);
            } catch (const std::exception& e) {
                if (!InTransaction() || !txLost.empty()) {
                    lost = true;  // the round's earlier works went with it
                    break;
                }
                RollbackToSavepoint(point);
                ReleaseSavepoint(point);
                failed(item, e);
                item.work = nullptr;
                continue;
            }
            if (item.stored)
                ran.push_back(item.stored);
        }
        if (lost) {
            try {
                End(false);
            } catch (...) {
                txOwner = TxOwner::None;
            }
            // What its works queued goes: they queue it again when they run.
            for (const QueuedWork& child : autonomous)
                if (child.stored && child.stored->id != 0 && store) {
                    try {
                        store->Remove({child.stored->id});
                    } catch (const std::exception&) {
                        // left as this process's; its mark was never written
                    }
                }
            autonomous.clear();
            // Nothing of the round stands: its works run again, one
            // transaction each, as they would have alone (a work that failed
            // and was rolled back alone stays failed).
            for (std::size_t k = round.size(); k-- > 0;)
                if (round[k].work)
                    autonomous.push_front(std::move(round[k]));
            oneByOne = true;
            continue;
        }
        try {
            End(true);
        } catch (const std::exception& e) {
            // Not one of the round stands; the stored ones stay in the store.
            for (QueuedWork& item : round)
                if (item.work)
                    failed(item, e);
            continue;
        }
        forgetStored(ran);
    }
    if (!failure.empty())
        throw rtl::EDatabaseError(failure + " (in an autonomous write run after the transaction)");
}

void Database::Impl::FlushAutonomousQuietly() noexcept {
    try {
        FlushAutonomous();
    } catch (...) {
        // the error under way is the one to report
    }
}

void Database::Impl::TakeWriteLock(bool nowait) {
    sqlite3* h = Require();
    if (sqlite3_get_autocommit(h))
        return;  // outside a transaction a lock would end with the statement
    if (sqlite3_txn_state(h, "main") == SQLITE_TXN_WRITE)
        return;  // held since the first write
    struct NoWait {
        Impl& c;
        bool was;
        ~NoWait() { c.noWait = was; }
    } restore{*this, noWait};
    noWait = nowait;
    // A transaction that has written only temporary tables, or that has not
    // touched the database yet (it holds no snapshot, so the engine waits
    // for the lock), takes it where it stands.
    const int state = sqlite3_txn_state(h, nullptr);
    if ((state == SQLITE_TXN_WRITE || state == SQLITE_TXN_NONE) && lockInPlace(nowait))
        return;
    // Nothing written to the database yet (temporary tables aside): the
    // transaction begins again with the write lock, waiting for the other
    // connection, and then reads what that one committed. What it wrote to
    // temporary tables is taken out first and written again in the new
    // transaction, so that its rollback still undoes it; an attached file
    // written already cannot be carried over, and the lock is refused.
    for (int i = 0; const char* schema = sqlite3_db_name(h, i); ++i)
        if (std::strcmp(schema, "main") != 0 && std::strcmp(schema, "temp") != 0 &&
            sqlite3_txn_state(h, schema) == SQLITE_TXN_WRITE)
            engine::RaiseEngineError(SQLITE_BUSY, "database is locked");
    std::optional<engine::TemporaryRows> kept;
    if (sqlite3_txn_state(h, "temp") == SQLITE_TXN_WRITE)
        kept = engine::TemporaryRows::Read(h);
    const std::vector<std::string> open = std::move(savepoints);
    savepoints.clear();
    Exec("ROLLBACK");
    const int rc = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    const int code = sqlite3_extended_errcode(h);
    const std::string text = sqlite3_errmsg(h);
    if (rc != SQLITE_OK)
        Exec("BEGIN");  // the transaction goes on without the lock
    if (kept)
        kept->Write(h);
    for (const auto& name : open)
        Savepoint(name);
    if (rc != SQLITE_OK)
        engine::RaiseEngineError(code, text);
}

bool Database::Impl::lockInPlace(bool nowait) {
    // A write that changes nothing takes the lock where the transaction
    // stands, keeping what it wrote to temporary tables undoable. The engine
    // waits for another connection's lock only while the transaction holds no
    // read snapshot of the database; with one, a busy lock (or a snapshot
    // that another connection's commit made stale) cannot be waited for here.
    sqlite3* h = db;
    int rc = SQLITE_OK;
    if (Columns(kTemporaryTables)) {
        const std::string sql =
            std::string("DELETE FROM main.") + kTemporaryTables + " WHERE 0 = 1";
        sqlite3_stmt* s = Acquire(sql);
        rc = sqlite3_step(s);
        Release(sql, s);
    } else {
        // Rewriting the header's user version takes the lock and changes nothing.
        sqlite3_stmt* s = Acquire("PRAGMA user_version");
        int version = 0;
        if (sqlite3_step(s) == SQLITE_ROW)
            version = sqlite3_column_int(s, 0);
        Release("PRAGMA user_version", s);
        rc = sqlite3_exec(h, ("PRAGMA user_version = " + std::to_string(version)).c_str(), nullptr,
                          nullptr, nullptr);
    }
    if (rc == SQLITE_DONE || rc == SQLITE_OK)
        return true;
    const int code = sqlite3_extended_errcode(h);
    const bool snapshot = sqlite3_txn_state(h, "main") == SQLITE_TXN_READ;
    if ((code & 0xff) == SQLITE_BUSY && snapshot && !nowait)
        return false;  // begin again with the lock
    NoteFailure();
    engine::RaiseEngineError(code, sqlite3_errmsg(h));
    return false;
}

std::int64_t Database::Impl::Run(const Translation& tr, engine::SlotSource values,
                                 engine::RowHandler onRow, std::vector<rtl::Variant>* returning,
                                 sqlite3_stmt** held) {
    auto bind = [&](sqlite3_stmt* stmt) {
        for (std::size_t i = 0; i < tr.slots.size(); ++i) {
            const Slot& slot = tr.slots[i];
            const engine::SlotValue v = values(slot, i);
            if (!v.value)
                throw rtl::EDatabaseError("No value for parameter '" + slot.name + "'");
            engine::bindOne(stmt, static_cast<int>(i) + 1, *v.value, v.type, slot, session.nls,
                            true);
        }
    };
    return RunBound(tr, bind, onRow, returning, held);
}

std::int64_t Database::Impl::RunBound(const Translation& tr, engine::SlotBinder bind,
                                      engine::RowHandler onRow,
                                      std::vector<rtl::Variant>* returning, sqlite3_stmt** held,
                                      engine::IdleLink* link) {
    switch (tr.kind) {
        case StatementKind::NoOp:
        case StatementKind::SetRole:
            Require();
            return 0;
        case StatementKind::Commit:
            if (running > 0) {
                EndInside(true);  // a COMMIT run by a routine
            } else {
                owner.Commit();
            }
            return 0;
        case StatementKind::Rollback:
            if (running > 0)
                EndInside(false);
            else
                owner.Rollback();
            return 0;
        case StatementKind::CreateSequence:
            CreateSequence(tr.sequenceName, tr.sequenceStart, tr.sequenceIncrement);
            return 0;
        case StatementKind::DropSequence:
            DropSequence(tr.sequenceName);
            return 0;
        case StatementKind::Block:
            throw rtl::EDatabaseError("A block runs through its text");
        default:
            break;
    }
    CheckTransaction();
    if (!link || !Linked(*link))
        Ready(tr);
    if (tr.takesWriteLock)
        TakeWriteLock(tr.lockNoWait);
    sqlite3_stmt* stmt = held && *held ? *held : Acquire(tr.sql, link);
    if (held)
        *held = stmt;
    // Texts are bound in place (the values stay as they are until the run
    // ends); a statement kept for the next run is only reset, as that run
    // binds every placeholder again.
    struct Guard {
        Impl* self;
        const std::string& sql;
        sqlite3_stmt* stmt;
        engine::IdleLink* link;
        bool kept;
        ~Guard() {
            if (kept)
                sqlite3_reset(stmt);
            else
                self->Release(sql, stmt, link);
            --self->running;
        }
    } guard{this, tr.sql, stmt, link, held != nullptr};
    ++running;
    bind(stmt);
    bool first = true;
    bool retried = false;
    while (true) {
        int rc;
        {
            const StepScope step(*this, stmt);
            rc = sqlite3_step(stmt);
        }
        if (rc == SQLITE_DONE)
            break;
        if ((rc & 0xff) == SQLITE_BUSY && first && !retried && tr.kind != StatementKind::Query &&
            !sqlite3_get_autocommit(db) && sqlite3_txn_state(db, "main") == SQLITE_TXN_READ) {
            // The first write of a transaction that has read the database
            // (and perhaps written temporary tables): the engine cannot wait
            // for the other connection's lock from there; wait for it, then
            // run the statement again.
            sqlite3_reset(stmt);
            TakeWriteLock();
            retried = true;
            continue;
        }
        if (rc != SQLITE_ROW) {
            NoteFailure();
            engine::RaiseEngineError(db, rc, sqlite3_sql(stmt));
        }
        if (returning && first && !tr.returningInto.empty()) {
            returning->clear();
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                returning->push_back(engine::ColumnValue(stmt, c, FieldType::Unknown));
        }
        first = false;
        if (onRow && !onRow(stmt))
            break;
        if (!onRow && tr.kind == StatementKind::Query)
            break;
    }
    std::int64_t changes = 0;
    if (tr.kind == StatementKind::Dml)
        changes = sqlite3_changes64(db);
    if (tr.kind == StatementKind::Ddl) {
        if (!tr.temporaryTable.empty())
            registerTemporaryTable(tr.temporaryTable, tr.temporaryDefinition);
        SchemaChanged();
    }
    if (returning && !tr.returningInto.empty() && first)
        returning->assign(tr.returningInto.size(), rtl::Variant::Null());  // no row: Nulls
    return changes;
}

std::int64_t Database::Impl::RunText(const engine::PreparedText& text, db::Params& params,
                                     sqlite3_stmt** held) {
    if (text.block)
        return dialect::RunBlock(*text.block, *this, params);
    // Each placeholder's parameter is looked for where it stood in the list
    // bound last (a statement run row after row with one list finds them all
    // at once; the name is still checked).
    const auto& slots = text.translation.slots;
    auto bind = [&](sqlite3_stmt* stmt) {
        auto& hints = text.slotHints;
        if (hints.size() != slots.size())
            hints.assign(slots.size(), -1);
        int* hint = hints.data();
        const Slot* slot = slots.data();
        const Slot* const end = slot + slots.size();
        const NlsSettings& nls = session.nls;
        for (int index = 1; slot != end; ++slot, ++hint, ++index) {
            const Param* p = engine::SlotParamAt(*slot, *hint, params);
            if (!p || (!p->bound && p->direction != ParamDirection::InputOutput))
                throw rtl::EDatabaseError("No value for parameter '" + slot->name + "'");
            engine::bindOne(stmt, index, p->value, p->dataType, *slot, nls, true);
        }
    };
    std::vector<rtl::Variant> returned;
    const std::int64_t rows =
        RunBound(text.translation, bind, nullptr,
                 text.translation.returningInto.empty() ? nullptr : &returned, held, &text.idle);
    const auto& targets = text.translation.returningInto;
    for (std::size_t i = 0; i < targets.size() && i < returned.size(); ++i) {
        Param& p = params.CreateParam(targets[i].name, FieldType::Unknown, ParamDirection::Output);
        rtl::Variant v = returned[i];
        if (v.kind() == rtl::Variant::Kind::Integer)
            v = rtl::Variant(v.AsFloat());
        p.value = v;
        p.bound = true;
    }
    return rows;
}

void Database::Impl::CreateSequence(const std::string& seq, double start, double increment) {
    Exec(std::string("CREATE TABLE IF NOT EXISTS ") + kSequenceTable +
         " (SEQUENCE_NAME VARCHAR2(128) PRIMARY KEY, LAST_NUMBER NUMBER NOT NULL, INCREMENT_BY "
         "NUMBER NOT NULL)");
    const std::string sql = std::string("INSERT OR IGNORE INTO ") + kSequenceTable +
                            " (SEQUENCE_NAME, LAST_NUMBER, INCREMENT_BY) VALUES (?1, ?2, ?3)";
    sqlite3_stmt* s = Acquire(sql);
    sqlite3_bind_text(s, 1, seq.c_str(), static_cast<int>(seq.size()), SQLITE_STATIC);
    if (auto b = sequenceBlocks_.find(seq); b != sequenceBlocks_.end())
        forgetSequence(b);
    sqlite3_bind_double(s, 2, start - increment);
    sqlite3_bind_double(s, 3, increment);
    const int rc = sqlite3_step(s);
    Release(sql, s);
    if (rc != SQLITE_DONE)
        engine::RaiseEngineError(db, rc);
    SchemaChanged();
}

void Database::Impl::DropSequence(const std::string& seq) {
    if (!Columns(kSequenceTable))
        throw rtl::EDatabaseError("ORA-02289: sequence " + seq + " does not exist");
    const std::string sql =
        std::string("DELETE FROM ") + kSequenceTable + " WHERE SEQUENCE_NAME = ?1";
    if (auto b = sequenceBlocks_.find(seq); b != sequenceBlocks_.end())
        forgetSequence(b);
    sqlite3_stmt* s = Acquire(sql);
    sqlite3_bind_text(s, 1, seq.c_str(), static_cast<int>(seq.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(s);
    Release(sql, s);
    if (rc != SQLITE_DONE)
        engine::RaiseEngineError(db, rc);
    if (sqlite3_changes(db) == 0)
        throw rtl::EDatabaseError("ORA-02289: sequence " + seq + " does not exist");
}

double Database::Impl::NextVal(std::string_view seq, bool master) {
    // One statement moves the row to the end of a block of values: the first
    // value of the block is given now, the others by the next calls. A shared
    // handle (the host's) gets no block: its transactions end out of our sight.
    static const std::string local = std::string("UPDATE ") + kSequenceTable +
                                     " SET LAST_NUMBER = LAST_NUMBER + INCREMENT_BY * ?2 WHERE "
                                     "SEQUENCE_NAME = ?1 RETURNING LAST_NUMBER, INCREMENT_BY";
    static const std::string remote = std::string("UPDATE MASTER.") + kSequenceTable +
                                      " SET LAST_NUMBER = LAST_NUMBER + INCREMENT_BY WHERE "
                                      "SEQUENCE_NAME = ?1 RETURNING LAST_NUMBER, INCREMENT_BY";
    const bool cached = !master && !shared;
    if (cached) {
        auto it = sequenceBlocks_.find(seq);
        if (it != sequenceBlocks_.end() && it->second.left > 0) {
            SequenceBlock& b = it->second;
            b.last = b.next;
            b.next += b.increment;
            --b.left;
            b.given = true;
            return b.last;
        }
    }
    if (master)
        attachMaster();
    const std::string& sql = master ? remote : local;
    sqlite3_stmt* s = nullptr;
    try {
        s = Acquire(sql);
    } catch (const rtl::EDatabaseError&) {
        throw rtl::EDatabaseError("ORA-02289: sequence " + std::string(seq) + " does not exist");
    }
    sqlite3_bind_text(s, 1, seq.data(), static_cast<int>(seq.size()), SQLITE_STATIC);
    if (!master)
        sqlite3_bind_int(s, 2, cached ? kSequenceCache : 1);
    const int rc = sqlite3_step(s);
    const bool found = rc == SQLITE_ROW;
    const double last = found ? sqlite3_column_double(s, 0) : 0;
    const double increment = found ? sqlite3_column_double(s, 1) : 0;
    Release(sql, s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        engine::RaiseEngineError(db, rc);
    if (!found)
        throw rtl::EDatabaseError("ORA-02289: sequence " + std::string(seq) + " does not exist");
    if (!cached) {
        session.sequenceCurrent[(master ? "MASTER:" : "") + std::string(seq)] = last;
        return last;
    }
    auto it = sequenceBlocks_.find(seq);
    if (it == sequenceBlocks_.end())
        it = sequenceBlocks_.emplace(std::string(seq), SequenceBlock{}).first;
    SequenceBlock& b = it->second;
    b.last = last - increment * (kSequenceCache - 1);
    b.next = b.last + increment;
    b.increment = increment;
    b.left = kSequenceCache - 1;
    b.given = true;
    // Inside an open transaction the block's row is not yet in the file; an
    // autocommit statement's commit hook marks it at its end.
    b.committed = false;
    uncommittedBlocks_ = true;
    return b.last;
}

void Database::Impl::forgetSequence(TextMap<SequenceBlock>::iterator block) {
    if (block->second.given)
        session.sequenceCurrent[block->first] = block->second.last;
    sequenceBlocks_.erase(block);
}

void Database::Impl::SequencesCommitted() {
    if (!uncommittedBlocks_)
        return;
    for (auto& [name, block] : sequenceBlocks_)
        block.committed = true;
    uncommittedBlocks_ = false;
}

void Database::Impl::ForgetUncommittedSequences() {
    if (!uncommittedBlocks_)
        return;
    for (auto it = sequenceBlocks_.begin(); it != sequenceBlocks_.end();) {
        auto here = it++;
        if (!here->second.committed)
            forgetSequence(here);
    }
    uncommittedBlocks_ = false;
}

double Database::Impl::CurrVal(std::string_view seq) const {
    if (auto b = sequenceBlocks_.find(seq); b != sequenceBlocks_.end() && b->second.given)
        return b->second.last;
    auto it = session.sequenceCurrent.find(std::string(seq));
    if (it == session.sequenceCurrent.end())
        throw rtl::EDatabaseError("ORA-08002: sequence " + std::string(seq) +
                                  ".CURRVAL is not yet defined in this session");
    return it->second;
}

// A read of the engine's schema for one table, its statement prepared once
// per connection (a text translated for the first time asks for several
// tables, and preparing the read costs more than the read); reset when done.
// No statement when the engine refuses it: the read finds no row.
struct Database::Impl::SchemaRead {
    SchemaRead(Impl& c, SchemaReadKind kind, const std::string& table, const std::string& schema)
        : stmt(c.schemaReads_[static_cast<int>(kind)]) {
        if (!stmt) {
            const char* sql = kind == SchemaReadKind::Columns
                                  ? "SELECT name, type FROM pragma_table_info(?1, ?2)"
                                  : "SELECT name FROM pragma_table_info(?1, ?2) ORDER BY cid";
            if (sqlite3_prepare_v3(c.db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
                SQLITE_OK) {
                sqlite3_finalize(stmt);
                stmt = nullptr;
                return;
            }
        }
        sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, schema.c_str(), -1, SQLITE_TRANSIENT);
    }
    ~SchemaRead() {
        if (stmt) {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
    }
    SchemaRead(const SchemaRead&) = delete;
    SchemaRead& operator=(const SchemaRead&) = delete;

    bool Next() const { return stmt && sqlite3_step(stmt) == SQLITE_ROW; }

    sqlite3_stmt*& stmt;
};

const std::map<std::string, DeclaredType>* Database::Impl::Columns(const std::string& table) {
    if (!db)
        return nullptr;
    auto it = tables_.find(table);
    if (it == tables_.end()) {
        std::string schema = "main", name = table;
        const auto dot = table.find('.');
        if (dot != std::string::npos) {
            schema = table.substr(0, dot);
            name = table.substr(dot + 1);
        }
        std::optional<std::map<std::string, DeclaredType>> cols;
        const SchemaRead s(*this, SchemaReadKind::Columns, name, schema);
        while (s.Next()) {
            if (!cols)
                cols.emplace();
            const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 1));
            (*cols)[rtl::UpperCase(n ? n : "")] = FieldTypeFromDeclared(t ? t : "");
        }
        it = tables_.emplace(table, std::move(cols)).first;
    }
    return it->second ? &*it->second : nullptr;
}

std::vector<std::string> Database::Impl::ColumnOrder(const std::string& table) {
    std::vector<std::string> names;
    if (!db)
        return names;
    // "MASTER.NAME": a table of the attached database.
    std::string schema = "main", name = table;
    if (const auto dot = table.find('.'); dot != std::string::npos) {
        schema = table.substr(0, dot);
        name = table.substr(dot + 1);
    }
    const SchemaRead s(*this, SchemaReadKind::Order, name, schema);
    while (s.Next()) {
        const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
        names.push_back(rtl::UpperCase(n ? n : ""));
    }
    return names;
}

void Database::Impl::SchemaChanged() {
    tables_.clear();
    texts_.Clear();
    ++schemaSerial;
}

}  // namespace velta::db
