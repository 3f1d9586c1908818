/*
 * Wraps one libpq connection, opened here or adopted from a host, and turns failed results into
 * database exceptions. Opening a transaction and setting savepoints send nothing by themselves:
 * they are held in shared state and travel in front of the next statement, so a transaction in
 * which nothing ran costs no round trip. Exec joins the held commands to its text, RunFramed
 * pipelines them, and the calls that use the extended protocol flush them first through begun().
 * Server notices that ask for a client-side function call pile up until TakeCalls collects them.
 */
#include "platform/db/engine/pg/PgConnection.h"

#include <libpq-fe.h>

#include <memory>

#include "platform/rtl/Exceptions.h"

namespace velta::db::engine::pg {

namespace {

struct ConninfoFree {
    void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};
using Options = std::unique_ptr<PQconninfoOption, ConninfoFree>;

// Options the string does not name come back with a null val, as PQconninfoParse fills in no
// defaults; the array ends at a null keyword. Loops over it test both.
Options parse(const std::string& conninfo) {
    char* error = nullptr;
    Options options(PQconninfoParse(conninfo.c_str(), &error));
    if (!options) {
        std::string reason = error ? error : "out of memory";
        // The message is libpq's allocation, so it is copied into reason first and then freed;
        // PQfreemem accepts null.
        PQfreemem(error);
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' '))
            reason.pop_back();
        throw rtl::EDatabaseError("ORA-12154: cannot read the database address (" + reason + ")");
    }
    return options;
}

std::string trimmed(const char* text) {
    std::string s = text ? text : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}

}  // namespace

// Tells a server address from a file name. A key counts only at the start or after a space:
// "host=db1 dbname=x" is an address, while in "ghost=1.db" the match at 1 follows a 'g' and is
// ignored.
bool IsConnectionString(std::string_view name) {
    if (name.rfind("postgresql://", 0) == 0 || name.rfind("postgres://", 0) == 0)
        return true;
    // key=value pairs: a file name holds no "dbname=", "host=" or "service=".
    for (std::string_view key : {"dbname=", "host=", "service="}) {
        const auto at = name.find(key);
        if (at != std::string_view::npos && (at == 0 || name[at - 1] == ' '))
            return true;
    }
    return false;
}

// Answers an empty string when the address names no database.
std::string Connection::DatabaseOf(const std::string& conninfo) {
    const Options options = parse(conninfo);
    for (PQconninfoOption* o = options.get(); o->keyword; ++o) {
        if (std::string_view(o->keyword) == "dbname" && o->val)
            return o->val;
    }
    return {};
}

// Rebuilds the address as quoted key='value' pairs with another dbname at the end. The password is
// left out, so whoever connects with the result has to supply it separately. "host=db1 port=5433
// dbname=a" with database b gives host='db1' port='5433' dbname='b'.
std::string Connection::WithDatabase(const std::string& conninfo, const std::string& database) {
    const Options options = parse(conninfo);
    std::string out;
    auto add = [&](std::string_view key, std::string_view value) {
        out += (out.empty() ? "" : " ") + std::string(key) + "='";
        for (const char c : value) {
            // Inside a quoted conninfo value a backslash or a quote needs a backslash before it:
            // o'neil is written 'o\'neil'.
            if (c == '\\' || c == '\'')
                out += '\\';
            out += c;
        }
        out += '\'';
    };
    for (PQconninfoOption* o = options.get(); o->keyword; ++o) {
        const std::string_view key = o->keyword;
        if (o->val && *o->val && key != "password" && key != "dbname")
            add(key, o->val);
    }
    add("dbname", database);
    return out;
}

