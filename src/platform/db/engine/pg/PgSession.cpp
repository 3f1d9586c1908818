#include "platform/db/engine/pg/PgSession.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>

#include "platform/db/dialect/Block.h"
#include "platform/db/engine/Connection.h"
#include "platform/db/engine/pg/PgBlock.h"
#include "platform/db/engine/pg/PgCalls.h"
#include "platform/db/engine/pg/PgMaster.h"
#include "platform/db/engine/pg/PgValues.h"
#include "platform/rtl/ClockOverride.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace velta::db::engine::pg {

using dialect::StatementKind;

namespace {

constexpr const char* kStatementSavepoint = "VELTA_STATEMENT";
// Inside a transaction, the savepoint after its latest write: a read that
// fails goes back to it (reads change nothing the transaction keeps), so a
// read needs no savepoint of its own.
constexpr const char* kReadsSavepoint = "VELTA_READS";
// Texts kept translated, and statements kept prepared on the server, at most
// (a program that builds its texts with values in them would grow them
// without end); past it they are dropped and made again when used.
constexpr std::size_t kMaxKept = 4000;

constexpr const char* kTemporaryMark = "VELTA GLOBAL TEMPORARY ";

// The server's name of an engine name: VELTA_VEN__PEDIDO is VELTA_VEN.PEDIDO,
// an unqualified name is in the public schema.
std::string qualifiedName(const std::string& engineName) {
    const std::size_t cut = engineName.find("__");
    return cut == std::string::npos ? "PUBLIC." + engineName
                                    : engineName.substr(0, cut) + "." + engineName.substr(cut + 2);
}

// A column's kind by the server's description of its type.
DeclaredType declaredOf(const std::string& type, const std::string& domain, int length) {
    DeclaredType d;
    if (type == "character varying" || type == "character") {
        d.type = FieldType::String;
        d.size = length;
        d.fixed = type == "character";
    } else if (type == "numeric" || type == "integer" || type == "bigint" || type == "smallint" ||
               type == "double precision" || type == "real") {
        d.type = FieldType::Float;
    } else if (type.rfind("timestamp", 0) == 0 || type == "date" || domain == "date") {
        d.type = FieldType::DateTime;
    } else if (type == "text") {
        d.type = FieldType::Memo;
    } else if (type == "bytea") {
        d.type = FieldType::Blob;
    } else if (type == "boolean") {
        d.type = FieldType::Boolean;
    }
    return d;
}

}  // namespace

Session::Session(Database::Impl& owner, Settings settings)
    : owner_(owner), settings_(std::move(settings)), conn_(settings_.conninfo, settings_.password) {
    start();
}

namespace {

// The settings a session gives its connection (start), which an adopted
// connection gets back when the session ends.
constexpr const char* kSessionSettings[] = {
    "search_path",       "DateStyle",      "extra_float_digits",     "lock_timeout",
    "velta.user",        "velta.clock",    "orafce.nls_date_format", "orafce.timezone",
    "velta.nls_numeric", "velta.timezone", "plan_cache_mode"};

}  // namespace

Session::Session(Database::Impl& owner, Settings settings, PGconn* adopted)
    : owner_(owner), settings_(std::move(settings)), conn_(adopted) {
    if (conn_.InTransaction())
        throw rtl::EDatabaseError(
            "ORA-01453: the host's connection is inside a transaction: it is handed over "
            "between transactions (commit or roll back first)");
    // The same address and login, for the autonomous connection.
    settings_.conninfo = Connection::AddressOf(adopted, &settings_.password);
    std::string names;
    for (const char* name : kSessionSettings)
        names += std::string(names.empty() ? "" : ", ") + "current_setting('" + name + "', true)";
    const Result before = conn_.Exec("SELECT " + names);
    for (std::size_t i = 0; i < std::size(kSessionSettings); ++i)
        hostSettings_.emplace_back(kSessionSettings[i],
                                   std::string(before.Text(0, static_cast<int>(i))));
    try {
        start();
    } catch (...) {
        giveBack();
        throw;
    }
}

void Session::giveBack() noexcept {
    try {
        if (conn_.InTransaction())
            conn_.Rollback();
        if (forgetPending_)
            conn_.Exec(kForgetCalls);
        for (const auto& [text, list] : prepared_) {
            for (const Prepared& p : list)
                conn_.Exec("DEALLOCATE " + p.name);
        }
        prepared_.clear();
        conn_.DropCommands();
        for (const auto& [name, value] : hostSettings_)
            conn_.Run("SELECT set_config($1, $2, false)",
                      {BoundValue{name, 0, false}, BoundValue{value, 0, false}});
    } catch (...) {
        // a connection lost on the way: the host finds it so
    }
}

