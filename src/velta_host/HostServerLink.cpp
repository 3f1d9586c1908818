// The host's session on a database of a PostgreSQL server.

#include <libpq-fe.h>

#include <cctype>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "velta_host/HostLink.h"

namespace velta::host_program {

namespace {

std::string Trimmed(const char* text) {
    std::string s = text != nullptr ? text : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}

// The session's own copies of tables (pg_temp) keep the file's names.
constexpr std::string_view kOwnCopy = "PG_TEMP.";

// The file's form of a statement in the server's: VELTA_MAT__X is the
// table X of the schema VELTA_MAT, ?n is $n. Only this program's own texts
// pass here.
std::string ServerText(const std::string& sql) {
    std::string out;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        if (sql.compare(i, kOwnCopy.size(), kOwnCopy) == 0) {
            std::size_t end = i + kOwnCopy.size();
            while (end < sql.size() &&
                   (std::isalnum(static_cast<unsigned char>(sql[end])) || sql[end] == '_'))
                ++end;
            out += sql.substr(i, end - i);
            i = end - 1;
        } else if (sql.compare(i, 2, "__") == 0) {
            out += '.';
            ++i;
        } else if (sql[i] == '?') {
            out += '$';
        } else {
            out += sql[i];
        }
    }
    return out;
}

struct ResultFree {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

class ServerLink final : public HostLink {
public:
    explicit ServerLink(const std::string& address) {
        CheckServerAddress(address);
        conn_ = PQconnectdb(address.c_str());
        if (conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK) {
            const std::string reason = conn_ != nullptr ? Trimmed(PQerrorMessage(conn_)) : "";
            PQfinish(conn_);
            conn_ = nullptr;
            throw std::runtime_error("cannot connect to the server (" + reason + ")");
        }
    }
    ~ServerLink() override { PQfinish(conn_); }
    ServerLink(const ServerLink&) = delete;
    ServerLink& operator=(const ServerLink&) = delete;

    int Run(const std::string& sql, std::initializer_list<HostValue> values) override {
        std::vector<std::string> texts;
        for (const HostValue& value : values) {
            if (const auto* text = std::get_if<std::string>(&value))
                texts.push_back(*text);
            else
                texts.push_back(std::to_string(std::get<int>(value)));
        }
        std::vector<const char*> pointers;
        for (const std::string& text : texts)
            pointers.push_back(text.c_str());
        const Result result(PQexecParams(conn_, ServerText(sql).c_str(),
                                         static_cast<int>(pointers.size()), nullptr,
                                         pointers.data(), nullptr, nullptr, 0));
        Check(result.get());
        const std::string changed = PQcmdTuples(result.get());
        return changed.empty() ? 0 : std::stoi(changed);
    }

    long long Count(const std::string& sql) override {
        const Result result(PQexec(conn_, ServerText(sql).c_str()));
        Check(result.get());
        if (PQntuples(result.get()) != 1)
            throw std::runtime_error("no answer to " + sql);
        return std::stoll(PQgetvalue(result.get(), 0, 0));
    }

    bool HasSessionTable() override {
        return Count(
                   "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                   "'velta' AND table_name = 'velta_session'") > 0;
    }

    // The session's own copy of the table, made as the library's engine
    // makes it (a copy this session has already is kept): the library reads
    // its rows there. A table the server shares between sessions is refused,
    // rather than another workstation reading what this one writes.
    std::string PrivateSessionTable() override {
        if (Count("SELECT COUNT(*) FROM pg_description WHERE objoid = "
                  "'velta.velta_session'::regclass AND objsubid = 0 AND description LIKE "
                  "'VELTA GLOBAL TEMPORARY %'") == 0)
            throw std::runtime_error(
                "VELTA.VELTA_SESSION is shared by every session of the server: the database's "
                "schema is older than this program's");
        const Result result(
            PQexec(conn_,
                   "CREATE TEMPORARY TABLE IF NOT EXISTS VELTA__VELTA_SESSION (LIKE "
                   "VELTA.VELTA_SESSION INCLUDING DEFAULTS INCLUDING CONSTRAINTS INCLUDING "
                   "INDEXES) ON COMMIT PRESERVE ROWS"));
        Check(result.get());
        return std::string(kOwnCopy) + "VELTA__VELTA_SESSION";
    }

    pg_conn* ServerHandle() const override { return conn_; }

private:
    void Check(const PGresult* result) const {
        const ExecStatusType status =
            result != nullptr ? PQresultStatus(result) : PGRES_FATAL_ERROR;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw std::runtime_error(Trimmed(PQerrorMessage(conn_)));
    }
    PGconn* conn_ = nullptr;
};

}  // namespace

void CheckServerAddress(const std::string& address) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(address.c_str(), &error);
    if (options == nullptr) {
        const std::string reason = Trimmed(error);
        PQfreemem(error);
        throw std::runtime_error("cannot read the server's address (" + reason + ")");
    }
    bool password = false;
    for (PQconninfoOption* o = options; o->keyword != nullptr; ++o)
        password = password || (std::string(o->keyword) == "password" && o->val != nullptr);
    PQconninfoFree(options);
    if (password)
        throw std::runtime_error(
            "a password is never given on the command line: put it in PGPASSWORD or the "
            "password file (~/.pgpass, PGPASSFILE) and leave it out of the address");
}

std::string ServerDatabaseName(const std::string& address) {
    PQconninfoOption* options = PQconninfoParse(address.c_str(), nullptr);
    std::string name;
    for (PQconninfoOption* o = options; o != nullptr && o->keyword != nullptr; ++o) {
        if (std::string(o->keyword) == "dbname" && o->val != nullptr)
            name = o->val;
    }
    PQconninfoFree(options);
    return name;
}

std::unique_ptr<HostLink> OpenServerLink(const std::string& address) {
    return std::make_unique<ServerLink>(address);
}

}  // namespace velta::host_program
