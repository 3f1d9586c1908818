// An item of the manual invoice ("Gera Nota Fiscal") that takes 2 000 lots
// of its order item: the item's save, which reads the lots, checks the
// balance and the ICMS group and marks every lot as distributed to the item,
// against a raw UPDATE of the 2 000 lots in one transaction on sqlite3,
// measured in the same iteration. Counters: "ms", "raw_ms", "ratio".
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "../support/ArquivoComoABiblioteca.h"
#include "../support/BancoArquivo.h"
#include "../support/Cronometro.h"
#include "billing/console/U_Faturamento.h"
#include "billing/invoice_editor/U_Gera_Nota_Saida.h"
#include "billing/invoice_editor/U_Gera_Nota_Saida_Produto.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

using velta::bench::Ms;

constexpr int kLotes = 2000;

void Preenche(db::Database& d) {
    d.StartTransaction();
    for (const char* sql :
         {"INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) "
          "VALUES (1, 'Frigorífico', 'FRIG')",
          "INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)",
          "INSERT INTO VELTA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'SP', 1)",
          "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF) VALUES (10, "
          "'Açougue', 'SP')",
          "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) "
          "VALUES (1, 'VENDA')",
          "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
          "CODIGO_UNIDADE_MEDIDA, ID_GRUPO_ICMS) VALUES (1, 101, 'DIANTEIRO BOI', 'KG', 1)",
          "INSERT INTO VELTA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, ID_GRUPO_ICMS, "
          "SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, CODIGO_SITUACAO_TRIBUTARIA, "
          "CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ICMS) VALUES (1, 1, 1, 1, '000', 5101, 12)",
          "INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO) "
          "VALUES (310, 1, TRUNC(SYSDATE) + 0.5, 'F')",
          "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, "
          "SEQUENCIAL_ROMANEIO, SITUACAO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES "
          "(3101, 1, 3101, 310, 'F', 10, 1)",
          "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
          "SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_FATURAR, "
          "VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (3101, 3101, 1, 2000, 2000, 2000, 12.5, "
          "'P')"})
        d.ExecSQL(sql);
    db::Statement lote = d.Prepare(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
        "PESO, PESO_EMBALAGEM, DISTRIBUIDO) VALUES (:L, 3101, 10, 0.5, 0)");
    db::Params p;
    for (int l = 1; l <= kLotes; ++l) {
        p.CreateParam("L").SetAsInteger(l);
        lote.Execute(p);
    }
    d.Commit();
}

// The lots free again and no invoice on the load.
void Zera(db::Database& d) {
    d.StartTransaction();
    d.ExecSQL(
        "UPDATE VELTA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL");
    d.ExecSQL("DELETE FROM VELTA_VEN.ITEM_SAIDA_PRODUTO");
    d.ExecSQL("DELETE FROM VELTA_MAT.NOTA_SAIDA");
    d.Commit();
}

// The floor: the 2 000 lots marked by one UPDATE in one transaction.
double Piso(const std::string& arquivo) {
    sqlite3* h = nullptr;
    sqlite3_open(arquivo.c_str(), &h);
    velta::bench::ArquivoComoABiblioteca(h);
    const auto inicio = std::chrono::steady_clock::now();
    sqlite3_exec(h,
                 "BEGIN IMMEDIATE; UPDATE VELTA_VEN__ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 1, "
                 "ID_ITEM_SAIDA_PRODUTO = 1 WHERE ID_ITEM_PEDIDO_LOTE BETWEEN 1 AND 2000; COMMIT",
                 nullptr, nullptr, nullptr);
    const double ms = Ms(inicio);
    sqlite3_exec(h,
                 "UPDATE VELTA_VEN__ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, "
                 "ID_ITEM_SAIDA_PRODUTO = NULL",
                 nullptr, nullptr, nullptr);
    sqlite3_close(h);
    return ms;
}

void BM_ItemCom2000Lotes(benchmark::State& state) {
    bench::BancoArquivo base;
    db::Database& d = base.Db();
    Preenche(d);
    const std::string arquivo = d.Params().Values("SERVER NAME");
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    auto* console = ui::App().CreateForm<TF_Faturamento>();
    F_Faturamento = console;
    console->Show();
    for (ui::KitCheckBox* c : {&console->cbPendentes, &console->cbAptosFaturar,
                               &console->cbFaturados, &console->cbAutorizados})
        c->SetChecked(true);
    console->B_Localiza.Click();
    if (!console->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(310)))
        throw std::runtime_error("load 310 is not listed");
    console->AdrockDateTimeEdit3.SetDate(rtl::Date());

    double total = 0, piso = 0;
    for (auto _ : state) {
        Zera(d);
        double ms = 0;
        backend.ExpectModal("TF_Gera_Nota_Saida", [&](ui::Form&) {
            TF_Gera_Nota_Saida& g = *F_Gera_Nota_Saida;
            backend.ExpectModal("TF_Gera_Nota_Saida_Produto", [&](ui::Form& form) {
                TF_Gera_Nota_Saida_Produto& p = *F_Gera_Nota_Saida_Produto;
                p.DBEdit1.SetFocus();
                form.TypeText("101");
                p.DBEdit2.SetFocus();
                p.DBEdit2.SelectAll();
                form.TypeText("2000");
                const auto inicio = std::chrono::steady_clock::now();
                p.B_Grava.Click();
                ms = Ms(inicio);
            });
            g.b_GerarNota.Click();
            backend.ExpectMessage("Deseja Sair?").Answer(ui::mrYes);
            g.Close();
        });
        console->b_distribuirClick(nullptr);
        if (!backend.Failures().empty() || !backend.ScriptDone()) {
            state.SkipWithError(backend.Failures().empty() ? "script not done"
                                                           : backend.Failures().front().c_str());
            break;
        }
        db::Statement marcados =
            d.Prepare("SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO_LOTE WHERE DISTRIBUIDO = 1");
        marcados.Step();
        if (marcados.AsInt64(0) != kLotes) {
            state.SkipWithError("the lots were not marked");
            break;
        }
        marcados.Reset();
        Zera(d);
        const double msPiso = Piso(arquivo);
        state.SetIterationTime(ms / 1000.0);
        total += ms;
        piso += msPiso;
    }
    state.counters["ms"] = total / state.iterations();
    state.counters["raw_ms"] = piso / state.iterations();
    state.counters["ratio"] = piso > 0 ? total / piso : 0;
    F_Faturamento = nullptr;
    ui::Free(console);
    ui::App().SetBackend(nullptr);
}
BENCHMARK(BM_ItemCom2000Lotes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