// An explicit database replaces the one in the address, and an empty one leaves it in force. A
// password inside the address is dropped: only the password argument is passed on.
Connection::Connection(const std::string& conninfo, const std::string& password,
                       const std::string& database) {
    // The options of the address, the database and the password put in
    // their place; libpq reads no string the password is written into.
    const Options options = parse(conninfo);
    std::vector<const char*> keys;
    std::vector<const char*> values;
    for (PQconninfoOption* o = options.get(); o->keyword; ++o) {
        const std::string_view key = o->keyword;
        if (!o->val || key == "password" || (key == "dbname" && !database.empty()))
            continue;
        keys.push_back(o->keyword);
        values.push_back(o->val);
    }
    if (!database.empty()) {
        keys.push_back("dbname");
        values.push_back(database.c_str());
    }
    if (!password.empty()) {
        keys.push_back("password");
        values.push_back(password.c_str());
    }
    // Added after the address's options because libpq keeps the last value of a repeated keyword,
    // so this name wins over one in the address.
    keys.push_back("application_name");
    values.push_back("velta");
    keys.push_back(nullptr);
    values.push_back(nullptr);
    // The last argument, 0, keeps libpq from expanding a dbname that itself looks like a
    // connection string. The arrays hold pointers into options, database and password, all alive
    // until the call returns.
    conn_ = PQconnectdbParams(keys.data(), values.data(), 0);
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        const std::string reason = conn_ ? trimmed(PQerrorMessage(conn_)) : "out of memory";
        // A constructor that throws gets no destructor call, so the handle is released here. The
        // reason was copied before, since PQfinish frees the message; PQfinish accepts null.
        PQfinish(conn_);
        conn_ = nullptr;
        const std::string name = database.empty() ? DatabaseOf(conninfo) : database;
        if (reason.find("password authentication failed") != std::string::npos ||
            reason.find("no password supplied") != std::string::npos)
            throw rtl::EDatabaseError("ORA-01017: invalid username/password; logon denied");
        throw rtl::EDatabaseError("ORA-12154: cannot open the database '" + name + "' (" + reason +
                                  ")");
    }
    receiveNotices();
}

// Borrows a connection the host owns: it must already be open, and it is not finished here,
// neither on failure nor in the destructor.
Connection::Connection(PGconn* adopted) : conn_(adopted), adopted_(true) {
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        const std::string reason = conn_ ? trimmed(PQerrorMessage(conn_)) : "no connection";
        conn_ = nullptr;
        throw rtl::EDatabaseError(
            "ORA-03113: end-of-file on communication channel (the host's "
            "connection is not open: " +
            reason + ")");
    }
    // A null receiver changes nothing and answers the one in place.
    hostReceiver_ = PQsetNoticeReceiver(conn_, nullptr, nullptr);
    receiveNotices();
}

namespace {

// libpq's own notice receiver, the one every new connection starts with
// (read from a connection that never reached a server).
PQnoticeReceiver defaultReceiver() {
    // The unknown option makes PQconnectdbParams fail while reading its options, before any
    // network access, yet it still returns an object carrying the default receiver. The static
    // runs this once per process.
    static const PQnoticeReceiver receiver = [] {
        const char* keys[] = {"velta_no_such_option", nullptr};
        const char* values[] = {"", nullptr};
        PGconn* none = PQconnectdbParams(keys, values, 0);
        const PQnoticeReceiver found = none ? PQsetNoticeReceiver(none, nullptr, nullptr) : nullptr;
        PQfinish(none);
        return found;
    }();
    return receiver;
}

void ignoreNotice(void*, const PGresult*) {}

}  // namespace

// libpq keeps the raw this pointer as the receiver's argument, so the receiver has to be replaced,
// or the connection finished, before this object goes away; the destructor does one or the other.
void Connection::receiveNotices() {
    // The server's notices (IF NOT EXISTS skipped, ...) are no errors and
    // reach no output; those of the stand-ins of the database functions
    // (VELTA_CALL) are the values they ask the client for.
    PQsetNoticeReceiver(
        conn_,
        [](void* self, const PGresult* notice) {
            const char* message = PQresultErrorField(notice, PG_DIAG_MESSAGE_PRIMARY);
            const char* detail = PQresultErrorField(notice, PG_DIAG_MESSAGE_DETAIL);
            // The detail is copied because the notice's result is freed once the receiver returns.
            if (message && detail && std::string_view(message) == kCallNotice)
                static_cast<Connection*>(self)->calls_.emplace_back(detail);
        },
        this);
}

// Writes the options in use on an open connection as an address. The password never enters the
// text: it goes to *password when the caller passes a pointer, which stays untouched if the
// connection has none. application_name is skipped, as the constructor sets its own.
std::string Connection::AddressOf(PGconn* conn, std::string* password) {
    const Options options(PQconninfo(conn));
    if (!options)
        throw rtl::EDatabaseError("ORA-12154: cannot read the address of the host's connection");
    std::string out;
    for (PQconninfoOption* o = options.get(); o->keyword; ++o) {
        const std::string_view key = o->keyword;
        if (!o->val || !*o->val || key == "application_name")
            continue;
        if (key == "password") {
            if (password)
                *password = o->val;
            continue;
        }
        out += (out.empty() ? "" : " ") + std::string(key) + "='";
        for (const char* c = o->val; *c; ++c) {
            if (*c == '\\' || *c == '\'')
                out += '\\';
            out += *c;
        }
        out += '\'';
    }
    return out;
}