void Session::start() {
    // Oracle's functions (orafce) before the server's own of the same name;
    // SYSDATE in the server's time zone; dates and numbers in the forms the
    // connection reads; the session's user for USER and the workstation's
    // offset from UTC for SESSIONTIMEZONE; waits for locks up to the lock
    // time-out. A statement run again is planned once, without its values,
    // as Oracle shares one plan between the runs of a text (the server would
    // plan each of its first five runs with their values, then once more
    // without).
    // The stand-ins of the database functions (PgCalls.h) are installed
    // into a database that lacks them, when the login may.
    Result setup = conn_.Exec(
        "SELECT EXISTS (SELECT 1 FROM pg_extension WHERE extname = 'orafce'), "
        "obj_description(to_regprocedure('public.velta_call_check()'), 'pg_proc')");
    if (setup.Text(0, 0) != "t")
        conn_.Exec("CREATE EXTENSION IF NOT EXISTS orafce");
    if (setup.Text(0, 1) != CallStandInsMark()) {
        try {
            InstallCallStandIns(conn_);
        } catch (const rtl::EDatabaseError& e) {
            if (e.Message().find("permission denied") == std::string::npos)
                throw;  // else: a statement calling a function fails naming the stand-in
        }
    }
    conn_.Exec(
        "SET search_path = public, oracle, pg_catalog; SET datestyle = 'ISO, YMD'; "
        "SET extra_float_digits = 3; SET orafce.nls_date_format = 'DD/MM/YYYY'; "
        "SET plan_cache_mode = force_generic_plan; " +
        std::string(kCallTable));
    conn_.Run(
        "SELECT set_config('velta.user', $1, false), set_config('lock_timeout', $2, false), "
        "set_config('orafce.timezone', current_setting('TimeZone'), false), "
        "set_config('velta.timezone', $3, false)",
        {BoundValue{settings_.user, 0, false},
         BoundValue{std::to_string(settings_.lockTimeoutMs) + "ms", 0, false},
         BoundValue{rtl::UtcOffsetText(), 0, false}});
    // The global temporary tables of the database: a copy of each for this
    // connection.
    Result marked = conn_.Run(
        "SELECT upper(n.nspname), upper(c.relname), d.description FROM pg_description d JOIN "
        "pg_class c ON c.oid = d.objoid AND d.classoid = 'pg_class'::regclass AND d.objsubid = 0 "
        "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE d.description LIKE $1",
        {BoundValue{std::string(kTemporaryMark) + "%", 0, false}});
    for (int row = 0; row < marked.Rows(); ++row) {
        const std::string schema(marked.Text(row, 0));
        const std::string table(marked.Text(row, 1));
        shadow(schema == "PUBLIC" ? table : schema + "__" + table,
               marked.Text(row, 2).find("DELETE") != std::string_view::npos, true);
    }
}

void Session::shadow(const std::string& engineName, bool deleteRows, bool keepRows) {
    temporary_[engineName] = deleteRows;
    // A copy whose rows go at every commit is made when a statement first
    // names it: the server empties every such copy at each commit of a
    // transaction that touched a temporary table, and most connections
    // never use one.
    if (deleteRows) {
        if (!keepRows)
            conn_.Exec("DROP TABLE IF EXISTS PG_TEMP." + engineName);
        unmade_.insert(engineName);
        return;
    }
    // An adopted connection keeps the rows its host wrote in its own copy
    // (the connection hand-off rows among them).
    conn_.Exec((keepRows
                    ? std::string("CREATE TEMPORARY TABLE IF NOT EXISTS ")
                    : "DROP TABLE IF EXISTS PG_TEMP." + engineName + "; CREATE TEMPORARY TABLE ") +
               copyDefinition(engineName, false));
}

std::string Session::copyDefinition(const std::string& engineName, bool deleteRows) const {
    return engineName + " (LIKE " + qualifiedName(engineName) +
           " INCLUDING DEFAULTS INCLUDING CONSTRAINTS INCLUDING INDEXES) ON COMMIT " +
           (deleteRows ? "DELETE" : "PRESERVE") + " ROWS";
}

void Session::makeCopies(const dialect::Translation& tr) {
    if (unmade_.empty())
        return;
    for (const std::string& table : tr.temporaryCopies) {
        if (!unmade_.count(table))
            continue;
        // Inside a transaction the copy is made with it: a rollback (of it
        // or of a frame around it) may undo the copy, which is then made
        // again when next named.
        conn_.Exec("CREATE TEMPORARY TABLE IF NOT EXISTS " + copyDefinition(table, true));
        unmade_.erase(table);
        if (inTransaction_)
            madeInside_.push_back(table);
    }
}

bool Session::IsTemporary(const std::string& table) {
    return temporary_.count(table) > 0;
}

void Session::ensureSchemas(const dialect::Translation& tr) {
    if (tr.sql.rfind("CREATE", 0) != 0 && tr.sql.rfind("DO", 0) != 0)
        return;
    for (const std::string& schema : tr.serverSchemas) {
        if (std::find(schemas_.begin(), schemas_.end(), schema) != schemas_.end())
            continue;
        conn_.Exec("CREATE SCHEMA IF NOT EXISTS " + schema);
        schemas_.push_back(schema);
    }
}

void Session::temporaryTables(const dialect::Translation& tr) {
    if (!tr.temporaryTable.empty()) {
        conn_.Exec("COMMENT ON TABLE " + qualifiedName(tr.temporaryTable) + " IS '" +
                   kTemporaryMark + tr.temporaryDefinition + "'");
        shadow(tr.temporaryTable, tr.temporaryDefinition == "DELETE");
        return;
    }
    if (tr.sql.rfind("ALTER", 0) != 0)
        return;
    for (const auto& [table, deleteRows] : temporary_) {
        const std::string name = qualifiedName(table);
        const auto at = tr.sql.find(name);
        if (at != std::string::npos && tr.sql.compare(at + name.size(), 1, " ") == 0)
            shadow(table, deleteRows);
    }
}

Session::~Session() {
    autonomous_.reset();
    if (conn_.Adopted())
        giveBack();
}

Database& Session::Owner() {
    return owner_.owner;
}

const NlsSettings& Session::Nls() const {
    return owner_.session.nls;
}

