// The kit console's marks on a load of 500 invoices: "Selecionar Todos"
// (answering No to the 50-invoice question) and "Inverter Seleção", then the
// selection of 50 marked invoices (key 1 and Q_NFeSelecionada). Target:
// 50 ms. Floor of the same run ("raw_ms", "ratio"): the translated
// Q_Romaneio statement stepped once through sqlite3 plus 50 key-list inserts
// in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>

#include "../../support/BancoArquivo.h"
#include "../../support/Cronometro.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Statement.h"
#include "platform/db/dialect/Translator.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

using velta::bench::Ms;

constexpr int kNotas = 500;

struct Fixture {
    std::unique_ptr<bench::BancoArquivo> base;
    ui::HeadlessBackend backend;
    TF_eDoc_Nativo* console = nullptr;
};

Fixture& TheFixture() {
    static Fixture f;
    if (f.base)
        return f;
    f.base = std::make_unique<bench::BancoArquivo>();
    db::Database& d = f.base->Db();
    f.base->InsereEmpresa();
    d.ExecSQL(
        "INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO) "
        "VALUES (1, 1, SYSDATE, 'F')");
    d.StartTransaction();
    for (int i = 1; i <= kNotas; ++i) {
        const std::string n = std::to_string(i);
        f.base->InserePedidoENota(i);
        d.ExecSQL(
            "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
            "SERIE, MODELO, SITUACAO, FORMA_EMISSAO) VALUES (" +
            n + ", 1, " + n + ", '1', '55', 'P', 1)");
    }
    d.Commit();
    ui::App().SetBackend(&f.backend);
    f.console = ui::Create<TF_eDoc_Nativo>(nullptr);
    for (ui::TabSheet* t :
         {&f.console->TabSheetNFe, &f.console->TabSheetCTe, &f.console->TabSheetNFSe,
          &f.console->TabSheetOrdemCompra, &f.console->TabSheetViagem, &f.console->TabSheetMDFe,
          &f.console->TabSheetDFe})
        t->SetTabVisible(false);
    InsereClausulaIn(14, 1);
    f.console->Q_Romaneio.Open();
    return f;
}

double RawMs(db::Database& d, db::Query& q) {
    const auto inicio = std::chrono::steady_clock::now();
    const db::dialect::Translation t = db::dialect::Translate(q.SQL().Text(), nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(d.Handle(), t.sql.c_str(), -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            (void)sqlite3_column_value(stmt, c);
    sqlite3_finalize(stmt);
    sqlite3_exec(d.Handle(), "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insere = nullptr;
    sqlite3_prepare_v2(d.Handle(),
                       "INSERT INTO temp.VELTA__CLAUSULA_IN (CHAVE, NUMERO) VALUES (99, ?1)", -1,
                       &insere, nullptr);
    for (int i = 1; i <= 50 && insere != nullptr; ++i) {
        sqlite3_bind_int(insere, 1, i);
        sqlite3_step(insere);
        sqlite3_reset(insere);
    }
    sqlite3_finalize(insere);
    sqlite3_exec(d.Handle(), "DELETE FROM temp.VELTA__CLAUSULA_IN WHERE CHAVE = 99", nullptr,
                 nullptr, nullptr);
    sqlite3_exec(d.Handle(), "COMMIT", nullptr, nullptr, nullptr);
    return Ms(inicio);
}

void BM_SelecionarInverterESelecionar50(benchmark::State& state) {
    Fixture& f = TheFixture();
    TF_eDoc_Nativo& c = *f.console;
    double nosso = 0, raw = 0;
    int iteracoes = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        f.backend.ExpectMessage("Deseja selecionar apenas as 50 primeiras NFe´s ?")
            .Answer(ui::mrNo);
        c.b_SelecionarTodos.Click();
        c.b_InverterSelecao.Click();
        // 50 marked for the selection.
        c.Q_Romaneio.First();
        for (int i = 0; i < 50; ++i, c.Q_Romaneio.Next()) {
            c.Q_Romaneio.Edit();
            c.Q_Romaneio.FieldByName("SEL").SetAsInteger(1);
            c.Q_Romaneio.Post();
        }
        const int selecionadas = c.selecionarNFe()->RecordCount();
        nosso += Ms(inicio);
        raw += RawMs(f.base->Db(), c.Q_Romaneio);
        ++iteracoes;
        if (selecionadas != 50)
            state.SkipWithError("the selection did not hold 50 invoices");
    }
    state.counters["ms"] = nosso / iteracoes;
    state.counters["raw_ms"] = raw / iteracoes;
    state.counters["ratio"] = raw > 0 ? nosso / raw : 0;
}
BENCHMARK(BM_SelecionarInverterESelecionar50)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

namespace {

void BM_Partes(benchmark::State& state) {
    Fixture& f = TheFixture();
    TF_eDoc_Nativo& c = *f.console;
    double reabre = 0, marca = 0, inverte = 0, seleciona = 0;
    int n = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        c.Q_Romaneio.Close();
        c.Q_Romaneio.Open();
        auto t1 = std::chrono::steady_clock::now();
        f.backend.ExpectMessage("Deseja selecionar apenas as 50 primeiras NFe´s ?")
            .Answer(ui::mrNo);
        c.b_SelecionarTodos.Click();
        auto t2 = std::chrono::steady_clock::now();
        c.b_InverterSelecao.Click();
        auto t3 = std::chrono::steady_clock::now();
        c.selecionarNFe();
        auto t4 = std::chrono::steady_clock::now();
        reabre += Ms(t1 - t0);
        marca += Ms(t2 - t1);
        inverte += Ms(t3 - t2);
        seleciona += Ms(t4 - t3);
        ++n;
    }
    state.counters["reabre"] = reabre / n;
    state.counters["selecionar_todos"] = marca / n;
    state.counters["inverter"] = inverte / n;
    state.counters["selecionarNFe"] = seleciona / n;
}
BENCHMARK(BM_Partes)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
