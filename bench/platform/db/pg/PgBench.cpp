// The PostgreSQL engine of platform/db against raw libpq doing the same work
// in the same run (target: within 1.5 times), and two to eight connections
// writing different tables at once on each engine, against raw libpq and raw
// sqlite3 doing the same: the server's throughput grows with the
// connections, the file's does not.
//
// The server is VELTA_BENCH_PG_URI (a database the run may write: it makes
// and drops its own tables); without it the server benchmarks are skipped.
// The machine's load disturbs single iterations: run with
// --benchmark_repetitions and read "best_ratio" beside "ratio".
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../../support/ArquivoComoABiblioteca.h"
#include "../../../support/PastaTemporaria.h"
#include "PgBenchSupport.h"
#include "platform/db/Database.h"

namespace {

using velta::bench::pg::AgainstRaw;
using velta::bench::pg::NeedServer;
using velta::bench::pg::RawConnection;
using velta::bench::pg::ServerUri;
using velta::db::Database;
using velta::db::Params;
using velta::db::Statement;

constexpr int kRows = 1000;

void openServer(Database& db) {
    db.Params().SetValue("SERVER NAME", ServerUri());
    db.Open();
}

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
void BM_PgRead(benchmark::State& state) {
    if (!NeedServer(state))
        return;
    Database db;
    openServer(db);
    makeTable(db, "velta.bench_ler");
    db.StartTransaction();
    for (int i = 1; i <= kRows; ++i)
        db.ExecSQL("insert into velta.bench_ler values (" + std::to_string(i) + ", 'n', " +
                   std::to_string(i) + ")");
    db.Commit();
    Statement st = db.Prepare("select nome, valor from velta.bench_ler where id = :id");
    Params p;
    auto& id = p.CreateParam("id");
    RawConnection raw;
    PQclear(PQprepare(raw.conn, "ler", "SELECT nome, valor FROM velta.bench_ler WHERE id = $1", 1,
                      nullptr));
    AgainstRaw(
        state, kRows,
        [&] {
            for (int i = 1; i <= kRows; ++i) {
                id.SetAsInteger(i);
                st.Bind(p);
                st.Step();
                benchmark::DoNotOptimize(st.AsDouble(1));
                st.Reset();
            }
        },
        [&] {
            for (int i = 1; i <= kRows; ++i) {
                const std::string key = std::to_string(i);
                const char* values[] = {key.c_str()};
                PGresult* r = PQexecPrepared(raw.conn, "ler", 1, values, nullptr, nullptr, 0);
                benchmark::DoNotOptimize(std::strtod(PQgetvalue(r, 0, 1), nullptr));
                PQclear(r);
            }
        });
}
BENCHMARK(BM_PgRead)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- a prepared insert loop in one transaction ------------------------------
void BM_PgInsert(benchmark::State& state) {
    if (!NeedServer(state))
        return;
    Database db;
    openServer(db);
    makeTable(db, "velta.bench_gravar");
    Params p;
    p.CreateParam("id");
    p.CreateParam("nome").SetAsString("Picanha");
    p.CreateParam("valor");
    auto& id = p.ParamByName("id");  // the list holds them all now
    auto& valor = p.ParamByName("valor");
    RawConnection raw;
    raw.Exec("DROP TABLE IF EXISTS velta.bench_gravar_raw");
    raw.Exec(
        "CREATE TABLE velta.bench_gravar_raw (id numeric(10) primary key, nome varchar(40), "
        "valor numeric)");
    PQclear(PQprepare(raw.conn, "gravar",
                      "INSERT INTO velta.bench_gravar_raw (id, nome, valor) VALUES ($1, $2, $3)", 3,
                      nullptr));
    int next = 0, rawNext = 0;
    AgainstRaw(
        state, kRows,
        [&] {
            db.StartTransaction();
            for (int i = 0; i < kRows; ++i) {
                id.SetAsInteger(++next);
                valor.SetAsFloat(next * 1.5);
                db.ExecSQL(
                    "insert into velta.bench_gravar (id, nome, valor) values (:id, :nome, :valor)",
                    p);
            }
            db.Commit();
        },
        [&] {
            raw.Exec("BEGIN");
            for (int i = 0; i < kRows; ++i) {
                const std::string key = std::to_string(++rawNext);
                const std::string value = std::to_string(rawNext * 1.5);
                const char* values[] = {key.c_str(), "Picanha", value.c_str()};
                PQclear(PQexecPrepared(raw.conn, "gravar", 3, values, nullptr, nullptr, 0));
            }
            raw.Exec("COMMIT");
        });
}
BENCHMARK(BM_PgInsert)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- N connections, each writing its own table ------------------------------
// Each connection commits kWrites single-row transactions into its table.
constexpr int kWrites = 300;

// Runs `write(k)` on n threads at once (k = 0 .. n-1) and waits for them.
void onThreads(int n, const std::function<void(int)>& write) {
    std::vector<std::thread> threads;
    for (int k = 0; k < n; ++k)
        threads.emplace_back(write, k);
    for (auto& t : threads)
        t.join();
}

std::vector<std::unique_ptr<Database>> writerConnections(int n, const std::string& server) {
    std::vector<std::unique_ptr<Database>> dbs;
    for (int k = 0; k < n; ++k) {
        auto db = std::make_unique<Database>("Bench_" + std::to_string(k));
        db->Params().SetValue("SERVER NAME", server);
        db->Params().SetValue("LOCK TIMEOUT", "60000");
        db->Open();
        makeTable(*db, "velta.bench_w" + std::to_string(k));
        dbs.push_back(std::move(db));
    }
    return dbs;
}

// The engine's writers of one iteration (round `round`).
void veltaWriters(std::vector<std::unique_ptr<Database>>& dbs, int round) {
    onThreads(static_cast<int>(dbs.size()), [&](int k) {
        Database& db = *dbs[static_cast<std::size_t>(k)];
        Params p;
        auto& id = p.CreateParam("id");
        const std::string sql =
            "insert into velta.bench_w" + std::to_string(k) + " (id, nome) values (:id, 'x')";
        for (int i = 0; i < kWrites; ++i) {
            id.SetAsInteger(round * kWrites + i);
            db.StartTransaction();
            db.ExecSQL(sql, p);
            db.Commit();
        }
    });
}

// The engine's writers against raw ones doing the same in the same
// iteration: `rawWrite(k, id)` commits row `id` on raw connection `k`.
void writersAgainstRaw(benchmark::State& state, std::vector<std::unique_ptr<Database>>& dbs,
                       const std::function<void(int, int)>& rawWrite) {
    const int n = static_cast<int>(dbs.size());
    int round = 0, rawRound = 0;
    AgainstRaw(
        state, n * kWrites, [&] { veltaWriters(dbs, ++round); },
        [&] {
            ++rawRound;
            onThreads(n, [&](int k) {
                for (int i = 0; i < kWrites; ++i)
                    rawWrite(k, rawRound * kWrites + i);
            });
        });
}

void BM_Writers_Server(benchmark::State& state) {
    if (!NeedServer(state))
        return;
    const int n = static_cast<int>(state.range(0));
    auto dbs = writerConnections(n, ServerUri());
    std::vector<std::unique_ptr<RawConnection>> raws;
    for (int k = 0; k < n; ++k) {
        auto raw = std::make_unique<RawConnection>();
        const std::string table = "velta.bench_w_raw" + std::to_string(k);
        raw->Exec(("DROP TABLE IF EXISTS " + table).c_str());
        raw->Exec(("CREATE TABLE " + table +
                   " (id numeric(10) primary key, nome varchar(40), valor numeric)")
                      .c_str());
        PQclear(PQprepare(raw->conn, "gravar",
                          ("INSERT INTO " + table + " (id, nome) VALUES ($1, 'x')").c_str(), 1,
                          nullptr));
        raws.push_back(std::move(raw));
    }
    writersAgainstRaw(state, dbs, [&](int k, int id) {
        const RawConnection& raw = *raws[static_cast<std::size_t>(k)];
        const std::string key = std::to_string(id);
        const char* values[] = {key.c_str()};
        raw.Exec("BEGIN");
        PQclear(PQexecPrepared(raw.conn, "gravar", 1, values, nullptr, nullptr, 0));
        raw.Exec("COMMIT");
    });
}
BENCHMARK(BM_Writers_Server)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A raw sqlite3 connection to the file, as the engine opens it (WAL,
// synchronous NORMAL), waiting for the write lock as long as the engine's.
struct RawFile {
    explicit RawFile(const std::string& file) {
        sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(h, 60000);
        velta::bench::ArquivoComoABiblioteca(h);
    }
    ~RawFile() {
        sqlite3_finalize(insert);
        sqlite3_close(h);
    }
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;
    sqlite3* h = nullptr;
    sqlite3_stmt* insert = nullptr;
};

void BM_Writers_File(benchmark::State& state) {
    const velta::bench::PastaTemporaria folder("pgb");
    const std::string file = folder / "base.db";
    {
        Database make;
        make.Params().SetValue("SERVER NAME", file);
        make.Create();
    }
    const int n = static_cast<int>(state.range(0));
    {
        auto dbs = writerConnections(n, file);
        std::vector<std::unique_ptr<RawFile>> raws;
        for (int k = 0; k < n; ++k) {
            auto raw = std::make_unique<RawFile>(file);
            const std::string table = "bench_w_raw" + std::to_string(k);
            sqlite3_exec(raw->h,
                         ("CREATE TABLE " + table +
                          " (id NUMBER(10) PRIMARY KEY, nome VARCHAR2(40), valor NUMBER)")
                             .c_str(),
                         nullptr, nullptr, nullptr);
            sqlite3_prepare_v2(raw->h,
                               ("INSERT INTO " + table + " (id, nome) VALUES (?1, 'x')").c_str(),
                               -1, &raw->insert, nullptr);
            raws.push_back(std::move(raw));
        }
        writersAgainstRaw(state, dbs, [&](int k, int id) {
            RawFile& raw = *raws[static_cast<std::size_t>(k)];
            sqlite3_exec(raw.h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            sqlite3_bind_int(raw.insert, 1, id);
            sqlite3_step(raw.insert);
            sqlite3_reset(raw.insert);
            sqlite3_exec(raw.h, "COMMIT", nullptr, nullptr, nullptr);
        });
    }
}
BENCHMARK(BM_Writers_File)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
