// The manual invoice editor's totals (Atualiza_Totais, run after every item,
// discount and freight change) on an invoice of 300 items and 3 000 batch
// weighings, and "Selecionar Todos" of the invoiced-notes screen on a load
// of 500 notes, each against its floor measured in the same iteration: the
// same aggregate SQL (translated) stepped through sqlite3, and the 500 keys
// read through sqlite3. Counters: "ms", "raw_ms", "ratio".
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>

#include "../support/BancoArquivo.h"
#include "../support/Cronometro.h"
#include "billing/invoice_editor/U_Faturamento_Nota_Saida.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/dialect/Translator.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

using velta::bench::Ms;

constexpr int kItens = 300;
constexpr int kPesagensPorItem = 10;
constexpr int kNotas = 500;

struct Fixture {
    std::unique_ptr<bench::BancoArquivo> base;
    ui::HeadlessBackend backend;
    TF_Nota_Faturada* tela = nullptr;
};

void Preenche(db::Database& d) {
    d.ExecSQL(
        "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) "
        "VALUES (1, 'Indústria', 'OUTR')");
    d.ExecSQL("INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)");
    d.StartTransaction();
    db::Params p;
    db::Statement produto = d.Prepare(
        "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
        "CODIGO_UNIDADE_MEDIDA, PESO_BRUTO) VALUES (:I, :I, 'PRODUTO', 'KG', 1.5)");
    db::Statement nota = d.Prepare(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
        "SEQUENCIAL_ROMANEIO, SITUACAO, SERIE, FRETE) VALUES (:N, 1, :N, 1, 'G', '1', 10)");
    db::Statement item = d.Prepare(
        "INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, "
        "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, "
        "TIPO_UNIDADE_MEDIDA, DESCONTO, PESO) VALUES (:I, :N, :I, 10, 12.345, :T, 2, 25.5)");
    db::Statement lote = d.Prepare(
        "INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, "
        "SEQUENCIAL_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO) VALUES (:L, :I, :L, 2.55)");
    for (int n = 1; n <= kNotas; ++n) {
        p.CreateParam("N").SetAsInteger(n);
        nota.Execute(p);
    }
    int l = 0;
    for (int i = 1; i <= kItens; ++i) {
        p.CreateParam("I").SetAsInteger(i);
        p.CreateParam("N").SetAsInteger(1);
        p.CreateParam("T").SetAsString(i % 3 ? "P" : "U");
        produto.Execute(p);
        item.Execute(p);
        for (int w = 0; w < kPesagensPorItem; ++w) {
            p.CreateParam("L").SetAsInteger(++l);
            lote.Execute(p);
        }
    }
    d.ExecSQL(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, "
        "SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR) VALUES (1, 1, 'PR', 15)");
    d.Commit();
}

Fixture& TheFixture() {
    static Fixture* f = [] {
        auto* x = new Fixture;
        x->base = std::make_unique<bench::BancoArquivo>();
        Preenche(x->base->Db());
        ui::App().SetBackend(&x->backend);
        x->tela = new TF_Nota_Faturada(nullptr);
        F_Nota_Faturada = x->tela;
        // Shown, so that every row change sets the row's actions as on screen.
        x->tela->Show();
        x->tela->Q_Nota_Fiscal.Close();
        x->tela->Q_Nota_Fiscal.ParamByName("romaneio").SetAsInteger(1);
        x->tela->Q_Nota_Fiscal.Open();
        return x;
    }();
    return *f;
}

// Steps the translated text of `q` through sqlite3 with the query's values.
double RawMs(db::Database& d, db::Query& q) {
    const db::dialect::Translation t = db::dialect::Translate(q.SQL().Text(), nullptr);
    const auto inicio = std::chrono::steady_clock::now();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(d.Handle(), t.sql.c_str(), -1, &stmt, nullptr);
    for (std::size_t i = 0; i < t.slots.size(); ++i)
        sqlite3_bind_double(stmt, static_cast<int>(i) + 1,
                            q.ParamByName(t.slots[i].name).value.AsFloat());
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            (void)sqlite3_column_value(stmt, c);
    sqlite3_finalize(stmt);
    return Ms(inicio);
}

void BM_Atualiza_Totais(benchmark::State& state) {
    Fixture& f = TheFixture();
    TF_Faturamento_Nota_Saida& e = *F_Faturamento_Nota_Saida;
    db::Query& nota = f.tela->Q_Nota_Fiscal;
    nota.Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(1));
    e.Q_Item_Saida.ParamByName("sequencial_nota_saida").SetAsInteger(1);
    e.Q_Item_Saida.Open();
    double nosso = 0, raw = 0;
    int iteracoes = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        e.Atualiza_Totais();
        nosso += Ms(inicio);
        state.PauseTiming();
        raw += RawMs(f.base->Db(), e.Q_Totais);
        nota.Cancel();
        state.ResumeTiming();
        ++iteracoes;
    }
    state.counters["items"] = e.Q_Item_Saida.RecordCount();
    state.counters["total"] = e.Q_Totais.FieldByName("TOTAL_NOTA").AsFloat();
    state.counters["ms"] = nosso / iteracoes;
    state.counters["raw_ms"] = raw / iteracoes;
    state.counters["ratio"] = nosso / raw;
}

void BM_Selecionar_Todos(benchmark::State& state) {
    Fixture& f = TheFixture();
    TF_Nota_Faturada& t = *f.tela;
    const std::string chaves = db::dialect::Translate(
                                   "SELECT N.SEQUENCIAL_NOTA_SAIDA FROM VELTA_MAT.NOTA_SAIDA N "
                                   "WHERE N.SEQUENCIAL_ROMANEIO = 1 ORDER BY N.NOTA_SAIDA",
                                   nullptr)
                                   .sql;
    double nosso = 0, raw = 0;
    int iteracoes = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        t.b_SelecionarClick(&t.b_Selecionar);
        nosso += Ms(inicio);
        state.PauseTiming();
        const auto r = std::chrono::steady_clock::now();
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(f.base->Db().Handle(), chaves.c_str(), -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            (void)sqlite3_column_double(stmt, 0);
        sqlite3_finalize(stmt);
        raw += Ms(r);
        state.ResumeTiming();
        ++iteracoes;
    }
    state.counters["selected"] = static_cast<double>(t.DBGrid1.SelectedRows().size());
    state.counters["ms"] = nosso / iteracoes;
    state.counters["raw_ms"] = raw / iteracoes;
    state.counters["ratio"] = nosso / raw;
}

}  // namespace

BENCHMARK(BM_Atualiza_Totais)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Selecionar_Todos)->Unit(benchmark::kMillisecond);