void Session::CreateDatabase(const std::string& conninfo, const std::string& password,
                             const std::string& source) {
    const std::string name = Connection::DatabaseOf(conninfo);
    if (name.empty())
        throw rtl::EDatabaseError("ORA-01501: cannot create a database: the address '" + conninfo +
                                  "' names none (dbname)");
    Connection maintenance(conninfo, password, name == "postgres" ? "template1" : "postgres");
    std::string sql = "CREATE DATABASE " + maintenance.QuoteName(name);
    if (!source.empty())
        sql += " TEMPLATE " + maintenance.QuoteName(source);
    try {
        maintenance.Exec(sql);
    } catch (const rtl::EDatabaseError& e) {
        throw rtl::EDatabaseError("ORA-01501: cannot create the database '" + name + "' (" +
                                  e.Message() + ")");
    }
}

std::shared_ptr<const PreparedText> Session::Lookup(std::string_view sql) {
    if (const auto* kept = texts_.Find(sql)) {
        ++owner_.stats.hits;
        return *kept;
    }
    const std::string key(sql);
    auto text = std::make_shared<PreparedText>();
    text->sql = key;
    text->paramNames = ParseParamNames(sql);
    text->translation = dialect::Translate(sql, this, dialect::Target::Postgres);
    // The first text to reach a schema of the master: again, with its
    // tables' columns known.
    if (text->translation.usesMaster && !owner_.params.Values("MASTER DATABASE").empty() &&
        master(text->translation))
        text->translation = dialect::Translate(sql, this, dialect::Target::Postgres);
    ++owner_.stats.translations;
    if (text->translation.kind == StatementKind::Block)
        text->block =
            dialect::ParseBlock(text->translation.blockTokens, this, dialect::Target::Postgres);
    texts_.Put(key, text);
    return text;
}

std::vector<BoundValue> Session::values(const PreparedText& text, const Params& params) const {
    const auto& slots = text.translation.slots;
    std::vector<BoundValue> bound;
    bound.reserve(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Param* p = SlotParam(text, i, params);
        if (!p || !p->bound)
            throw rtl::EDatabaseError("No value for parameter '" + slots[i].name + "'");
        bound.push_back(ToServer(p->value, p->dataType, slots[i], owner_.session.nls));
    }
    return bound;
}

namespace {

// The key of a prepared statement: each value's type, and for a value of
// no type the kind it would take (the statement is prepared again with it
// when the server cannot tell the type from the text).
std::vector<unsigned> typesOf(const std::vector<BoundValue>& bound) {
    std::vector<unsigned> types;
    types.reserve(bound.size());
    for (const BoundValue& b : bound)
        types.push_back(b.type ? b.type : b.hint << 16);
    return types;
}

// The server could not settle the type of a parameter from the text alone
// (`:A + :B`, a parameter inside CONCAT, TRUNC(:A)), or took two types for
// one parameter from two places (`COL = :A AND :A = 1`).
bool undeterminedType(const std::string& message) {
    return message.find("could not determine data type of parameter") != std::string::npos ||
           message.find("inconsistent types deduced for parameter") != std::string::npos ||
           message.find("unknown") != std::string::npos;
}

// A type given to a parameter that its place does not take (a Null
// guessed a number where the text compares it with a date).
bool illTyped(const std::string& message) {
    return message.find("operator does not exist") != std::string::npos ||
           (message.find("function ") != std::string::npos &&
            message.find("does not exist") != std::string::npos) ||
           message.find("cannot be matched") != std::string::npos ||
           message.find("but expression is of type") != std::string::npos;
}

// The kinds tried, in turn, for Null values when the server still cannot
// settle the text, or refuses the kinds guessed: any kind gives the same
// Null.
constexpr unsigned kNullKinds[] = {oid::kTimestamp, oid::kNumeric, oid::kText};

}  // namespace

const std::string* Session::findPrepared(const dialect::Translation& tr,
                                         const std::vector<BoundValue>& bound) const {
    const auto it = prepared_.find(tr.sql);
    if (it == prepared_.end())
        return nullptr;
    const std::vector<unsigned> types = typesOf(bound);
    for (const Prepared& p : it->second) {
        if (p.types == types)
            return &p.name;
    }
    // One whose placeholders the server settled serves values of any kind.
    for (const Prepared& p : it->second) {
        if (!p.anyKind || p.given.size() != bound.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; same && i < bound.size(); ++i)
            same = p.given[i] == bound[i].type;
        if (same)
            return &p.name;
    }
    return nullptr;
}

bool Session::master(const dialect::Translation& tr) {
    const std::string address = owner_.params.Values("MASTER DATABASE");
    if (address.empty())
        throw rtl::EDatabaseError(
            "ORA-02019: connection description for remote database not found (@MASTER needs the "
            "parameter MASTER DATABASE)");
    if (address != masterAddress_) {
        masterAddress_ = address;
        masterSchemas_.clear();
        masterLinked_ = false;
    }
    std::vector<std::string> missing;
    for (const std::string& schema : tr.masterSchemas) {
        if (std::find(masterSchemas_.begin(), masterSchemas_.end(), schema) == masterSchemas_.end())
            missing.push_back(schema);
    }
    if (masterLinked_ && missing.empty())
        return false;
    // On a connection of its own, committed at once whatever this one's
    // transaction does.
    Connection setup(settings_.conninfo, settings_.password);
    EnsureMasterLink(setup, address, missing);
    masterLinked_ = true;
    masterSchemas_.insert(masterSchemas_.end(), missing.begin(), missing.end());
    for (auto it = tables_.begin(); it != tables_.end();)
        it = it->first.rfind("MASTER_", 0) == 0 ? tables_.erase(it) : std::next(it);
    return true;
}