// A transaction that is begun but not yet sent counts, and so does a failed one awaiting rollback,
// because its status is not idle.
bool Connection::InTransaction() const {
    return beginPending_ || PQtransactionStatus(conn_) != PQTRANS_IDLE;
}

// Only notes that BEGIN is owed. Begin, Savepoint("a") and Exec("DELETE ...") together send
// "BEGIN; SAVEPOINT a; DELETE ..." in one trip.
void Connection::Begin() {
    beginPending_ = true;
}

void Connection::Commit() {
    // The savepoints held back end with the transaction either way.
    pending_.clear();
    if (beginPending_)
        beginPending_ = false;  // nothing was sent: nothing to commit
    else
        Exec("COMMIT");
}

void Connection::Rollback() {
    pending_.clear();
    if (beginPending_)
        beginPending_ = false;
    else
        Exec("ROLLBACK");
}

void Connection::Savepoint(const std::string& name) {
    pending_.push_back("SAVEPOINT " + name);
}

// A savepoint that is still the last held command cancels out with its release and neither is
// sent. Otherwise the release is queued behind whatever is held, keeping the order: a, b, then
// Release("a") holds SAVEPOINT a, SAVEPOINT b, RELEASE SAVEPOINT a.
void Connection::Release(const std::string& name) {
    if (!pending_.empty() && pending_.back() == "SAVEPOINT " + name)
        pending_.pop_back();  // nothing ran under it
    else
        pending_.push_back("RELEASE SAVEPOINT " + name);
}

// Without release, a savepoint still held stays held, so it remains valid for the statements that
// follow. In the other case Exec sends the held commands first, then the rollback.
void Connection::RollbackTo(const std::string& name, bool release) {
    if (!pending_.empty() && pending_.back() == "SAVEPOINT " + name) {
        // Nothing ran under it: nothing to undo.
        if (release)
            pending_.pop_back();
        return;
    }
    Exec("ROLLBACK TO SAVEPOINT " + name + (release ? "; RELEASE SAVEPOINT " + name : ""));
}

// Hands over the held commands as one text and forgets them. BEGIN comes first, since a savepoint
// is an error outside a transaction block; the text is empty when nothing is held.
std::string Connection::takePending() {
    std::string text = beginPending_ ? "BEGIN" : "";
    beginPending_ = false;
    for (const std::string& c : pending_)
        text += (text.empty() ? "" : "; ") + c;
    pending_.clear();
    return text;
}

// Sends what is held as a trip of its own. The extended protocol takes a single command per
// message, so its callers cannot prefix the text as Exec does.
void Connection::begun() {
    if (!beginPending_ && pending_.empty())
        return;
    const std::string text = takePending();
    check(PQexec(conn_, text.c_str()), text);
}

// Gives the server-side name of a command, preparing it on first use. It does not send a held
// BEGIN: prepared statements belong to the session and outlive a rollback. RunFramed keeps the
// addresses of returned names while calling this again, so entries must not move when others are
// added.
const std::string& Connection::command(const std::string& command) {
    auto it = commands_.find(command);
    if (it == commands_.end()) {
        // Numbering by size stays unique because entries are only dropped all together: with two
        // known, the next is velta_cmd_3.
        const std::string name = "velta_cmd_" + std::to_string(commands_.size() + 1);
        check(PQprepare(conn_, name.c_str(), command.c_str(), 0, nullptr), command);
        it = commands_.emplace(command, name).first;
    }
    return it->second;
}

// Also drops the statements made through Prepare, whose names are then unknown to the server. The
// map is emptied with them, or command() would answer names that no longer exist.
void Connection::DeallocateAll() {
    Exec("DEALLOCATE ALL");
    commands_.clear();
}

// Drops only the statements command() made; those made through Prepare stay.
void Connection::DropCommands() {
    for (const auto& [text, name] : commands_)
        Exec("DEALLOCATE " + name);
    commands_.clear();
}

// The swap leaves the list empty, so a request is handed out once.
std::vector<std::string> Connection::TakeCalls() {
    std::vector<std::string> calls;
    calls.swap(calls_);
    return calls;
}

Connection::~Connection() {
    if (!conn_)
        return;
    if (adopted_) {
        // libpq answers no receiver's argument: libpq's own receiver (which
        // takes none) is put back; a host's own one it cannot be, and the
        // host's notices are then dropped until it sets its receiver again.
        const bool own = hostReceiver_ != nullptr && hostReceiver_ == defaultReceiver();
        PQsetNoticeReceiver(conn_, own ? hostReceiver_ : ignoreNotice, nullptr);
    } else
        PQfinish(conn_);
}

