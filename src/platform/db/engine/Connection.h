#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/RowMemo.h"
#include "platform/db/dialect/Translator.h"
#include "platform/db/engine/RoutineCalls.h"
#include "platform/db/engine/TextCache.h"
#include "platform/db/engine/TextMap.h"

namespace velta::db {

namespace dialect {
class Block;
}

namespace detail {
class StatementCore;
}

namespace engine::pg {
class Session;
}

namespace engine {

class AutonomousStore;
struct StoredWork;

// The result columns of a query as the engine describes them.
struct ResultColumns {
    std::vector<std::string> names;
    std::vector<FieldType> types;  // String where neither declared nor hinted
    std::vector<int> sizes;
    std::vector<int> digits;     // whole digits a numeric column holds; 0 unbounded
    std::vector<bool> declared;  // kind from the declared type (not from a value)
    bool valueKinds = false;     // some column takes its kind from a value
};

// Where the idle engine statements of one engine text wait in a connection,
// kept by what runs that text again and again so that it finds them without
// looking the text up. Valid only for the connection that set it and while
// that connection's lists stand (they go when it closes).
struct IdleLink {
    const void* owner = nullptr;
    std::uint64_t generation = 0;
    std::vector<sqlite3_stmt*>* list = nullptr;
};

// One SQL text as given, translated once.
struct PreparedText {
    std::string sql;
    std::vector<std::string> paramNames;
    dialect::Translation translation;
    std::shared_ptr<const dialect::Block> block;  // for a BEGIN ... END; text
    // Some select item is only a parameter: the kinds bound tell its kind.
    bool parameterColumns = false;
    // Described by the first statement that reads it; shared by the later ones.
    mutable std::shared_ptr<const ResultColumns> columns;
    // Per placeholder, where its parameter stood in the list last bound: a
    // statement run row after row with the same list finds each parameter at
    // once (its name is still checked).
    mutable std::vector<int> slotHints;
    // The idle statements of the translation's engine text.
    mutable IdleLink idle;
};

// The parameter of `params` that placeholder `slot` (number `index` of
// `text`) takes, by name; nullptr when absent.
const Param* SlotParam(const PreparedText& text, std::size_t index, const Params& params);

// Parameter names compared byte for byte in a few word-sized loads (the
// names of a list bound again are the names found there last time).
inline bool SameNameBytes(const std::string& a, const std::string& b) {
    const std::size_t n = a.size();
    if (n != b.size())
        return false;
    const char* x = a.data();
    const char* y = b.data();
    auto load8 = [](const char* p) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        return v;
    };
    auto load4 = [](const char* p) {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    };
    if (n >= 8) {
        // Whole words, and the last word (overlapping the one before).
        for (std::size_t i = 0; i + 8 < n; i += 8)
            if (load8(x + i) != load8(y + i))
                return false;
        return load8(x + n - 8) == load8(y + n - 8);
    }
    if (n >= 4)
        return load4(x) == load4(y) && load4(x + n - 4) == load4(y + n - 4);
    for (std::size_t i = 0; i < n; ++i)
        if (x[i] != y[i])
            return false;
    return true;
}

// The parameter of `params` named as `slot`, by name, nullptr when absent,
// looked for out of line; `hint` becomes where it stands.
const Param* FindSlotParam(const dialect::Slot& slot, int& hint, const Params& params);
// The same, looked for first where `hint` says it stood in the list bound
// last (a statement run row after row with one list finds it at once; its
// name is still checked).
inline const Param* SlotParamAt(const dialect::Slot& slot, int& hint, const Params& params) {
    if (const int at = hint; at >= 0 && at < params.Count()) {
        const Param& there = params.begin()[at];
        if (SameNameBytes(there.name, slot.name))
            return &there;
    }
    return FindSlotParam(slot, hint, params);
}

// A value bound to a placeholder, and its declared kind (Blob binds bytes).
struct SlotValue {
    const rtl::Variant* value = nullptr;  // nullptr: no value given
    FieldType type = FieldType::Unknown;
};
// A reference to a callable, never a copy of it: the callable must outlive
// the call it is given to (as a temporary made for that call does).
template <class Signature>
class CallableRef;

template <class R, class... Args>
class CallableRef<R(Args...)> {
public:
    CallableRef(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor)
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, CallableRef> &&
                                                std::is_invocable_r_v<R, F&, Args...>>>
    CallableRef(F&& callable) noexcept  // NOLINT(google-explicit-constructor)
        : target_(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
          call_(&invoke<std::remove_reference_t<F>>) {}

    explicit operator bool() const noexcept { return call_ != nullptr; }
    R operator()(Args... args) const { return call_(target_, std::forward<Args>(args)...); }

private:
    template <class F>
    static R invoke(void* target, Args... args) {
        return (*static_cast<F*>(target))(std::forward<Args>(args)...);
    }
    void* target_ = nullptr;
    R (*call_)(void*, Args...) = nullptr;
};

// Where Run takes the value of each placeholder: SlotValue(slot, index) for
// slot number `index` of the translation.
using SlotSource = CallableRef<SlotValue(const dialect::Slot&, std::size_t)>;
// Binds every placeholder of the statement.
using SlotBinder = CallableRef<void(sqlite3_stmt*)>;
// Called per row of a query; false stops the reading.
using RowHandler = CallableRef<bool(sqlite3_stmt*)>;

// Binds one value to placeholder `index` of `stmt` for `slot`, with Oracle's
// conversions (empty text is Null; text for a NUMBER or DATE column is
// converted under `nls`) and the slot's length check (ORA-12899; a CHAR
// column's text blank-padded). A text or blob is copied by the engine, or,
// `inPlace`, bound where it is: the value must then stay as it is until the
// statement's run ends.
void BindValue(sqlite3_stmt* stmt, int index, const rtl::Variant& value, FieldType type,
               const dialect::Slot& slot, const NlsSettings& nls, bool inPlace = false);
// Column `i` of the current row as a Variant of its kind.
rtl::Variant ColumnValue(sqlite3_stmt* stmt, int i, FieldType type);
// The bytes of a text or blob value (a number's text); valid until the value
// changes.
std::string_view ValueBytes(sqlite3_value* value);
// True when the database on `db` keeps its texts as UTF-8.
bool KeepsUtf8Texts(sqlite3* db);
// The bytes of a text value read in place (the database's texts are UTF-8):
// the engine's own bytes, not ended by a zero byte; a number's text for a
// number; empty for Null.
inline std::string_view TextInPlace(sqlite3_value* value, int type) {
    if (type != SQLITE_TEXT) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_value_bytes(value)))
                 : std::string_view();
    }
    const auto* p = static_cast<const char*>(sqlite3_value_blob(value));
    return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_value_bytes(value)))
             : std::string_view();
}
// A value as a number, or nothing for Null (text converts as the engine
// converts it).
inline std::optional<double> DoubleOrNull(sqlite3_value* value) {
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_value_double(value);
}
inline std::optional<std::int64_t> Int64OrNull(sqlite3_value* value) {
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_value_int64(value);
}

}  // namespace engine