const std::string& Session::prepared(const dialect::Translation& tr,
                                     const std::vector<BoundValue>& bound) {
    if (const std::string* known = findPrepared(tr, bound))
        return *known;
    // A statement of a block reaches the master here first.
    if (tr.usesMaster)
        master(tr);
    if (prepared_.size() >= kMaxKept) {
        conn_.DeallocateAll();
        prepared_.clear();
        described_.clear();
    }
    std::vector<unsigned> types = typesOf(bound);
    auto& list = prepared_[tr.sql];
    const std::string name = "velta_" + std::to_string(++statementSerial_);
    std::vector<unsigned> given;
    given.reserve(bound.size());
    for (const BoundValue& b : bound)
        given.push_back(b.type);
    const std::vector<unsigned> asked = given;
    bool retried = false;
    std::size_t nullKind = 0;
    bool hinted = false;
    auto isNull = [&](std::size_t i) { return !bound[i].text && !bound[i].type; };
    for (;;) {
        try {
            conn_.Prepare(name, tr.sql, given);
            break;
        } catch (const rtl::EDatabaseError& e) {
            const std::string& m = e.Message();
            const bool undetermined = undeterminedType(m);
            if (!undetermined && !illTyped(m))
                throw;
            bool changed = false;
            // First the kinds of the values, and for Nulls the kinds their
            // places give (the column they are compared with or stored
            // into).
            for (std::size_t i = 0; !hinted && i < bound.size(); ++i) {
                if (!given[i] && bound[i].hint) {
                    given[i] = bound[i].hint;
                    changed = true;
                }
            }
            hinted = true;
            // A parameter the server names whose value has no kind: a text.
            if (const auto at = m.find("parameter $"); !changed && at != std::string::npos) {
                const std::size_t n = std::strtoul(m.c_str() + at + 11, nullptr, 10);
                if (n >= 1 && n <= given.size() && !given[n - 1]) {
                    given[n - 1] = oid::kText;
                    changed = true;
                }
            }
            // Else the Nulls take each kind in turn: those of no guess of
            // their own first, then every one.
            while (!changed && nullKind < 2 * std::size(kNullKinds)) {
                const bool every = nullKind >= std::size(kNullKinds);
                const unsigned kind = kNullKinds[nullKind % std::size(kNullKinds)];
                for (std::size_t i = 0; i < bound.size(); ++i) {
                    if (isNull(i) && (every || !bound[i].hint) && given[i] != kind) {
                        given[i] = kind;
                        changed = true;
                    }
                }
                ++nullKind;
            }
            if (!changed)
                throw;
            retried = true;
            if (inTransaction_)  // under the statement's savepoint (atomically)
                conn_.Exec(std::string("ROLLBACK TO SAVEPOINT ") + kStatementSavepoint);
        }
    }
    // A number whose type the server took from the text as an integer (`:A *
    // 2`) is Oracle's NUMBER: it keeps its fractions.
    bool numbers = false;
    for (std::size_t i = 0; i < bound.size(); ++i)
        numbers = numbers || (!given[i] && bound[i].hint == oid::kNumeric);
    if (numbers) {
        const std::vector<unsigned> taken = conn_.ParamTypes(name);
        bool integral = false;
        for (std::size_t i = 0; i < bound.size() && i < taken.size(); ++i) {
            if (!given[i] && bound[i].hint == oid::kNumeric &&
                (taken[i] == oid::kInt2 || taken[i] == oid::kInt4 || taken[i] == oid::kInt8)) {
                given[i] = oid::kNumeric;
                integral = true;
            }
        }
        if (integral) {
            retried = true;
            conn_.Exec("DEALLOCATE " + name);
            conn_.Prepare(name, tr.sql, given);
        }
    }
    ++owner_.stats.prepares;
    // Settled by the server alone: Describe tells whether it serves any kind.
    list.push_back(
        Prepared{name, std::move(types), retried ? std::vector<unsigned>{} : asked, false});
    return list.back().name;
}

void Session::checkTransaction() const {
    if (!txLost_.empty())
        throw rtl::EDatabaseError("ORA-02091: transaction rolled back (" + txLost_ +
                                  "); its changes are lost: roll back and start again");
}

namespace {

// Rounds of a statement whose database functions ask for values that
// depend on other functions' values, at most.
constexpr int kCallRounds = 8;

// A statement that writes and may call a database function on the server
// (itself or through a view it reads): it checks that no value was missing
// before it ends.
bool checksCalls(const dialect::Translation& tr) {
    if (tr.kind != StatementKind::Dml)
        return false;
    if (!tr.routines.empty())
        return true;
    const std::string& t = tr.sql;
    for (std::size_t at = t.find_first_of("Ss"); at != std::string::npos;
         at = t.find_first_of("Ss", at + 1)) {
        if (t.size() - at >= 6 && rtl::SameText(std::string_view(t).substr(at, 6), "SELECT"))
            return true;
    }
    return false;
}

}  // namespace