// Takes ownership before looking at the status, so the result is freed even when the error is
// thrown. A null result, which libpq gives when out of memory or unable to send, counts as a fatal
// error; an empty query does not.
Result Connection::check(PGresult* result, std::string_view sql) {
    Result kept(result);
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY)
        RaiseServerError(conn_, result, sql);
    return kept;
}

Result Connection::Exec(const std::string& sql) {
    if (beginPending_ || !pending_.empty())
        return check(PQexec(conn_, (takePending() + "; " + sql).c_str()), sql);
    return check(PQexec(conn_, sql.c_str()), sql);
}

namespace {

// The parallel arrays libpq expects. They point into the bound values, which must outlive them. A
// value without text becomes a null pointer, which libpq sends as SQL NULL; an empty text stays an
// empty string.
struct Arrays {
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    explicit Arrays(const std::vector<BoundValue>& bound) {
        for (const BoundValue& v : bound) {
            values.push_back(v.text ? v.text->data() : nullptr);
            lengths.push_back(v.text ? static_cast<int>(v.text->size()) : 0);
            formats.push_back(v.binary ? 1 : 0);
        }
    }
};

}  // namespace

void Connection::Prepare(const std::string& name, const std::string& sql,
                         const std::vector<unsigned>& types) {
    begun();
    std::vector<Oid> oids(types.begin(), types.end());
    // With no types given, the server infers those of the parameters.
    check(PQprepare(conn_, name.c_str(), sql.c_str(), static_cast<int>(oids.size()),
                    oids.empty() ? nullptr : oids.data()),
          sql);
}

Result Connection::RunPrepared(const std::string& name, const std::vector<BoundValue>& values,
                               std::string_view sql) {
    begun();
    const Arrays a(values);
    return check(PQexecPrepared(conn_, name.c_str(), static_cast<int>(values.size()),
                                a.values.data(), a.lengths.data(), a.formats.data(), 0),
                 sql);
}

// Sends held commands, before, an optional lead, the statement and after in a single pipeline, and
// answers the statement's result. An empty name runs sql as text; otherwise the prepared statement
// of that name runs and sql only serves error reports.
Result Connection::RunFramed(const std::vector<std::string>& before, const std::string& name,
                             const std::vector<BoundValue>& values,
                             const std::vector<std::string>& after, std::string_view sql,
                             const std::string& undo, const Lead* lead) {
    // The commands' names first: one new to the connection is prepared now.
    // The savepoints held back go as texts (a savepoint of the caller's has
    // a name of its own each time: not worth a statement kept on the server).
    std::vector<const std::string*> first, last;
    if (beginPending_)
        first.push_back(&command("BEGIN"));
    const std::vector<std::string> held = std::move(pending_);
    pending_.clear();
    const std::size_t heldAt = first.size();
    for (const std::string& c : held)
        first.push_back(&c);
    // Preparing waits for an answer, which libpq refuses in pipeline mode, so the names are
    // gathered before entering it.
    for (const std::string& c : before)
        first.push_back(&command(c));
    for (const std::string& c : after)
        last.push_back(&command(c));
    beginPending_ = false;
    const Arrays a(values);
    if (PQenterPipelineMode(conn_) != 1)
        RaiseServerError(conn_, nullptr, sql);
    auto send = [&](const std::string* command) {
        return PQsendQueryPrepared(conn_, command->c_str(), 0, nullptr, nullptr, nullptr, 0) == 1;
    };
    auto sendPlain = [&](const std::string* text) {
        return PQsendQueryParams(conn_, text->c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) ==
               1;
    };
    bool sent = true;
    for (std::size_t k = 0; k < first.size(); ++k) {
        // With a BEGIN owed, one savepoint held and two commands before, heldAt is 1: index 1 goes
        // as text, while 0, 2 and 3 go by prepared name.
        const bool plain = k >= heldAt && k < heldAt + held.size();
        sent = sent && (plain ? sendPlain(first[k]) : send(first[k]));
    }
    auto sendText = [&](const std::string& text, const std::vector<BoundValue>& with,
                        const Arrays& arrays) {
        std::vector<Oid> oids;
        oids.reserve(with.size());
        for (const BoundValue& v : with)
            oids.push_back(v.type);
        return PQsendQueryParams(conn_, text.c_str(), static_cast<int>(with.size()),
                                 oids.empty() ? nullptr : oids.data(), arrays.values.data(),
                                 arrays.lengths.data(), arrays.formats.data(), 0) == 1;
    };
    const std::size_t leading = lead ? 1 : 0;
    if (lead) {
        const Arrays leadArrays(lead->values);
        // leadArrays may end with this block: libpq copies the values into its output buffer while
        // sending.
        sent = sent && sendText(lead->sql, lead->values, leadArrays);
    }
    if (name.empty()) {
        sent = sent && sendText(std::string(sql), values, a);
    } else {
        sent = sent &&
               PQsendQueryPrepared(conn_, name.c_str(), static_cast<int>(values.size()),
                                   a.values.data(), a.lengths.data(), a.formats.data(), 0) == 1;
    }
    for (const std::string* c : last)
        sent = sent && send(c);
    sent = sent && PQpipelineSync(conn_) == 1;
    // Each command's result, then the end of its results; then the sync.
    const std::size_t count = first.size() + leading + 1 + last.size();
    std::vector<Result> results(count);
    for (std::size_t k = 0; sent && k < count; ++k) {
        results[k] = Result(PQgetResult(conn_));
        // A null marks the end of one command's results; unless it is read here, the following
        // slots would be shifted.
        while (PGresult* more = PQgetResult(conn_))
            PQclear(more);
    }
    // The sync result has to be consumed too, since libpq does not leave pipeline mode with
    // results still to read.
    while (sent) {
        PGresult* r = PQgetResult(conn_);
        const bool sync = !r || PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        PQclear(r);
        if (sync)
            break;
    }
    PQexitPipelineMode(conn_);
    if (!sent)
        RaiseServerError(conn_, nullptr, sql);
    // After a failure the server skips the rest up to the sync and those commands report an
    // aborted status, which is not ok here. Scanning in order therefore meets the real error
    // first.
    auto ok = [](const Result& r) {
        const ExecStatusType s = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
        return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK || s == PGRES_EMPTY_QUERY;
    };
    // A failure in the leading commands is raised without running undo; from the lead onward, undo
    // runs first.
    for (std::size_t k = 0; k < first.size(); ++k) {
        if (!ok(results[k]))
            RaiseServerError(conn_, results[k].get(), sql);
    }
    for (std::size_t k = first.size(); k < count; ++k) {
        if (ok(results[k]))
            continue;
        try {
            Exec(undo);
        } catch (...) {
            // the connection is gone: the statement's error tells it
        }
        // The error comes from the stored result, which the Exec of undo does not replace.
        RaiseServerError(conn_, results[k].get(), sql);
    }
    return std::move(results[first.size() + leading]);
}

