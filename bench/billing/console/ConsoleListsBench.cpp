// The billing console's load list (Q_Romaneio, re-read every 60 s for meat
// plants) and dashboard (Q_Painel) on a file database of 20 000 loads,
// 80 000 orders and 160 000 notes, against the same translated SQL stepped
// through sqlite3_step on the same connection. Each iteration times both, so
// the counters carry the floor of the same run ("raw_ms", "ratio"); the
// query plans are checked once for a full scan of the notes or the orders.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "../../support/BancoArquivo.h"
#include "../../support/Cronometro.h"
#include "billing/console/U_Faturamento.h"
#include "database/Accounts.h"
#include "database/schema/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/dialect/Translator.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"

using namespace velta;

namespace {

using velta::bench::Ms;

constexpr int kLoads = 20000;
constexpr int kOrdersPerLoad = 4;
constexpr int kNotesPerOrder = 2;
constexpr int kLoadsPerDay = 300;

using velta::bench::BancoArquivo;

struct Fixture {
    std::unique_ptr<BancoArquivo> base;
    rtl::TDateTime hoje = 0;
};

void Fill(db::Database& d, rtl::TDateTime ultimoDia) {
    d.ExecSQL(
        "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) "
        "VALUES (1, 'Frigorífico', 'FRIG')");
    d.ExecSQL("INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)");
    d.StartTransaction();
    db::Statement romaneio = d.Prepare(
        "INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, "
        "PLACA_VEICULO, UF_PLACA, NUMERO_LACRE) VALUES (:R, 1, :DATA, 'F', 'ABC1D23', 'SP', :L)");
    db::Statement pedido = d.Prepare(
        "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, "
        "SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (:P, 1, :P, :R, :S)");
    db::Statement item = d.Prepare(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "QUANTIDADE_FATURAR) VALUES (:P, :P, 10)");
    db::Statement nf = d.Prepare(
        "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, "
        "FORMA_EMISSAO) VALUES (:N, 1, :SNF, :F)");
    db::Statement nota = d.Prepare(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, "
        "SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, ORIGEM, SITUACAO, DATA_EMISSAO, DATA_SAIDA) "
        "VALUES (:N, 1, :N, :P, :R, 'A', :S, :DIA, :DIA)");
    db::Params p;
    int numeroNota = 0;
    for (int r = 1; r <= kLoads; ++r) {
        const rtl::TDateTime dia = ultimoDia - (kLoads - r) / kLoadsPerDay;
        p.CreateParam("R").SetAsInteger(r);
        p.CreateParam("DATA").SetAsDateTime(dia + 0.3);
        p.CreateParam("L").SetAsString(r % 3 ? "L" : "");
        romaneio.Execute(p);
        for (int o = 0; o < kOrdersPerLoad; ++o) {
            const int numeroPedido = (r - 1) * kOrdersPerLoad + o + 1;
            const bool faturado = dia < ultimoDia || o % 2 == 0;
            p.CreateParam("P").SetAsInteger(numeroPedido);
            p.CreateParam("S").SetAsString(faturado ? "F" : "A");
            pedido.Execute(p);
            item.Execute(p);
            for (int n = 0; n < kNotesPerOrder; ++n) {
                p.CreateParam("N").SetAsInteger(++numeroNota);
                p.CreateParam("DIA").SetAsDateTime(dia);
                const bool contingencia = numeroNota % 97 == 0;
                p.CreateParam("SNF").SetAsString(contingencia ? "P" : "A");
                p.CreateParam("F").SetAsInteger(contingencia ? 2 : 1);
                p.CreateParam("S").SetAsString(numeroNota % 5 ? "I" : "A");
                nf.Execute(p);
                nota.Execute(p);
            }
        }
    }
    d.Commit();
}

Fixture& TheFixture() {
    static Fixture f = [] {
        // The application first, so that it outlives the fixture: closing the
        // database at exit still notifies the consoles' controls.
        ui::App();
        Fixture x;
        x.base = std::make_unique<BancoArquivo>();
        x.hoje = rtl::Date();
        Fill(x.base->Db(), x.hoje);
        return x;
    }();
    return f;
}

// The console's load-list query with its parameters for a period.
void Parametros(db::Query& q, rtl::TDateTime inicio, rtl::TDateTime fim) {
    q.ParamByName("DATA_INICIAL").SetAsDateTime(inicio);
    q.ParamByName("DATA_FINAL").SetAsDateTime(fim + 0.99999);
    q.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
    for (const char* caixa : {"PENDENTES", "APTOS", "FATURADOS", "AURORIZADOS"})
        q.ParamByName(caixa).SetAsInteger(1);
}

// Steps the translated text of `q` through sqlite3 with the query's values.
double RawMs(db::Database& d, db::Query& q, int& linhas) {
    const db::dialect::Translation t = db::dialect::Translate(q.SQL().Text(), nullptr);
    const auto inicio = std::chrono::steady_clock::now();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(d.Handle(), t.sql.c_str(), -1, &stmt, nullptr);
    for (std::size_t i = 0; i < t.slots.size(); ++i) {
        const rtl::Variant v = q.ParamByName(t.slots[i].name).value;
        sqlite3_bind_double(stmt, static_cast<int>(i) + 1, v.AsFloat());
    }
    linhas = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            (void)sqlite3_column_value(stmt, c);
        ++linhas;
    }
    sqlite3_finalize(stmt);
    return Ms(inicio);
}