void Session::settings() {
    // SYSDATE of the connection's clock (SetServerClock), when it has one,
    // or of the program's fixed clock (rtl::SetClockOverride), as on the
    // file; and the session's decimal and group separators.
    std::string now;
    if (owner_.serverClock)
        now = TimestampText(owner_.serverClock());
    else if (rtl::HasClockOverride())
        now = TimestampText(rtl::Now());
    const NlsSettings& nls = owner_.session.nls;
    std::string separators{nls.decimalSeparator, nls.groupSeparator};
    if (settingsKnown_ && now == clockSent_ && separators == nlsSent_)
        return;
    conn_.Run(
        "SELECT set_config('velta.clock', $1, false), set_config('velta.nls_numeric', $2, false)",
        {BoundValue{now, 0, false}, BoundValue{separators, 0, false}});
    clockSent_ = std::move(now);
    nlsSent_ = std::move(separators);
    settingsKnown_ = true;
    settingsInside_ = settingsInside_ || inTransaction_;
}

void Session::settingsMayBeUndone() {
    if (settingsInside_)
        settingsKnown_ = false;
    // So may the copies of temporary tables made inside the transaction.
    unmade_.insert(madeInside_.begin(), madeInside_.end());
    madeInside_.clear();
    // A drop of the values given may be undone with the rest.
    forgetPending_ = true;
}

bool Session::runUnnamed(const dialect::Translation& tr, const std::vector<BoundValue>& bound) {
    if (!bound.empty() || findPrepared(tr, bound))
        return false;
    if (metOnce_.size() >= kMaxKept)
        metOnce_.clear();
    return metOnce_.insert(tr.sql).second;
}

Result Session::runOnce(const dialect::Translation& tr, const std::vector<BoundValue>& bound) {
    settings();
    const bool check = checksCalls(tr);
    // A text without values met for the first time (one built with its
    // values in it, most likely run once) is parsed for this run only;
    // met again, it is prepared.
    const bool unnamed = runUnnamed(tr, bound);
    if (unnamed && tr.usesMaster) {
        leaveReads();  // the link made is kept by a later read's failure
        master(tr);
    }
    // The frames, made once.
    static const std::string kNone;
    static const std::vector<std::string> kBegin{"BEGIN"},
        kCheckAndCommit{"SELECT public.velta_call_check()", "COMMIT"};
    static const std::string kSavepoint = std::string("SAVEPOINT ") + kStatementSavepoint;
    static const std::string kRelease = std::string("RELEASE SAVEPOINT ") + kStatementSavepoint;
    static const std::vector<std::string> kUnder{kSavepoint}, kReleased{kRelease},
        kUnderChecked{kSavepoint, "SELECT set_config('velta.call_missed', '', true)"},
        kCheckAndRelease{"SELECT public.velta_call_check()", kRelease};
    static const std::string kUndo =
        std::string("ROLLBACK TO SAVEPOINT ") + kStatementSavepoint + "; " + kRelease;
    static const std::vector<std::string> kNothing;
    std::vector<std::string> built;
    // The values computed for an earlier run go with this one.
    const std::optional<Connection::Lead> calls = callsToGive();
    const Connection::Lead* lead = calls ? &*calls : nullptr;
    Result r;
    if (!inTransaction_) {
        if (!check && !forgetPending_ && !lead)
            return unnamed ? conn_.Run(tr.sql, bound)
                           : conn_.RunPrepared(prepared(tr, bound), bound, tr.sql);
        const std::string& name = unnamed ? kNone : prepared(tr, bound);
        if (!check)
            r = conn_.RunFramed(forgetting(kNothing, built), name, bound, kNothing, tr.sql, "",
                                lead);
        else
            r = conn_.RunFramed(forgetting(kBegin, built), name, bound, kCheckAndCommit, tr.sql,
                                "ROLLBACK", lead);
        forgetPending_ = false;
        callsToSend_ = false;
        return r;
    }
    checkTransaction();
    const bool read = !check && tr.kind == StatementKind::Query && !tr.takesWriteLock;
    const std::string* name = unnamed ? &kNone : findPrepared(tr, bound);
    if (!name) {
        // A text new to the server is prepared under a savepoint of its own:
        // one it refuses must not end the transaction.
        atomically([&] {
            prepared(tr, bound);
            return Result();
        });
        name = findPrepared(tr, bound);
    }
    static const std::string kReadsUnder = std::string("SAVEPOINT ") + kReadsSavepoint;
    static const std::string kReadsDone = std::string("RELEASE SAVEPOINT ") + kReadsSavepoint;
    static const std::vector<std::string> kUnderReads{kReadsUnder},
        kAfterReadsUnder{kReadsDone, kSavepoint},
        kAfterReadsUnderChecked{kReadsDone, kSavepoint,
                                "SELECT set_config('velta.call_missed', '', true)"};
    static const std::string kUndoReads = std::string("ROLLBACK TO SAVEPOINT ") + kReadsSavepoint;
    if (read) {
        // The first read after a write takes the savepoint the reads after
        // it go back to.
        const bool first = !readsFrame_;
        readsFrame_ = true;
        try {
            r = conn_.RunFramed(forgetting(first ? kUnderReads : kNothing, built), *name, bound,
                                kNothing, tr.sql, kUndoReads, lead);
        } catch (...) {
            settingsMayBeUndone();  // what the connection gave the server since is undone
            throw;
        }
    } else {
        // A write is kept by a later read's failure: the reads' savepoint
        // ends before it.
        const bool after = readsFrame_;
        readsFrame_ = false;
        if (!check)
            r = conn_.RunFramed(forgetting(after ? kAfterReadsUnder : kUnder, built), *name, bound,
                                kReleased, tr.sql, kUndo, lead);
        else
            r = conn_.RunFramed(forgetting(after ? kAfterReadsUnderChecked : kUnderChecked, built),
                                *name, bound, kCheckAndRelease, tr.sql, kUndo, lead);
    }
    forgetPending_ = false;
    callsToSend_ = false;
    return r;
}