// The connection behind a Database.
class Database::Impl : public dialect::SchemaInfo {
public:
    Impl(Database& owner, std::string name);
    ~Impl() override;

    Database& owner;
    std::string name;
    rtl::TStringList params;
    sqlite3* db = nullptr;
    bool shared = false;
    // The connection to a PostgreSQL server, when SERVER NAME names one
    // (engine/pg/); `db` is then null.
    std::unique_ptr<engine::pg::Session> server;
    // The server login's password when it is not libpq's own to find
    // (PGPASSWORD, the password file): the one an adopted connection used,
    // for its autonomous connection. Never in a message.
    std::string serverPassword;
    SessionState session;
    // Work waiting for the caller's transaction to commit (AfterCommit).
    std::vector<std::function<void(Database&)>> afterCommit;
    // The server's clock (SYSDATE, SYSTIMESTAMP); empty: the machine's.
    std::function<rtl::TDateTime()> serverClock;
    std::string user;  // the user who logged in through Open, upper case
    // USER of the session: the logged-in user, or for an adopted handle the
    // USER NAME parameter that the host gave.
    std::string SessionUser() const;
    std::vector<DataSetLink*> dataSets;
    CacheStats stats;
    // Moves on at each schema change: statements prepared before are stale.
    unsigned schemaSerial = 0;
    // The database keeps its texts as UTF-8: a text value is read where the
    // engine holds it, without the copy that ends it with a zero byte.
    bool utf8Texts = false;

    void Connect(sqlite3* handle, bool sharedHandle);
    void Disconnect();
    sqlite3* Require() const;  // the handle; raises when not connected

