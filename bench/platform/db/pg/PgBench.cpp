// The PostgreSQL engine of platform/db against raw libpq doing the same work
// in the same run (target: within 1.5 times), and two to eight connections
// writing different tables at once on each engine: the server's throughput
// grows with the connections, the file's does not.
//
// The server is VELTA_BENCH_PG_URI (a database the run may write: it makes
// and drops its own tables); without it the server benchmarks are skipped.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/Database.h"

namespace {

using velta::db::Database;
using velta::db::Params;
using velta::db::Statement;

constexpr int kRows = 1000;

std::string serverUri() {
    const char* uri = std::getenv("VELTA_BENCH_PG_URI");
    return uri ? uri : "";
}

bool needServer(benchmark::State& state) {
    if (!serverUri().empty())
        return true;
    state.SkipWithError("VELTA_BENCH_PG_URI names no server");
    return false;
}

void openServer(Database& db) {
    db.Params().SetValue("SERVER NAME", serverUri());
    db.Open();
}

struct RawConnection {
    PGconn* conn = PQconnectdb(serverUri().c_str());
    ~RawConnection() { PQfinish(conn); }
    void exec(const char* sql) { PQclear(PQexec(conn, sql)); }
};

void makeTable(Database& db, const std::string& table) {
    try {
        db.ExecSQL("drop table " + table);
    } catch (...) {
        // not there yet
    }
    db.ExecSQL("create table " + table +
               " (id number(10) primary key, nome varchar2(40), valor number)");
}

// --- a statement read: one row by key, kRows times --------------------------
void BM_PgRead_Velta(benchmark::State& state) {
    if (!needServer(state))
        return;
    Database db;
    openServer(db);
    makeTable(db, "velta.bench_ler");
    for (int i = 1; i <= kRows; ++i)
        db.ExecSQL("insert into velta.bench_ler values (" + std::to_string(i) + ", 'n', " +
                   std::to_string(i) + ")");
    Statement st = db.Prepare("select nome, valor from velta.bench_ler where id = :id");
    Params p;
    auto& id = p.CreateParam("id");
    for (auto _ : state) {
        for (int i = 1; i <= kRows; ++i) {
            id.SetAsInteger(i);
            st.Bind(p);
            st.Step();
            benchmark::DoNotOptimize(st.AsDouble(1));
            st.Reset();
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PgRead_Velta)->Unit(benchmark::kMillisecond);

void BM_PgRead_Libpq(benchmark::State& state) {
    if (!needServer(state))
        return;
    RawConnection raw;
    PQclear(PQprepare(raw.conn, "ler", "SELECT nome, valor FROM velta.bench_ler WHERE id = $1", 1,
                      nullptr));
    for (auto _ : state) {
        for (int i = 1; i <= kRows; ++i) {
            const std::string key = std::to_string(i);
            const char* values[] = {key.c_str()};
            PGresult* r = PQexecPrepared(raw.conn, "ler", 1, values, nullptr, nullptr, 0);
            benchmark::DoNotOptimize(std::strtod(PQgetvalue(r, 0, 1), nullptr));
            PQclear(r);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PgRead_Libpq)->Unit(benchmark::kMillisecond);

// --- a prepared insert loop in one transaction ------------------------------
void BM_PgInsert_Velta(benchmark::State& state) {
    if (!needServer(state))
        return;
    Database db;
    openServer(db);
    makeTable(db, "velta.bench_gravar");
    Params p;
    p.CreateParam("id");
    p.CreateParam("nome").SetAsString("Picanha");
    p.CreateParam("valor");
    auto& id = p.ParamByName("id");
    auto& valor = p.ParamByName("valor");
    int next = 0;
    for (auto _ : state) {
        db.StartTransaction();
        for (int i = 0; i < kRows; ++i) {
            id.SetAsInteger(++next);
            valor.SetAsFloat(next * 1.5);
            db.ExecSQL(
                "insert into velta.bench_gravar (id, nome, valor) values (:id, :nome, :valor)", p);
        }
        db.Commit();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PgInsert_Velta)->Unit(benchmark::kMillisecond);

void BM_PgInsert_Libpq(benchmark::State& state) {
    if (!needServer(state))
        return;
    RawConnection raw;
    raw.exec("DROP TABLE IF EXISTS velta.bench_gravar_raw");
    raw.exec(
        "CREATE TABLE velta.bench_gravar_raw (id numeric(10) primary key, nome varchar(40), "
        "valor numeric)");
    PQclear(PQprepare(raw.conn, "gravar",
                      "INSERT INTO velta.bench_gravar_raw (id, nome, valor) VALUES ($1, $2, $3)", 3,
                      nullptr));
    int next = 0;
    for (auto _ : state) {
        raw.exec("BEGIN");
        for (int i = 0; i < kRows; ++i) {
            const std::string key = std::to_string(++next);
            const std::string value = std::to_string(next * 1.5);
            const char* values[] = {key.c_str(), "Picanha", value.c_str()};
            PQclear(PQexecPrepared(raw.conn, "gravar", 3, values, nullptr, nullptr, 0));
        }
        raw.exec("COMMIT");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PgInsert_Libpq)->Unit(benchmark::kMillisecond);

// --- N connections, each writing its own table ------------------------------
// Each connection commits kWrites single-row transactions into its table.
constexpr int kWrites = 300;

void writers(benchmark::State& state, const std::string& server) {
    const int n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Database>> dbs;
    for (int k = 0; k < n; ++k) {
        auto db = std::make_unique<Database>("Bench_" + std::to_string(k));
        db->Params().SetValue("SERVER NAME", server);
        db->Params().SetValue("LOCK TIMEOUT", "60000");
        db->Open();
        makeTable(*db, "velta.bench_w" + std::to_string(k));
        dbs.push_back(std::move(db));
    }
    int round = 0;
    for (auto _ : state) {
        ++round;
        std::vector<std::thread> threads;
        for (int k = 0; k < n; ++k) {
            threads.emplace_back([&, k] {
                Database& db = *dbs[static_cast<std::size_t>(k)];
                Params p;
                auto& id = p.CreateParam("id");
                const std::string sql = "insert into velta.bench_w" + std::to_string(k) +
                                        " (id, nome) values (:id, 'x')";
                for (int i = 0; i < kWrites; ++i) {
                    id.SetAsInteger(round * kWrites + i);
                    db.StartTransaction();
                    db.ExecSQL(sql, p);
                    db.Commit();
                }
            });
        }
        for (auto& t : threads)
            t.join();
    }
    state.SetItemsProcessed(state.iterations() * n * kWrites);
}

void BM_Writers_Server(benchmark::State& state) {
    if (!needServer(state))
        return;
    writers(state, serverUri());
}
BENCHMARK(BM_Writers_Server)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_Writers_File(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velta-pgb-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    const std::string file = pattern + "/base.db";
    {
        Database make;
        make.Params().SetValue("SERVER NAME", file);
        make.Create();
    }
    writers(state, file);
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
}
BENCHMARK(BM_Writers_File)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
