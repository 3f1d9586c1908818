// The engine's statement layer against the raw engine: reading rows through
// Statement, running one SQL text again and again (served from the cache: no
// new translation, no new prepare), and executing one prepared change row
// after row.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

#include "../../../support/Cronometro.h"
#include "../../../support/PisoDeclarado.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"

namespace {

using velta::bench::Ms;

constexpr int kRows = 100000;

// A database in memory made by `statements`, once per program.
std::unique_ptr<velta::db::Database> inMemory(std::initializer_list<const char*> statements) {
    auto db = std::make_unique<velta::db::Database>();
    db->Params().SetValue("SERVER NAME", ":memory:");
    db->Open();
    for (const char* sql : statements)
        db->ExecSQL(sql);
    return db;
}

velta::db::Database& filled() {
    static const auto db = inMemory(
        {"create table velta.leitura (c0 number, c1 number, c2 varchar2(20), c3 varchar2(20), "
         "c4 date, c5 number, c6 varchar2(40), c7 number, c8 varchar2(10), c9 number)",
         "insert into velta.leitura with recursive n(i) as (select 1 union all select i + 1 "
         "from n where i < 100000) select i, i * 1.5, 'texto ' || i, 'abc', 45000 + i, i, "
         "'uma descricao mais longa', i, 'x', -i from n"});
    return *db;
}

void BM_StatementRead(benchmark::State& state) {
    auto& db = filled();
    for (auto _ : state) {
        velta::db::Statement st = db.Prepare("select * from velta.leitura");
        st.Bind({});
        double sum = 0;
        std::size_t bytes = 0;
        while (st.Step()) {
            for (int c = 0; c < 10; ++c) {
                if (st.ColumnType(c) == velta::db::FieldType::String)
                    bytes += st.AsText(c).size();
                else
                    sum += st.AsDouble(c);
            }
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_StatementRead)->Unit(benchmark::kMillisecond);

void BM_RawSqliteRead(benchmark::State& state) {
    sqlite3* h = filled().Handle();
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(h, "SELECT * FROM VELTA__LEITURA", -1, &s, nullptr);
        double sum = 0;
        std::size_t bytes = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < 10; ++c) {
                if (sqlite3_column_type(s, c) == SQLITE_TEXT)
                    bytes += static_cast<std::size_t>(sqlite3_column_bytes(s, c));
                else
                    sum += sqlite3_column_double(s, c);
            }
        }
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RawSqliteRead)->Unit(benchmark::kMillisecond);

// One Oracle text run again and again: the translation and the engine's
// prepared statement come from the cache.
void BM_RepeatedOracleText(benchmark::State& state) {
    auto& db = filled();
    velta::db::Params p;
    p.CreateParam("ID").SetAsInteger(1);
    const auto before = db.Stats();
    for (auto _ : state) {
        velta::db::Statement st = db.Prepare(
            "select nvl(c2, 'x') || c3, to_char(c4, 'dd/mm/yyyy') from velta.leitura where c0 = "
            ":ID and rownum = 1");
        st.Bind(p);
        benchmark::DoNotOptimize(st.Step());
    }
    const auto after = db.Stats();
    state.counters["translations"] = static_cast<double>(after.translations - before.translations);
    state.counters["prepares"] = static_cast<double>(after.prepares - before.prepares);
}
BENCHMARK(BM_RepeatedOracleText);

// One indexed row looked up again and again through a statement prepared
// once and rebound per lookup, against the same lookup on the raw engine.
constexpr int kLookups = 10000;

velta::db::Database& indexed() {
    static const auto db =
        inMemory({"create table velta.pauta (produto number, tabela number, preco number)",
                  "create index velta.ix_pauta on velta.pauta (tabela, produto)",
                  "insert into velta.pauta with recursive n(i) as (select 1 union all select i + 1 "
                  "from n where i < 10000) select i, 7, i * 1.5 from n"});
    return *db;
}

void BM_RebindLookup(benchmark::State& state) {
    auto& db = indexed();
    velta::db::Statement st = db.Prepare(
        "select preco from velta.pauta where produto = :produto and tabela = :tabela and preco > "
        "0");
    velta::db::Params p;
    p.CreateParam("tabela").SetValue(velta::rtl::Variant(7));
    velta::db::Param& produto = p.CreateParam("produto");
    double sum = 0;
    for (auto _ : state) {
        for (int i = 1; i <= kLookups; ++i) {
            produto.SetValue(velta::rtl::Variant(i));
            st.Bind(p);
            if (st.Step())
                sum += st.AsDouble(0);
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_RebindLookup)->Unit(benchmark::kMillisecond);

void BM_RawRebindLookup(benchmark::State& state) {
    sqlite3* h = indexed().Handle();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT PRECO FROM VELTA__PAUTA WHERE PRODUTO = ?1 AND TABELA = ?2 AND "
                       "PRECO > 0",
                       -1, &s, nullptr);
    double sum = 0;
    for (auto _ : state) {
        for (int i = 1; i <= kLookups; ++i) {
            sqlite3_reset(s);
            sqlite3_bind_int64(s, 1, i);
            sqlite3_bind_int64(s, 2, 7);
            if (sqlite3_step(s) == SQLITE_ROW)
                sum += sqlite3_column_double(s, 0);
        }
    }
    sqlite3_finalize(s);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_RawRebindLookup)->Unit(benchmark::kMillisecond);
VELTA_BENCH_FLOOR("BM_StatementRead", "BM_RawSqliteRead");
VELTA_BENCH_FLOOR("BM_RebindLookup", "BM_RawRebindLookup");

// One prepared INSERT of 11 values (6 of them texts for VARCHAR2 columns) executed again row after
// row, as an import writes its work table, against the same rows bound, stepped and reset on the
// raw engine in the same run. Each side writes in a transaction of its own, rolled back.
constexpr int kInserts = 20000;

velta::db::Database& workTable() {
    static const auto db = inMemory(
        {"create table velta.remessa (produto varchar2(6), quantidade number, unidade "
         "varchar2(3), peso number, barras varchar2(20), carga varchar2(10), pedido "
         "varchar2(6), entrega number, linha number, caracteres number, tipo varchar2(2))"});
    return *db;
}

std::string barcode(int i) {
    std::string s = std::to_string(i);
    return std::string(10 - s.size(), '0') + s;
}

void BM_ExecuteAgain(benchmark::State& state) {
    auto& db = workTable();
    sqlite3* h = db.Handle();
    velta::db::Statement st = db.Prepare(
        "insert into velta.remessa (produto, quantidade, unidade, peso, barras, carga, pedido, "
        "entrega, linha, caracteres, tipo) values (:PRODUTO, :QUANTIDADE, :UNIDADE, :PESO, "
        ":BARRAS, :CARGA, :PEDIDO, :ENTREGA, :LINHA, :CARACTERES, :TIPO)");
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO VELTA__REMESSA (PRODUTO, QUANTIDADE, UNIDADE, PESO, BARRAS, "
                       "CARGA, PEDIDO, ENTREGA, LINHA, CARACTERES, TIPO) VALUES (?1, ?2, ?3, ?4, "
                       "?5, ?6, ?7, ?8, ?9, ?10, ?11)",
                       -1, &raw, nullptr);
    velta::db::Params p;
    for (const char* name : {"PRODUTO", "QUANTIDADE", "UNIDADE", "PESO", "BARRAS", "CARGA",
                             "PEDIDO", "ENTREGA", "LINHA", "CARACTERES", "TIPO"})
        p.CreateParam(name);
    velta::db::Param& produto = p.ParamByName("PRODUTO");
    velta::db::Param& quantidade = p.ParamByName("QUANTIDADE");
    velta::db::Param& unidade = p.ParamByName("UNIDADE");
    velta::db::Param& peso = p.ParamByName("PESO");
    velta::db::Param& barras = p.ParamByName("BARRAS");
    velta::db::Param& carga = p.ParamByName("CARGA");
    velta::db::Param& pedido = p.ParamByName("PEDIDO");
    velta::db::Param& entrega = p.ParamByName("ENTREGA");
    velta::db::Param& linha = p.ParamByName("LINHA");
    velta::db::Param& caracteres = p.ParamByName("CARACTERES");
    velta::db::Param& tipo = p.ParamByName("TIPO");
    double ours = 0, floor = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        db.StartTransaction();
        for (int i = 0; i < kInserts; ++i) {
            produto.SetAsString("000101");
            quantidade.SetAsFloat(1);
            unidade.SetAsString("KG");
            peso.SetAsFloat(12.5);
            barras.SetAsString(barcode(i));
            carga.SetAsString("");
            pedido.SetAsString("000001");
            entrega.SetValue(velta::rtl::Variant::Null());
            linha.SetAsInteger(i + 1);
            caracteres.SetAsInteger(35);
            tipo.SetAsString("A");
            st.Execute(p);
        }
        db.Rollback();
        ours += Ms(start);
        start = std::chrono::steady_clock::now();
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < kInserts; ++i) {
            sqlite3_bind_text(raw, 1, "000101", -1, SQLITE_STATIC);
            sqlite3_bind_double(raw, 2, 1);
            sqlite3_bind_text(raw, 3, "KG", -1, SQLITE_STATIC);
            sqlite3_bind_double(raw, 4, 12.5);
            const std::string b = barcode(i);
            sqlite3_bind_text(raw, 5, b.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_null(raw, 6);
            sqlite3_bind_text(raw, 7, "000001", -1, SQLITE_STATIC);
            sqlite3_bind_null(raw, 8);
            sqlite3_bind_int(raw, 9, i + 1);
            sqlite3_bind_int(raw, 10, 35);
            sqlite3_bind_text(raw, 11, "A", -1, SQLITE_STATIC);
            sqlite3_step(raw);
            sqlite3_reset(raw);
        }
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        floor += Ms(start);
    }
    sqlite3_finalize(raw);
    const auto n = static_cast<double>(state.iterations());
    state.counters["ms"] = ours / n;
    state.counters["raw_ms"] = floor / n;
    state.counters["ratio"] = floor > 0 ? ours / floor : 0;
    state.SetItemsProcessed(state.iterations() * kInserts);
}

// A parametrised UPDATE by key with the dialect's per-row functions (TRUNC of
// a date, USER fitted to its column), as a settlement keeps its titles in
// step, executed row after row with one parameter list, against the same
// engine text with the same values run on the raw engine ("raw_ms": the
// layer's own cost per row) and against the same change without the
// functions ("plain_ms": what the functions cost). Each side writes in a
// transaction of its own, rolled back.
constexpr int kUpdates = 10000;

velta::db::Database& titles() {
    static const auto db = inMemory(
        {"create table velta.titulo (t number primary key, valor number, data_baixa date, tipo "
         "number, usuario varchar2(30))",
         "insert into velta.titulo (t, valor) with recursive n(i) as (select 1 union all select i "
         "+ 1 from n where i < 10000) select i, i * 1.5 from n"});
    return *db;
}

// The engine text of the statement `run` executes first on `h`.
std::string engineText(sqlite3* h, const std::function<void()>& run) {
    std::string text;
    sqlite3_trace_v2(
        h, SQLITE_TRACE_STMT,
        [](unsigned, void* ctx, void* stmt, void*) {
            auto* t = static_cast<std::string*>(ctx);
            if (t->empty())
                *t = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
            return 0;
        },
        &text);
    run();
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    return text;
}

// Runs `sql` raw for every row with the values of BM_UpdateAgain; its time.
double rawUpdates(sqlite3* h, const std::string& sql, bool withUser) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
        throw std::runtime_error("the raw update does not prepare: " +
                                 std::string(sqlite3_errmsg(h)));
    const auto start = std::chrono::steady_clock::now();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 1; i <= kUpdates; ++i) {
        sqlite3_bind_double(raw, 1, i * 0.5);
        sqlite3_bind_int(raw, 2, i % 3 == 0 ? 0 : 1);
        sqlite3_bind_double(raw, 3, 46000.25 + i % 30);
        if (i % 5 == 0)
            sqlite3_bind_null(raw, 4);
        else
            sqlite3_bind_double(raw, 4, 7900 + i % 4);
        sqlite3_bind_int(raw, 5, 1);
        if (withUser) {
            sqlite3_bind_text(raw, 6, "VELTA", -1, SQLITE_STATIC);
            sqlite3_bind_double(raw, 7, i);
        } else {
            sqlite3_bind_double(raw, 6, i);
        }
        if (sqlite3_step(raw) != SQLITE_DONE)
            throw std::runtime_error("the raw update fails: " + std::string(sqlite3_errmsg(h)));
        sqlite3_reset(raw);
    }
    const double ms = Ms(start);
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_finalize(raw);
    return ms;
}