void Session::leaveReads() {
    if (!readsFrame_)
        return;
    conn_.Release(kReadsSavepoint);  // sent with the next command
    readsFrame_ = false;
}

Result Session::runStatement(const dialect::Translation& tr, const std::vector<BoundValue>& bound) {
    makeCopies(tr);
    // The values the server asks for are computed in the client and the
    // statement runs again (PgCalls.h); they hold until the outermost
    // statement ends.
    struct Outermost {
        Session& s;
        bool outer;
        ~Outermost() {
            if (outer) {
                try {
                    s.forgetCalls();
                } catch (...) {
                    // the connection is gone: the statement's outcome tells it
                }
            }
        }
    } outermost{*this, callDepth_ == 0};
    if (std::optional<Result> answered = answerInClient(tr, bound))
        return std::move(*answered);
    for (int round = 0;; ++round) {
        conn_.TakeCalls();
        Result r;
        try {
            r = runOnce(tr, bound);
        } catch (const rtl::EDatabaseError&) {
            if (!conn_.AskedForCalls() || round == kCallRounds)
                throw;  // a failure of its own
        }
        if (!conn_.AskedForCalls())
            return r;
        if (round == kCallRounds)
            throw rtl::EDatabaseError(
                "ORA-06503: the database functions called by the statement still lack values "
                "after " +
                std::to_string(kCallRounds) + " rounds: " + tr.sql);
        ++callDepth_;
        struct Depth {
            int& depth;
            ~Depth() { --depth; }
        } depth{callDepth_};
        settleCalls(conn_.TakeCalls());
    }
}

Result Session::lockUnderSavepoint(const std::string& lock) {
    // The savepoint, the lock and the release go in one trip; a lock the
    // server refuses is undone alone and the transaction goes on.
    const std::string savepoint = kStatementSavepoint;
    try {
        return conn_.Exec("SAVEPOINT " + savepoint + "; " + lock + "; RELEASE SAVEPOINT " +
                          savepoint);
    } catch (...) {
        try {
            conn_.Exec("ROLLBACK TO SAVEPOINT " + savepoint + "; RELEASE SAVEPOINT " + savepoint);
        } catch (...) {
            // the connection is gone: the error under way tells it
        }
        throw;
    }
}

Result Session::atomically(const std::function<Result()>& run) {
    if (!inTransaction_)
        return run();
    // The savepoint goes with the first command of `run`, its release with
    // the next command sent after.
    conn_.Savepoint(kStatementSavepoint);
    try {
        Result r = run();
        conn_.Release(kStatementSavepoint);
        return r;
    } catch (...) {
        try {
            conn_.RollbackTo(kStatementSavepoint, true);
        } catch (...) {
            // the connection is gone: the error under way tells it
        }
        throw;
    }
}

void Session::schemaChanged() {
    tables_.clear();
    described_.clear();
    texts_.Clear();  // a name may now be a temporary table's
    // Plans of the statements prepared so far may read the old tables.
    if (!prepared_.empty()) {
        conn_.DeallocateAll();
        prepared_.clear();
    }
    ++owner_.schemaSerial;
}

std::int64_t Session::Execute(const PreparedText& text, Params& params) {
    const auto& tr = text.translation;
    switch (tr.kind) {
        case StatementKind::NoOp:
        case StatementKind::SetRole:
            return 0;
        case StatementKind::Commit:
        case StatementKind::Rollback:
            if (InBlock())
                EndInside(tr.kind == StatementKind::Commit);
            else if (inTransaction_ && tr.kind == StatementKind::Commit)
                Commit();
            else if (inTransaction_)
                Rollback();
            return 0;
        case StatementKind::Block: {
            BlockOnServer engine(*this);
            return dialect::RunBlock(*text.block, engine, params);
        }
        default:
            break;
    }
    Result r = Run(tr, values(text, params));
    if (!tr.returningInto.empty()) {
        if (r.Rows() == 0)
            throw rtl::EDatabaseError("ORA-01403: no data found");
        for (std::size_t k = 0; k < tr.returningInto.size() && static_cast<int>(k) < r.Columns();
             ++k) {
            Param& target = params.CreateParam(tr.returningInto[k].name);
            const int column = static_cast<int>(k);
            target.value = r.IsNull(0, column) ? rtl::Variant::Null()
                                               : FromServer(r.Text(0, column), r.Type(column),
                                                            KindOf(r.Type(column)));
            target.bound = true;
        }
    }
    return tr.kind == StatementKind::Dml ? r.Affected() : 0;
}