    // The translated text (cached per SQL text).
    std::shared_ptr<const engine::PreparedText> Lookup(std::string_view sql);
    // An engine statement for `engineSql`, idle from the pool or prepared.
    // `link`, when given, finds the pool without a look-up (and is set when
    // it cannot).
    sqlite3_stmt* Acquire(const std::string& engineSql, engine::IdleLink* link = nullptr);
    void Release(const std::string& engineSql, sqlite3_stmt* stmt,
                 engine::IdleLink* link = nullptr);
    sqlite3_stmt* Acquire(const engine::PreparedText& text) {
        return Acquire(text.translation.sql, &text.idle);
    }
    void Release(const engine::PreparedText& text, sqlite3_stmt* stmt) {
        Release(text.translation.sql, stmt, &text.idle);
    }
    // Routines used by `tr` are registered, MASTER is attached when needed.
    void Ready(const dialect::Translation& tr);
    // True while `link` is this connection's and current: its text was made
    // ready and had a statement here, and nothing of that has gone since.
    bool Linked(const engine::IdleLink& link) const {
        return link.owner == this && link.generation == idleGeneration_;
    }
    // Ready, then a statement of the text: both without a look-up once it is
    // linked.
    sqlite3_stmt* ReadyAndAcquire(const engine::PreparedText& text) {
        if (!Linked(text.idle))
            Ready(text.translation);
        return Acquire(text);
    }

    // Runs a translated statement with the values `values` gives (which stay
    // as they are until the run ends: texts are bound in place). Queries call
    // onRow per row until it answers false; RETURNING values go to
    // `returning`. Returns the rows changed.
    // `held`, when given, keeps the engine statement between runs (a
    // Statement executed row after row): it is used when set, prepared into
    // it when not, and left reset there after the run.
    std::int64_t Run(const dialect::Translation& tr, engine::SlotSource values,
                     engine::RowHandler onRow, std::vector<rtl::Variant>* returning,
                     sqlite3_stmt** held = nullptr);
    // The same with every placeholder bound by `bind`; `link` finds the
    // engine statement's pool (see Acquire).
    std::int64_t RunBound(const dialect::Translation& tr, engine::SlotBinder bind,
                          engine::RowHandler onRow, std::vector<rtl::Variant>* returning,
                          sqlite3_stmt** held = nullptr, engine::IdleLink* link = nullptr);
    // Runs a whole text (statement or block) with `params`.
    std::int64_t RunText(const engine::PreparedText& text, db::Params& params,
                         sqlite3_stmt** held = nullptr);

    // Sequences. NEXTVAL takes values in blocks of kSequenceCache per
    // connection, as Oracle's CACHE 20: the sequence row moves to the end of
    // the block at once (so no value is given twice, across connections and
    // restarts alike), and the next values come from memory. A block the
    // engine may still undo (drawn in a transaction not yet committed) is
    // dropped when a rollback, a rollback to a savepoint or a failed statement
    // could have undone its row; its values are left unused, as Oracle loses
    // the cached values of an instance that stops.
    static constexpr int kSequenceCache = 20;
    double NextVal(std::string_view name, bool master);
    double CurrVal(std::string_view name) const;
    void CreateSequence(const std::string& name, double start, double increment);
    void DropSequence(const std::string& name);
    // The engine may have undone what the open transaction wrote since its
    // last commit: forget the sequence blocks drawn in it.
    void ForgetUncommittedSequences();
    // The open transaction committed: its sequence blocks are safe.
    void SequencesCommitted();

    // --- transactions ------------------------------------------------------
    // Who began the engine transaction that is open.
    enum class TxOwner { None, Caller, Block, Autonomous };
    TxOwner txOwner = TxOwner::None;
    // Why the engine ended the open transaction by itself (disk full, I/O
    // error, ...) or a block rolled it back under BlocksKeepTransaction; ""
    // while it is sound.
    std::string txLost;
    int keepTransaction = 0;  // BlocksKeepTransaction scopes alive
    int running = 0;          // statements and blocks under way (routines run inside them)
    // The row a read-only query is producing at the outermost level (see
    // Database::RowSerial): moves on at each outermost step and at every
    // write run from inside one.
    std::uint64_t rowSerial = 0;
    RowMemoStore rowMemos;
    int stepDepth = 0;
    bool outerReadOnly = false;
    // One engine step of `stmt`, kept in the row count above.
    class StepScope {
    public:
        StepScope(Impl& c, sqlite3_stmt* stmt) : c_(c) {
            const bool readOnly = sqlite3_stmt_readonly(stmt) != 0;
            if (c.stepDepth == 0) {
                ++c.rowSerial;
                c.outerReadOnly = readOnly;
            } else if (!readOnly) {
                ++c.rowSerial;  // a write from inside a row: what was read may be stale
            }
            ++c.stepDepth;
        }
        ~StepScope() { --c_.stepDepth; }
        StepScope(const StepScope&) = delete;
        StepScope& operator=(const StepScope&) = delete;

