// What the server benchmarks share: the server of the run, a raw libpq
// connection, and the timing of the engine against raw libpq doing the same
// work in the same iteration.
#pragma once

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "../../../support/Cronometro.h"

namespace velta::bench::pg {

// The server of the run: VELTA_BENCH_PG_URI (a database the run may write:
// the benchmarks make and drop their own tables and databases).
inline std::string ServerUri() {
    const char* uri = std::getenv("VELTA_BENCH_PG_URI");
    return uri ? uri : "";
}

// False, with the benchmark skipped, when the run names no server.
inline bool NeedServer(benchmark::State& state) {
    if (!ServerUri().empty())
        return true;
    state.SkipWithError("skipped: VELTA_BENCH_PG_URI names no server");
    return false;
}

// A raw libpq connection to `uri`; Exec raises the server's error.
struct RawConnection {
    explicit RawConnection(const std::string& uri = ServerUri()) : conn(PQconnectdb(uri.c_str())) {
        if (PQstatus(conn) != CONNECTION_OK) {
            const std::string reason = PQerrorMessage(conn);
            PQfinish(conn);
            throw std::runtime_error("raw connection: " + reason);
        }
    }
    ~RawConnection() { PQfinish(conn); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    void Exec(const char* sql) const {
        PGresult* r = PQexec(conn, sql);
        const ExecStatusType s = PQresultStatus(r);
        const std::string message = PQresultErrorMessage(r);
        PQclear(r);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
            throw std::runtime_error("raw libpq: " + message);
    }
    PGconn* conn;
};

// Each iteration runs the engine's `velta()` and then raw libpq's `raw()`
// doing the same, both under the same load of the machine. The manual time
// is the engine's; the counters: "ms" and "raw_ms" (means), "ratio" (of the
// means) and "best_ratio" (of the fastest iterations, which the machine's
// load disturbs least), "raw_items_per_second". `items` per iteration give
// items_per_second.
template <typename Velta, typename Raw>
void AgainstRaw(benchmark::State& state, int items, Velta&& velta, Raw&& raw) {
    double total = 0, rawTotal = 0, best = 1e300, rawBest = 1e300;
    for (auto _ : state) {
        const double ms = Cronometra(velta);
        const double rawMs = Cronometra(raw);
        state.SetIterationTime(ms / 1000.0);
        total += ms;
        rawTotal += rawMs;
        best = std::min(best, ms);
        rawBest = std::min(rawBest, rawMs);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms"] = n > 0 ? total / n : 0;
    state.counters["raw_ms"] = n > 0 ? rawTotal / n : 0;
    state.counters["ratio"] = rawTotal > 0 ? total / rawTotal : 0;
    state.counters["best_ratio"] = n > 0 ? best / rawBest : 0;
    state.counters["raw_items_per_second"] = rawTotal > 0 ? n * items / (rawTotal / 1000.0) : 0;
    state.SetItemsProcessed(state.iterations() * items);
}

}  // namespace velta::bench::pg