Result Session::Run(const dialect::Translation& tr, const std::vector<BoundValue>& bound) {
    switch (tr.kind) {
        case StatementKind::NoOp:
        case StatementKind::SetRole:
            return Result();
        case StatementKind::Commit:
        case StatementKind::Rollback:
        case StatementKind::Block:
            throw rtl::EDatabaseError("A block or a transaction's end runs through its text");
        case StatementKind::LockTable:
            if (!inTransaction_) {
                // The server locks inside a transaction only: taken and let go.
                Begin();
                try {
                    conn_.Exec(tr.sql);
                } catch (...) {
                    Rollback();
                    throw;
                }
                Commit();
                return Result();
            }
            checkTransaction();
            leaveReads();  // the lock is kept by a later read's failure
            return lockUnderSavepoint(tr.sql);
        case StatementKind::Ddl:
        case StatementKind::CreateSequence:
        case StatementKind::DropSequence: {
            checkTransaction();
            leaveReads();  // the definition is kept by a later read's failure
            forgetNow();   // a definition may read a view that calls them
            Result r = atomically([&] {
                ensureSchemas(tr);
                if (tr.usesMaster)
                    master(tr);
                // A definition runs once: parsed for this run only.
                Result done = bound.empty() ? conn_.Run(tr.sql, bound)
                                            : conn_.RunPrepared(prepared(tr, bound), bound, tr.sql);
                temporaryTables(tr);
                return done;
            });
            schemaChanged();
            return r;
        }
        case StatementKind::Query:
        case StatementKind::Dml:
            break;
    }
    return runStatement(tr, bound);
}

Result Session::Query(const PreparedText& text, const Params& params) {
    return runStatement(text.translation, values(text, params));
}

Result Session::Query(const PreparedText& text, const std::vector<BoundValue>& bound) {
    return runStatement(text.translation, bound);
}

const Result& Session::Describe(const PreparedText& text) {
    auto it = described_.find(text.translation.sql);
    if (it == described_.end()) {
        makeCopies(text.translation);
        // Before any value is bound: Nulls of the kinds their places give.
        std::vector<BoundValue> none;
        none.reserve(text.translation.slots.size());
        for (const dialect::Slot& slot : text.translation.slots)
            none.push_back(ToServer(rtl::Variant::Null(), FieldType::Unknown, slot, Nls()));
        // The run prepares it again with the kinds of its values.
        Result r =
            atomically([&] { return conn_.DescribePrepared(prepared(text.translation, none)); });
        servesAnyKind(text.translation, none, r);
        it = described_.emplace(text.translation.sql, std::move(r)).first;
    }
    return it->second;
}

void Session::servesAnyKind(const dialect::Translation& tr, const std::vector<BoundValue>& none,
                            const Result& described) {
    const auto it = prepared_.find(tr.sql);
    if (it == prepared_.end())
        return;
    const std::vector<unsigned> key = typesOf(none);
    for (Prepared& p : it->second) {
        if (p.types != key || p.given.size() != none.size())
            continue;
        // A number's text fits every placeholder but an integer's (`:A * 2`
        // is Oracle's NUMBER, prepared apart for a number).
        bool integral = false;
        for (int i = 0; i < PQnparams(described.get()); ++i) {
            const unsigned t = PQparamtype(described.get(), i);
            integral = integral || t == oid::kInt2 || t == oid::kInt4 || t == oid::kInt8;
        }
        p.anyKind = !integral;
    }
}

void Session::Begin() {
    conn_.Begin();
    inTransaction_ = true;
    readsFrame_ = false;
    txLost_.clear();
}

void Session::Commit() {
    if (!txLost_.empty()) {
        try {
            checkTransaction();
        } catch (...) {
            Rollback();  // over: nothing is left to commit
            throw;
        }
    }
    inTransaction_ = false;
    settingsInside_ = false;
    readsFrame_ = false;
    try {
        conn_.Commit();
    } catch (...) {
        settingsMayBeUndone();
        throw;
    }
    madeInside_.clear();
}

void Session::Rollback() {
    inTransaction_ = false;
    readsFrame_ = false;
    txLost_.clear();
    settingsMayBeUndone();
    settingsInside_ = false;
    conn_.Rollback();
}

namespace {
constexpr const char* kBlockSavepoint = "VELTA_BLOCK";
}

bool Session::EnterBlock() {
    checkTransaction();
    const bool own = !inTransaction_;
    if (own) {
        Begin();
    } else {
        // Sent with the block's first statement; the reads' savepoint ends
        // before it (it is always the last one taken).
        leaveReads();
        conn_.Savepoint(kBlockSavepoint);
        ++blockFrames_;
    }
    ++blocks_;
    return own;
}

void Session::LeaveBlock(bool own, bool keep) {
    // A reads' savepoint, taken inside the block, ends with the block's.
    readsFrame_ = false;
    --blocks_;
    if (!own)
        --blockFrames_;
    if (!keep) {
        settingsMayBeUndone();
        try {
            if (own)
                Rollback();
            else
                conn_.RollbackTo(kBlockSavepoint, true);
        } catch (...) {
            inTransaction_ = inTransaction_ && !own;  // the block's error tells more
        }
        return;
    }
    if (own)
        Commit();
    else
        conn_.Release(kBlockSavepoint);  // sent with the next command
}

void Session::EndInside(bool commit) {
    if (!inTransaction_)
        return;
    if (owner_.keepTransaction == 0 || !commit || blockFrames_ > 0)
        readsFrame_ = false;  // ended with the transaction or the block's savepoint
    if (owner_.keepTransaction > 0) {
        if (commit) {
            // The caller's transaction goes on; what the block wrote so far
            // is no longer undone by a later error of the block.
            if (blockFrames_ > 0) {
                conn_.Release(kBlockSavepoint);
                conn_.Savepoint(kBlockSavepoint);
            }
            return;
        }
        // A ROLLBACK ends the caller's action: all of it is undone, and the
        // caller learns of it on its next statement and on Commit.
        settingsMayBeUndone();
        conn_.Rollback();
        conn_.Begin();  // with the next statement, as the frames
        for (int i = 0; i < blockFrames_; ++i)
            conn_.Savepoint(kBlockSavepoint);
        txLost_ = "a block rolled back the transaction";
        return;
    }
    // The work after it belongs to a new transaction of the same owner; the
    // frames of the blocks under way hold only what follows.
    if (!commit)
        settingsMayBeUndone();
    // The new transaction and its frames go with its first statement: one
    // that sends none (the block ends there) sends nothing more.
    if (commit)
        conn_.Commit();
    else
        conn_.Rollback();
    conn_.Begin();
    for (int i = 0; i < blockFrames_; ++i)
        conn_.Savepoint(kBlockSavepoint);
}