void BM_UpdateAgain(benchmark::State& state) {
    auto& db = titles();
    sqlite3* h = db.Handle();
    velta::db::Statement st = db.Prepare(
        "update velta.titulo set valor = :VALOR, data_baixa = case when :QUITADO = 1 then "
        "trunc(:DATA) end, tipo = :TIPO, usuario = case when :LINHAS = 1 then user end where t = "
        ":T");
    velta::db::Params p;
    for (const char* name : {"VALOR", "QUITADO", "DATA", "TIPO", "LINHAS", "T"})
        p.CreateParam(name);
    velta::db::Param& valor = p.ParamByName("VALOR");
    velta::db::Param& quitado = p.ParamByName("QUITADO");
    velta::db::Param& data = p.ParamByName("DATA");
    velta::db::Param& tipo = p.ParamByName("TIPO");
    velta::db::Param& linhas = p.ParamByName("LINHAS");
    velta::db::Param& titulo = p.ParamByName("T");
    const auto row = [&](int i) {
        valor.SetAsFloat(i * 0.5);
        quitado.SetAsInteger(i % 3 == 0 ? 0 : 1);
        data.SetAsDateTime(46000.25 + i % 30);
        if (i % 5 == 0)
            tipo.SetValue(velta::rtl::Variant::Null());
        else
            tipo.SetAsFloat(7900 + i % 4);
        linhas.SetAsInteger(1);
        titulo.SetAsFloat(i);
        st.Execute(p);
    };
    db.StartTransaction();
    const std::string text = engineText(h, [&] { row(1); });
    db.Rollback();
    if (text.empty())
        throw std::runtime_error("the update ran no engine statement");
    double ours = 0, floor = 0, plain = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        db.StartTransaction();
        for (int i = 1; i <= kUpdates; ++i)
            row(i);
        ours += Ms(start);
        db.Rollback();
        floor += rawUpdates(h, text, false);
        plain += rawUpdates(h,
                            "UPDATE VELTA__TITULO SET VALOR = ?1, DATA_BAIXA = CASE WHEN ?2 = 1 "
                            "THEN ?3 END, TIPO = ?4, USUARIO = CASE WHEN ?5 = 1 THEN ?6 END "
                            "WHERE T = ?7",
                            true);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["ms"] = ours / n;
    state.counters["raw_ms"] = floor / n;
    state.counters["ratio"] = floor > 0 ? ours / floor : 0;
    state.counters["plain_ms"] = plain / n;
    state.counters["ratio_plain"] = plain > 0 ? ours / plain : 0;
    state.SetItemsProcessed(state.iterations() * kUpdates);
}
BENCHMARK(BM_UpdateAgain)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ExecuteAgain)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