    private:
        Impl& c_;
    };
    // Savepoints opened through the connection, outermost first.
    std::vector<std::string> savepoints;
    int savepointSerial = 0;
    // Autonomous work waiting for the end of the transaction; `stored`: an
    // autonomous statement kept in the store until it has run (none: in
    // memory only).
    struct QueuedWork {
        std::function<void(Database&)> work;
        std::shared_ptr<const engine::StoredWork> stored;
    };
    std::deque<QueuedWork> autonomous;
    bool flushing = false;
    // The store of the autonomous statements (AutonomousStore.h): its path
    // ("" for a database that keeps none: in memory, or the host's handle),
    // opened when first needed.
    std::string storePath;
    std::unique_ptr<engine::AutonomousStore> store;
    // Lock time-out (LOCK TIMEOUT, milliseconds) and NOWAIT in force.
    int lockTimeoutMs = 5000;
    bool noWait = false;
    std::chrono::steady_clock::time_point busySince;

    bool InTransaction() const;
    void Begin(TxOwner by);
    // Commits or rolls back the open transaction (the caller's end).
    void End(bool commit);
    // COMMIT or ROLLBACK run inside a block or a routine: ends the work so far
    // and goes on in a new transaction of the same owner.
    void EndInside(bool commit);
    // Raises ORA-02091 when the transaction this connection began was ended
    // by the engine (or doomed by a block's ROLLBACK under
    // BlocksKeepTransaction).
    void CheckTransaction() {
        if (!txLost.empty() || (txOwner != TxOwner::None && db && sqlite3_get_autocommit(db)))
            raiseLostTransaction();
    }
    // After an engine error: notes that the engine ended our transaction.
    void NoteFailure();
    std::string NewSavepoint();  // opens a savepoint of a unique name
    void Savepoint(const std::string& name);
    void ReleaseSavepoint(const std::string& name);
    void RollbackToSavepoint(const std::string& name);
    // Runs `work` now in a transaction of its own.
    void RunAutonomousNow(const std::function<void(Database&)>& work);
    // An autonomous statement: run now (no transaction open), or written to
    // the store and queued.
    void RunAutonomousStatement(std::shared_ptr<engine::StoredWork> work);
    // Runs what the store keeps of programs that stopped before their
    // statements ran (after a crash); what fails stays in the store.
    void RecoverAutonomous() noexcept;
    // Runs the queued autonomous work when no transaction is open and no
    // statement is under way. Raises the first failure after running all.
    void FlushAutonomous();
    // The same for an error path: failures of the work do not replace the
    // error under way.
    void FlushAutonomousQuietly() noexcept;

    // The engine's write lock till the end of the transaction, waiting for
    // another connection up to the lock time-out (at once with `nowait`);
    // raises ORA-00054 when it cannot be had.
    void TakeWriteLock(bool nowait = false);
    // Plain engine SQL without parameters (internal statements).
    void Exec(const std::string& engineSql);

    const std::map<std::string, DeclaredType>* Columns(const std::string& table) override;
    std::vector<std::string> ColumnOrder(const std::string& table) override;
    void SchemaChanged();