Result Connection::DescribePrepared(const std::string& name) {
    begun();
    return check(PQdescribePrepared(conn_, name.c_str()), {});
}

// The parameter types the server settled on, in the order $1, $2 and so on, including those it
// inferred.
std::vector<unsigned> Connection::ParamTypes(const std::string& name) {
    const Result described = DescribePrepared(name);
    std::vector<unsigned> types;
    for (int i = 0; i < PQnparams(described.get()); ++i)
        types.push_back(PQparamtype(described.get(), i));
    return types;
}

// Runs a single command once, leaving no named statement on the server; a value's type of 0 lets
// the server infer it.
Result Connection::Run(const std::string& sql, const std::vector<BoundValue>& values) {
    begun();
    const Arrays a(values);
    std::vector<Oid> oids;
    for (const BoundValue& v : values)
        oids.push_back(v.type);
    return check(PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()),
                              oids.empty() ? nullptr : oids.data(), a.values.data(),
                              a.lengths.data(), a.formats.data(), 0),
                 sql);
}

Result Connection::RunCommand(const std::string& sql, const std::vector<BoundValue>& values) {
    // command() is evaluated first, so a new statement is prepared before a held BEGIN goes out.
    // It is prepared without declared types: the server infers them and the values' type fields
    // are not used.
    return RunPrepared(command(sql), values, sql);
}

// The result includes the surrounding double quotes, with inner ones doubled: my"t becomes
// "my""t".
std::string Connection::QuoteName(const std::string& name) const {
    char* quoted = PQescapeIdentifier(conn_, name.c_str(), name.size());
    if (!quoted)
        RaiseServerError(conn_, nullptr, {});
    std::string out = quoted;
    PQfreemem(quoted);
    return out;
}

// The result includes its quotes: it's becomes 'it''s'. A text with a backslash comes back in the
// E'...' form with a space in front, so it can follow other SQL directly.
std::string Connection::QuoteText(const std::string& text) const {
    char* quoted = PQescapeLiteral(conn_, text.c_str(), text.size());
    if (!quoted)
        RaiseServerError(conn_, nullptr, {});
    std::string out = quoted;
    PQfreemem(quoted);
    return out;
}

}  // namespace velta::db::engine::pg
