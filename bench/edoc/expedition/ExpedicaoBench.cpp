// "Exportação de Produtos Expedidos" moving 2 000 shipped boxes of one order
// item to the item of another order in one transfer ("Insere Todos",
// answering Yes), on a file database. Target: 1 s. Floor of the same run
// ("raw_ms", "ratio"): in one sqlite3 transaction, per box the update of its
// item, the package's reception-consistency delete and a control row, then
// the items' shipped quantities through the same package call.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>

#include "../../support/BancoArquivo.h"
#include "../../support/Cronometro.h"
#include "edoc/expedition/U_ExportacaoProdutosExpedidos.h"
#include "platform/db/dialect/Translator.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

using velta::bench::Ms;

constexpr int kCaixas = 2000;

// What the person does, through the application's dispatch as a click or a
// key would go (the focus moves run the fields' exits).
void Foca(ui::WinControl& c) {
    ui::App().Dispatch([&c] { c.SetFocus(); }, &c);
}

void Preenche(ui::CustomEdit& e, const std::string& texto) {
    Foca(e);
    ui::App().Dispatch([&e, &texto] { e.SetText(texto); }, &e);
}

void Clica(ui::Control& b) {
    ui::App().Dispatch([&b] { b.Click(); }, &b);
}

const char* const kTodas =
    "Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido "
    "origem/destino ?";

struct Fixture {
    std::unique_ptr<bench::BancoArquivo> base;
    ui::HeadlessBackend backend;
};

Fixture& TheFixture() {
    static Fixture f;
    if (f.base)
        return f;
    f.base = std::make_unique<bench::BancoArquivo>();
    db::Database& d = f.base->Db();
    f.base->InsereEmpresa();
    d.ExecSQL(
        "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, NOME) VALUES "
        "(1, '100', 'PICANHA')");
    d.ExecSQL(
        "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, "
        "SITUACAO) VALUES (10, 1, 10, 'A'), (20, 1, 20, 'A')");
    d.ExecSQL(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_PRODUTO) VALUES (101, 10, 1), (201, 20, 1)");
    d.StartTransaction();
    for (int i = 1; i <= kCaixas; ++i) {
        const std::string n = std::to_string(i);
        d.ExecSQL(
            "INSERT INTO VELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
            "SEQUENCIAL_PRODUTO, PESO, NUMERO_CAIXA) VALUES (" +
            n + ", 101, 1, 10, 'C" + n + "')");
    }
    d.Commit();
    ui::App().SetBackend(&f.backend);
    return f;
}

// The boxes back at the source item, without control rows (not timed).
void Restaura(db::Database& d) {
    d.ExecSQL("UPDATE VELTA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = 101");
    d.ExecSQL("DELETE FROM VELTA_VEN.CONTROLE_ETIQUETA");
    d.ExecSQL("UPDATE VELTA_VEN.ITEM_PEDIDO SET EXPEDIDO = NULL");
}

double RawMs(db::Database& d) {
    auto prepara = [&](const std::string& sql) {
        const db::dialect::Translation t = db::dialect::Translate(sql, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(d.Handle(), t.sql.c_str(), -1, &s, nullptr);
        return s;
    };
    const auto inicio = std::chrono::steady_clock::now();
    sqlite3_exec(d.Handle(), "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* move = prepara(
        "UPDATE VELTA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = 201 "
        "WHERE ID_ITEM_PEDIDO_LOTE = :ID");
    sqlite3_stmt* consist =
        prepara("DELETE FROM VELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE ID_ITEM_PEDIDO_LOTE = :ID");
    sqlite3_stmt* controle = prepara(
        "INSERT INTO VELTA_VEN.CONTROLE_ETIQUETA (ID_CONTROLE_ETIQUETA, NUMERO_CAIXA, "
        "SEQUENCIAL_PEDIDO_ORIGEM, SEQUENCIAL_PEDIDO_DESTINO) VALUES (:ID, :CAIXA, 10, 20)");
    for (int i = 1; i <= kCaixas; ++i) {
        for (sqlite3_stmt* s : {move, consist}) {
            sqlite3_bind_int(s, 1, i);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        const std::string caixa = "C" + std::to_string(i);
        sqlite3_bind_int(controle, 1, 900000 + i);
        sqlite3_bind_text(controle, 2, caixa.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(controle);
        sqlite3_reset(controle);
    }
    for (sqlite3_stmt* s : {move, consist, controle})
        sqlite3_finalize(s);
    sqlite3_exec(d.Handle(), "COMMIT", nullptr, nullptr, nullptr);
    d.ExecSQL(
        "BEGIN VELTA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(101); "
        "VELTA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(201); END;");
    return Ms(inicio);
}

void BM_Transferir2000Caixas(benchmark::State& state) {
    Fixture& f = TheFixture();
    db::Database& d = f.base->Db();
    double nosso = 0, raw = 0;
    int iteracoes = 0;
    for (auto _ : state) {
        Restaura(d);
        auto* dialogo = ui::Create<TF_ExportacaoProdutosExpedidos>(nullptr);
        double ms = 0;
        std::int64_t movidas = 0;
        f.backend.ExpectModal("TF_ExportacaoProdutosExpedidos", [&](ui::Form&) {
            Preenche(dialogo->edPedidoOrigem, "10");
            Foca(dialogo->edItemOrigem);
            Preenche(dialogo->edPedidoDestino, "20");
            Foca(dialogo->edItemDestino);
            Foca(dialogo->edItemOrigem);
            f.backend.ExpectMessage(kTodas).Answer(ui::mrYes);
            const auto inicio = std::chrono::steady_clock::now();
            Clica(dialogo->btnInsereTodos);
            ms = Ms(inicio);
            movidas = dialogo->Q_Destino.RecordCount();
            dialogo->Close();
        });
        dialogo->ShowModal();
        ui::Free(dialogo);
        nosso += ms;
        Restaura(d);
        raw += RawMs(d);
        ++iteracoes;
        if (movidas != kCaixas)
            state.SkipWithError("the transfer did not move every box");
    }
    state.counters["ms"] = nosso / iteracoes;
    state.counters["raw_ms"] = raw / iteracoes;
    state.counters["ratio"] = raw > 0 ? nosso / raw : 0;
    state.counters["target_ms"] = 1000;
}
BENCHMARK(BM_Transferir2000Caixas)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
