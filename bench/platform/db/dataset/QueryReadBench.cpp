// Opening a query of 100 000 rows x 10 columns and reading every field
// through the dataset API, against the same loop written on sqlite3_step.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <string>

#include "../../../support/Cronometro.h"
#include "../../../support/PisoDeclarado.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Query.h"

using namespace velta::db;

namespace {

using velta::bench::Ms;

constexpr int kRows = 100000;
constexpr int kColumns = 10;
// Kinds of the ten columns: 'n' number, 'd' date, 't' text.
constexpr const char kKinds[kColumns + 1] = "nntnttdnnt";

void Fill(Database* d) {
    d->Params().SetValue("SERVER NAME", ":memory:");
    d->Open();
    d->ExecSQL(
        "CREATE TABLE VELTA.BENCH (ID NUMBER, QTD NUMBER(12,3), NOME VARCHAR2(40), "
        "VALOR NUMBER(15,2), CIDADE VARCHAR2(30), OBS VARCHAR2(80), DATA DATE, "
        "PESO NUMBER, TARA NUMBER, UF VARCHAR2(2))");
    d->StartTransaction();
    Statement insert = d->Prepare(
        "INSERT INTO VELTA.BENCH VALUES (:ID, :QTD, :NOME, :VALOR, :CIDADE, :OBS, :DATA, "
        ":PESO, :TARA, :UF)");
    Params p;
    for (int i = 0; i < kRows; ++i) {
        p.CreateParam("ID").SetAsInteger(i);
        p.CreateParam("QTD").SetAsFloat(i * 0.5);
        p.CreateParam("NOME").SetAsString("Produto " + std::to_string(i));
        p.CreateParam("VALOR").SetAsFloat(i * 1.25);
        p.CreateParam("CIDADE").SetAsString(i % 2 ? "São Paulo" : "Campo Grande");
        p.CreateParam("OBS").SetAsString("Observação do item número " + std::to_string(i));
        p.CreateParam("DATA").SetAsDateTime(45000 + i % 365);
        p.CreateParam("PESO").SetAsFloat(i * 0.1);
        p.CreateParam("TARA").SetAsFloat(i % 7);
        p.CreateParam("UF").SetAsString(i % 2 ? "SP" : "MS");
        insert.Execute(p);
    }
    d->Commit();
}

Database& BenchDatabase() {
    static Database db("Data_Base");
    static const bool filled = (Fill(&db), true);
    (void)filled;
    return db;
}

void RawSqliteStep(benchmark::State& state) {
    sqlite3* handle = BenchDatabase().Handle();
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(handle, "SELECT * FROM VELTA__BENCH", -1, &stmt, nullptr);
        double sum = 0;
        std::size_t bytes = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < kColumns; ++c) {
                if (kKinds[c] == 't') {
                    std::string text(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                     static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)));
                    bytes += text.size();
                } else {
                    sum += sqlite3_column_double(stmt, c);
                }
            }
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(RawSqliteStep)->Unit(benchmark::kMillisecond);

void QueryOpenAndReadAll(benchmark::State& state) {
    BenchDatabase();
    for (auto _ : state) {
        Query q;
        q.SQL().Add("SELECT * FROM VELTA.BENCH");
        q.Open();
        Field* fields[kColumns];
        for (int c = 0; c < kColumns; ++c)
            fields[c] = &q.Fields(c);
        double sum = 0;
        std::size_t bytes = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            for (int c = 0; c < kColumns; ++c) {
                if (kKinds[c] == 't')
                    bytes += fields[c]->AsString().size();
                else if (kKinds[c] == 'd')
                    sum += fields[c]->AsDateTime();
                else
                    sum += fields[c]->AsFloat();
            }
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(QueryOpenAndReadAll)->Unit(benchmark::kMillisecond);
VELTA_BENCH_FLOOR("QueryOpenAndReadAll", "RawSqliteStep");

// Opening a wide grid, as a load's items grid is: 1 500 rows x 40 columns
// (numbers, texts, dates; some Null) read by Open into the dataset, against
// the same rows stepped raw with every column's value taken, in the same run.
constexpr int kWideRows = 1500;
constexpr int kWideColumns = 40;

Database& WideDatabase() {
    static Database db("Data_Base_Wide");
    static const bool filled = [] {
        db.Params().SetValue("SERVER NAME", ":memory:");
        db.Open();
        std::string create = "CREATE TABLE VELTA.GRADE (";
        std::string insert =
            "INSERT INTO VELTA.GRADE WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL "
            "SELECT I + 1 FROM N WHERE I < " +
            std::to_string(kWideRows) + ") SELECT ";
        for (int c = 0; c < kWideColumns; ++c) {
            const std::string name = "C" + std::to_string(c);
            const char kind = "nntnd"[c % 5];
            create += (c ? ", " : "") + name +
                      (kind == 't'   ? " VARCHAR2(40)"
                       : kind == 'd' ? " DATE"
                                     : " NUMBER(15,3)");
            insert += c ? ", " : "";
            if (kind == 't')
                insert += "'Texto ' || I || ' " + name + "'";
            else if (kind == 'd')
                insert += "45000 + MOD(I, 365)";
            else
                insert += c % 3 ? "I * 1.5" : "CASE WHEN MOD(I, 4) = 0 THEN NULL ELSE I END";
        }
        db.ExecSQL(create + ")");
        db.ExecSQL(insert + " FROM N");
        return true;
    }();
    (void)filled;
    return db;
}

void OpenWideGrid(benchmark::State& state) {
    WideDatabase();
    sqlite3* handle = WideDatabase().Handle();
    double ours = 0, floor = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            Query q;
            q.SetDatabaseName("Data_Base_Wide");
            q.SQL().Add("SELECT * FROM VELTA.GRADE");
            q.Open();
            benchmark::DoNotOptimize(q.RecordCount());
        }
        ours += Ms(start);
        start = std::chrono::steady_clock::now();
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(handle, "SELECT * FROM VELTA__GRADE", -1, &stmt, nullptr);
        std::size_t seen = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < kWideColumns; ++c) {
                sqlite3_value* v = sqlite3_column_value(stmt, c);
                if (sqlite3_value_type(v) == SQLITE_TEXT)
                    seen += static_cast<std::size_t>(sqlite3_value_bytes(v));
                else
                    seen += sqlite3_value_double(v) != 0;
            }
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(seen);
        floor += Ms(start);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["ms"] = ours / n;
    state.counters["raw_ms"] = floor / n;
    state.counters["ratio"] = floor > 0 ? ours / floor : 0;
}
BENCHMARK(OpenWideGrid)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
