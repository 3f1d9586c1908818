// Opening a query of 100 000 rows x 10 columns and reading every field
// through the dataset API, against the same loop written on sqlite3_step.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "platform/db/Database.h"
#include "platform/db/dataset/Query.h"

using namespace velta::db;

namespace {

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

}  // namespace