std::string Session::NewSavepoint() {
    leaveReads();
    const std::string name = "VELTA_SP_" + std::to_string(++savepointSerial_);
    conn_.Savepoint(name);  // sent with the next command
    return name;
}

void Session::ReleaseSavepoint(const std::string& name) {
    readsFrame_ = false;  // taken after the caller's: ended with it
    conn_.Release(name);
}

void Session::RollbackToSavepoint(const std::string& name) {
    readsFrame_ = false;  // taken after the caller's: undone with it
    settingsMayBeUndone();
    conn_.RollbackTo(name, false);
}

void Session::RunAutonomous(const std::function<void(Database&)>& work) {
    if (!autonomous_) {
        auto second = std::make_unique<Database>(owner_.name + "$AUTONOMOUS");
        // The same address and account as this connection's (its list
        // keeps the account's password, as the caller gave it).
        second->Params().SetValue("SERVER NAME", settings_.conninfo);
        second->impl().serverPassword = settings_.password;
        second->Params().SetValue("USER NAME", settings_.user);
        second->Params().SetValue("PASSWORD", owner_.params.Values("PASSWORD"));
        second->Params().SetValue("LOCK TIMEOUT", std::to_string(settings_.lockTimeoutMs));
        second->Open();
        autonomous_ = std::move(second);
    }
    Database& db = *autonomous_;
    db.Session() = owner_.session;
    db.StartTransaction();
    try {
        work(db);
    } catch (...) {
        db.Rollback();
        throw;
    }
    db.Commit();
}

void Session::RunAutonomous(std::string_view sql, const Params& params) {
    Lookup(sql);  // a text that cannot be read fails here
    const std::string text(sql);
    RunAutonomous([text, params](Database& db) {
        Params copy = params;
        db.ExecSQL(text, copy);
    });
}

namespace {

// The columns of a table or view, in order: the name (upper case), the type
// as the server names it (of the domain's base type for a column of a
// domain), the length of a text and the domain's name. What the standard's
// view of the columns gives, read from the catalogue: that view takes
// longer to plan than to read (a schema's application asks for the columns
// of each table it meets).
constexpr const char* kColumnsOf =
    "SELECT upper(a.attname::text), format_type(coalesce(nullif(t.typbasetype, 0), t.oid), NULL), "
    "coalesce(CASE WHEN coalesce(nullif(t.typbasetype, 0), t.oid) IN (1042, 1043) AND "
    "(CASE WHEN t.typtype = 'd' THEN t.typtypmod ELSE a.atttypmod END) > 4 THEN (CASE WHEN "
    "t.typtype = 'd' THEN t.typtypmod ELSE a.atttypmod END) - 4 END, 0), CASE WHEN t.typtype = "
    "'d' THEN t.typname::text ELSE '' END FROM pg_catalog.pg_attribute a JOIN "
    "pg_catalog.pg_class c ON c.oid = a.attrelid JOIN pg_catalog.pg_namespace n ON n.oid = "
    "c.relnamespace JOIN pg_catalog.pg_type t ON t.oid = a.atttypid WHERE n.nspname = lower($1) "
    "AND c.relname = lower($2) AND c.relkind IN ('r', 'v', 'f', 'p') AND a.attnum > 0 AND "
    "NOT a.attisdropped ORDER BY a.attnum";

}  // namespace

const std::map<std::string, DeclaredType>* Session::Columns(const std::string& table) {
    auto it = tables_.find(table);
    if (it == tables_.end()) {
        const std::size_t cut = table.find("__");
        const std::string schema = cut == std::string::npos ? "public" : table.substr(0, cut);
        const std::string name = cut == std::string::npos ? table : table.substr(cut + 2);
        Result r =
            conn_.Run(kColumnsOf, {BoundValue{schema, 0, false}, BoundValue{name, 0, false}});
        std::optional<std::map<std::string, DeclaredType>> columns;
        if (r.Rows() > 0) {
            columns.emplace();
            for (int row = 0; row < r.Rows(); ++row)
                (*columns)[std::string(r.Text(row, 0))] =
                    declaredOf(std::string(r.Text(row, 1)), std::string(r.Text(row, 3)),
                               std::atoi(std::string(r.Text(row, 2)).c_str()));
        }
        it = tables_.emplace(table, std::move(columns)).first;
    }
    return it->second ? &*it->second : nullptr;
}

std::vector<std::string> Session::ColumnOrder(const std::string& table) {
    const std::size_t cut = table.find("__");
    const std::string schema = cut == std::string::npos ? "public" : table.substr(0, cut);
    const std::string name = cut == std::string::npos ? table : table.substr(cut + 2);
    Result r = conn_.Run(kColumnsOf, {BoundValue{schema, 0, false}, BoundValue{name, 0, false}});
    std::vector<std::string> names;
    for (int row = 0; row < r.Rows(); ++row)
        names.emplace_back(r.Text(row, 0));
    return names;
}

}  // namespace velta::db::engine::pg