    void Track(detail::StatementCore* core) { live.push_back(core); }
    void Untrack(detail::StatementCore* core) {
        // The latest statements go first, as a rule.
        for (auto it = live.rbegin(); it != live.rend(); ++it) {
            if (*it == core) {
                *it = live.back();
                live.pop_back();
                return;
            }
        }
    }

private:
    // CheckTransaction's finding: notes an end the engine made and raises
    // ORA-02091 when the transaction is lost.
    void raiseLostTransaction();
    // TakeWriteLock in a transaction that wrote temporary tables: the lock
    // taken where it stands. False when it must begin again to wait for it.
    bool lockInPlace(bool nowait);
    // The work that runs a stored statement once: the database keeps its
    // mark in the same transaction, so that a run the store did not hear of
    // (a crash in between) is not run again.
    std::function<void(Database&)> storedRunner(std::shared_ptr<const engine::StoredWork> work);
    // After its transaction: out of the store, its mark no longer needed.
    // Statements that ran leave the store, and their marks go (one
    // transaction each side).
    void forgetStored(const std::vector<std::shared_ptr<const engine::StoredWork>>& works);
    engine::AutonomousStore& openStore();
    void registerRoutine(const std::string& qualified);
    void registerTableFunction(const std::string& qualified);
    // Per-connection rows of the global temporary tables.
    void createTemporaryShadows();
    void registerTemporaryTable(const std::string& table, const std::string& definition);
    void attachMaster();

    template <typename T>
    using TextMap = engine::TextMap<T>;
    // The translated texts, the least recently used giving way past 4 000.
    static constexpr std::size_t kMaxCachedTexts = 4000;
    engine::TextCache<std::shared_ptr<engine::PreparedText>> texts_{kMaxCachedTexts};
    // Idle engine statements per engine text. A list, once made, stays until
    // the connection closes (links point to it); a text the engine refuses
    // gets none.
    TextMap<std::vector<sqlite3_stmt*>> idle_;
    // Moves on whenever the lists go: links set before are stale.
    std::uint64_t idleGeneration_ = 0;
    // The list of `engineSql` (through `link` when it is current, setting it
    // otherwise); null when the text has none.
    std::vector<sqlite3_stmt*>* idleList(const std::string& engineSql, engine::IdleLink* link);
    // The statement given out last and the idle list it goes back to, so that
    // giving it back (most often right after its run) looks its text up no
    // more; forgotten once given back and whenever the lists are emptied.
    sqlite3_stmt* lastAcquired_ = nullptr;
    std::vector<sqlite3_stmt*>* lastAcquiredIdle_ = nullptr;
    // A transaction statement run again and again: its text made once, its
    // engine statements found through its link.
    struct KeptExec {
        std::string sql;
        engine::IdleLink idle;
    };
    KeptExec begin_{"BEGIN", {}};
    KeptExec commit_{"COMMIT", {}};
    KeptExec rollback_{"ROLLBACK", {}};
    // The statements of a savepoint name whose texts are kept prepared (the
    // one every nested block opens), made when the name is first used.
    struct SavepointTexts {
        std::string name;
        KeptExec save, release, rollbackTo;
    };
    std::vector<SavepointTexts> savepointTexts_;
    // The kept texts of savepoint `name`; null when its texts are not kept.
    SavepointTexts* savepointTexts(const std::string& name);
    // Runs a kept transaction statement (`link` finds its pool).
    void execPooled(const std::string& engineSql, engine::IdleLink* link);
    void exec(KeptExec& kept) {
        ++rowSerial;
        execPooled(kept.sql, &kept.idle);
    }
    // Sequence values drawn and not yet given, per sequence (upper-case
    // qualified name); `last` is the value given last (CURRVAL), kept in the
    // session when the block goes.
    struct SequenceBlock {
        double next = 0;
        double increment = 1;
        double last = 0;
        int left = 0;
        bool given = false;      // a value of the block was given
        bool committed = false;  // the block's row reached the file
    };
    TextMap<SequenceBlock> sequenceBlocks_;
    bool uncommittedBlocks_ = false;
    void forgetSequence(TextMap<SequenceBlock>::iterator block);
    std::vector<detail::StatementCore*> live;  // statements of this connection alive
    std::unordered_map<std::string, std::optional<std::map<std::string, DeclaredType>>> tables_;
    std::set<std::string> routines_;
    std::set<std::string> tableFunctions_;
    std::vector<std::unique_ptr<engine::RoutineDispatch>> links_;
    bool masterAttached_ = false;
    // The reads of a table's columns (Columns, ColumnOrder), prepared when
    // first needed.
    enum class SchemaReadKind { Columns, Order };
    struct SchemaRead;
    sqlite3_stmt* schemaReads_[2] = {nullptr, nullptr};

    int dqs_[2] = {1, 1};  // the handle's double-quoted-string settings before Connect
    int lengthLimit_ = 0;  // and its length limit
};

}  // namespace velta::db
