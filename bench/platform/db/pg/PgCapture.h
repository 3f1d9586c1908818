// The floor of an action on the server: the statements the engine ran
// during one run of it, read from libpq's trace of the connection (every
// Bind of a named statement, with its values as they went to the server),
// then prepared once and run again raw, in order, in one transaction that is
// rolled back, every row read. What the engine sends besides (savepoints,
// BEGIN and COMMIT, its session settings, the checks of the database
// functions' stand-ins) goes as unnamed statements and stays out.
#pragma once

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velta::bench::pg {

class CapturedStatements {
public:
    // Traces `conn` while the object lives or until Stop().
    explicit CapturedStatements(PGconn* conn) : conn_(conn) {
        trace_ = open_memstream(&buffer_, &size_);
        if (!trace_)
            throw std::runtime_error("no memory for the trace");
        PQtrace(conn_, trace_);
        PQsetTraceFlags(conn_, PQTRACE_SUPPRESS_TIMESTAMPS);
    }
    ~CapturedStatements() {
        Stop();
        std::free(buffer_);
    }
    CapturedStatements(const CapturedStatements&) = delete;
    CapturedStatements& operator=(const CapturedStatements&) = delete;

    void Stop() {
        if (!trace_)
            return;
        PQuntrace(conn_);
        std::fclose(trace_);
        trace_ = nullptr;
        read(std::string_view(buffer_, size_));
    }
    int Count() const { return static_cast<int>(runs_.size()); }

    // Runs the statements on `raw` (prepared there at the first call) in one
    // transaction, rolled back; answers the rows read. A statement the
    // server refuses raises (a floor that fails half way measures nothing).
    int Run(PGconn* raw) {
        Stop();
        if (preparedOn_ != raw) {
            std::vector<bool> bound(texts_.size());
            for (const Bound& b : runs_)
                bound[b.text] = bound[b.text] || !b.command;
            for (std::size_t i = 0; i < texts_.size(); ++i) {
                if (!bound[i])
                    continue;  // a command: run as it stands
                const auto& [sql, types] = texts_[i];
                PGresult* r = PQprepare(raw, ("floor_" + std::to_string(i)).c_str(), sql.c_str(),
                                        static_cast<int>(types.size()),
                                        types.empty() ? nullptr : types.data());
                check(r, sql);
            }
            preparedOn_ = raw;
        }
        check(PQexec(raw, "BEGIN"), "BEGIN");
        int rows = 0;
        try {
            for (const Bound& b : runs_) {
                std::vector<const char*> values;
                std::vector<int> lengths;
                for (const auto& v : b.values) {
                    values.push_back(v ? v->data() : nullptr);
                    lengths.push_back(v ? static_cast<int>(v->size()) : 0);
                }
                PGresult* r =
                    b.command ? PQexec(raw, texts_[b.text].first.c_str())
                              : PQexecPrepared(raw, ("floor_" + std::to_string(b.text)).c_str(),
                                               static_cast<int>(values.size()), values.data(),
                                               lengths.data(),
                                               b.formats.empty() ? nullptr : b.formats.data(), 0);
                for (int row = 0; row < PQntuples(r); ++row) {
                    for (int c = 0; c < PQnfields(r); ++c)
                        (void)PQgetvalue(r, row, c);
                    ++rows;
                }
                check(r, texts_[b.text].first);
            }
        } catch (...) {
            PQclear(PQexec(raw, "ROLLBACK"));
            throw;
        }
        check(PQexec(raw, "ROLLBACK"), "ROLLBACK");
        return rows;
    }

private:
    struct Bound {
        std::size_t text;  // into texts_
        bool command;      // sent as a Query: no parameters, not prepared
        std::vector<int> formats;
        std::vector<std::optional<std::string>> values;
    };

    static void check(PGresult* r, const std::string& sql) {
        const ExecStatusType s = PQresultStatus(r);
        const std::string message = PQresultErrorMessage(r);
        PQclear(r);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK && s != PGRES_EMPTY_QUERY)
            throw std::runtime_error("the floor's statement failed: " + message + sql);
    }

    // A reader of the trace's text.
    struct Reader {
        std::string_view t;
        std::size_t at = 0;
        bool skip(std::string_view s) {
            if (t.substr(at, s.size()) != s)
                return false;
            at += s.size();
            return true;
        }
        long number() {
            while (at < t.size() && t[at] == ' ')
                ++at;
            const std::size_t start = at;
            if (at < t.size() && t[at] == '-')
                ++at;
            while (at < t.size() && t[at] >= '0' && t[at] <= '9')
                ++at;
            return std::strtol(std::string(t.substr(start, at - start)).c_str(), nullptr, 10);
        }
        // ` "name"` (a name holds no quote).
        std::string name() {
            skip(" \"");
            const std::size_t end = t.find('"', at);
            std::string s(t.substr(at, end - at));
            at = end + 1;
            return s;
        }
        // ` 'bytes'` of `length` bytes, those not printable as \xNN.
        std::string bytes(long length) {
            skip(" '");
            std::string s;
            auto hex = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
            while (static_cast<long>(s.size()) < length && at < t.size()) {
                if (t[at] == '\\' && at + 3 < t.size() && t[at + 1] == 'x') {
                    s += static_cast<char>(hex(t[at + 2]) << 4 | hex(t[at + 3]));
                    at += 4;
                } else {
                    s += t[at++];
                }
            }
            skip("'");
            return s;
        }
    };

    // The engine's own commands around the statements of the action.
    static bool engineOwn(std::string_view sql) {
        for (std::string_view own :
             {"SAVEPOINT ", "RELEASE SAVEPOINT ", "ROLLBACK", "BEGIN", "COMMIT", "DEALLOCATE",
              "SELECT set_config(", "SELECT public.velta_call_check()",
              "SELECT upper(column_name::text)", "SELECT current_setting("}) {
            if (sql.substr(0, own.size()) == own)
                return true;
        }
        return false;
    }

    // The index of a text (and the types of its placeholders) in texts_.
    std::size_t textIndex(std::string sql, std::vector<Oid> types) {
        auto key = std::make_pair(std::move(sql), std::move(types));
        const auto it = known_.find(key);
        if (it != known_.end())
            return it->second;
        known_.emplace(key, texts_.size());
        texts_.push_back(std::move(key));
        return texts_.size() - 1;
    }

    // The Parse, Bind and Query messages the client sent, in order: a
    // statement runs at its Bind (prepared, or the unnamed one just parsed),
    // a command without parameters at its Query.
    void read(std::string_view trace) {
        std::map<std::string, std::size_t> parsed;  // by statement name ("": unnamed)
        for (std::size_t line = 0; line < trace.size();) {
            Reader r{trace, line};
            std::size_t next = trace.find('\n', line);
            if (r.skip("F\t")) {
                const long length = r.number();
                if (r.skip("\tParse\t")) {
                    const std::string name = r.name();
                    // The text's length follows from the message's: it is
                    // printed as it is (line breaks included).
                    const long fixed = 4 + static_cast<long>(name.size()) + 1 + 1 + 2;
                    r.skip(" \"");
                    for (long n = 0; fixed + 4 * n <= length; ++n) {
                        const std::size_t end =
                            r.at + static_cast<std::size_t>(length - fixed - 4 * n);
                        Reader tail{trace, end};
                        if (!tail.skip("\" ") || tail.number() != n)
                            continue;
                        std::vector<Oid> types;
                        for (long k = 0; k < n; ++k)
                            types.push_back(static_cast<Oid>(tail.number()));
                        parsed[name] =
                            textIndex(std::string(trace.substr(r.at, end - r.at)), types);
                        next = trace.find('\n', tail.at);
                        break;
                    }
                } else if (r.skip("\tQuery\t")) {
                    r.skip(" \"");
                    const std::size_t end = r.at + static_cast<std::size_t>(length - 5);
                    const std::string_view sql = trace.substr(r.at, end - r.at);
                    if (!engineOwn(sql))
                        runs_.push_back(Bound{textIndex(std::string(sql), {}), true, {}, {}});
                    next = trace.find('\n', end);
                } else if (r.skip("\tBind\t")) {
                    r.name();  // the portal
                    const auto it = parsed.find(r.name());
                    if (it != parsed.end() && !engineOwn(texts_[it->second].first)) {
                        Bound b{it->second, false, {}, {}};
                        const long formats = r.number();
                        for (long k = 0; k < formats; ++k)
                            b.formats.push_back(static_cast<int>(r.number()));
                        const long values = r.number();
                        for (long k = 0; k < values; ++k) {
                            const long n = r.number();
                            if (n < 0)
                                b.values.emplace_back();
                            else
                                b.values.emplace_back(r.bytes(n));
                        }
                        // One format for all, or one for each.
                        if (b.formats.size() == 1)
                            b.formats.assign(b.values.size(), b.formats[0]);
                        runs_.push_back(std::move(b));
                        next = trace.find('\n', r.at);
                    }
                }
            }
            line = next == std::string_view::npos ? trace.size() : next + 1;
        }
    }

    PGconn* conn_;
    std::FILE* trace_ = nullptr;
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::vector<std::pair<std::string, std::vector<Oid>>> texts_;
    std::map<std::pair<std::string, std::vector<Oid>>, std::size_t> known_;
    std::vector<Bound> runs_;
    PGconn* preparedOn_ = nullptr;
};

}  // namespace velta::bench::pg