// "SCAN" of the notes or the orders in the plan of the translated text.
bool VarreNotasOuPedidos(db::Database& d, db::Query& q) {
    const db::dialect::Translation t = db::dialect::Translate(q.SQL().Text(), nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(d.Handle(), ("EXPLAIN QUERY PLAN " + t.sql).c_str(), -1, &stmt, nullptr);
    bool varre = false;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const std::string linha = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3));
        if (std::getenv("VELTA_BENCH_PLAN"))
            std::fprintf(stderr, "  %s\n", linha.c_str());
        if (linha.rfind("SCAN ", 0) == 0 &&
            (linha.find("NOTA_SAIDA") != std::string::npos ||
             linha.find("PEDIDO ") != std::string::npos ||
             linha.find("VELTA_VEN__PEDIDO") != std::string::npos)) {
            std::fprintf(stderr, "plan: %s\n", linha.c_str());
            varre = true;
        }
    }
    sqlite3_finalize(stmt);
    return varre;
}

void Lista(benchmark::State& state, db::Query& q) {
    Fixture& f = TheFixture();
    if (VarreNotasOuPedidos(f.base->Db(), q))
        state.SkipWithError("the plan scans NOTA_SAIDA or PEDIDO");
    double raw = 0;
    int linhas = 0, iteracoes = 0;
    double nosso = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        q.Close();
        q.Open();
        linhas = q.RecordCount();
        nosso += Ms(inicio);
        int rawLinhas = 0;
        state.PauseTiming();
        raw += RawMs(f.base->Db(), q, rawLinhas);
        state.ResumeTiming();
        ++iteracoes;
    }
    state.counters["rows"] = linhas;
    state.counters["ms"] = nosso / iteracoes;
    state.counters["raw_ms"] = raw / iteracoes;
    state.counters["ratio"] = nosso / raw;
}

db::Query& Romaneios() {
    static TF_Faturamento* console = [] {
        TheFixture();
        auto* c = new TF_Faturamento(nullptr);
        c->Q_Empresa.Open();
        return c;
    }();
    return console->Q_Romaneio;
}

void BM_Romaneio_Dia(benchmark::State& state) {
    db::Query& q = Romaneios();
    const rtl::TDateTime hoje = TheFixture().hoje;
    q.Close();
    Parametros(q, hoje, hoje);
    Lista(state, q);
}

void BM_Romaneio_Mes(benchmark::State& state) {
    db::Query& q = Romaneios();
    const rtl::TDateTime hoje = TheFixture().hoje;
    q.Close();
    Parametros(q, hoje - 29, hoje);
    Lista(state, q);
}

void BM_Painel(benchmark::State& state) {
    static TF_Faturamento* console = [] {
        TheFixture();
        return new TF_Faturamento(nullptr);
    }();
    db::Query& q = console->Q_Painel;
    q.BeforeOpen = nullptr;
    q.ParamByName("DATA_FATURAMENTO").SetAsDateTime(TheFixture().hoje);
    q.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
    Lista(state, q);
}

}  // namespace

BENCHMARK(BM_Romaneio_Dia)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Romaneio_Mes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Painel)->Unit(benchmark::kMillisecond);
