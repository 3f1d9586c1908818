// The inbound-invoice header apportioning its discount and accessory
// expenses over 300 items again (the change of those values on the header:
// each item's ICMS recomputed and its row updated, the cent left over given
// to the item of highest value, the generated tax lines rebuilt), in one
// transaction, on a demo invoice. Target: under 300 ms, against the
// statements that run made (the items read, their 300 updates, the tax
// lines), captured once and run raw on sqlite3 in the same iteration
// ("raw_ms", "ratio", "statements").
#include <benchmark/benchmark.h>

#include "../support/BancoDemo.h"
#include "../support/Cronometro.h"
#include "../support/ComandosCapturados.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

constexpr int kItens = 300;
constexpr double kNota = 11004;

void BM_RateioDe300Itens(benchmark::State& state) {
    bench::BancoDemo banco;
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    db::Database& d = banco.Db();
    d.StartTransaction();
    for (int i = 0; i < kItens; ++i) {
        db::Params p;
        p.CreateParam("ITEM").SetAsFloat(900000 + i);
        p.CreateParam("NOTA").SetAsFloat(kNota);
        d.ExecSQL(
            "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, "
            "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE, "
            "QUANTIDADE_CONVERSAO, VALOR_UNITARIO_ITEM, VALOR_UNITARIO, VALOR_TOTAL, "
            "VALOR_MERCADORIA, VALOR_DESCONTO_ITEM, ICMS, CODIGO_NATUREZA_OPERACAO) VALUES "
            "(:ITEM, :NOTA, 11001, 11001, 10, 10, 1.5, 1.5, 15, 15, 0, 12, 1101)",
            p);
    }
    // The header's values spread over the items: the products of the items,
    // a discount and accessory expenses.
    db::Params n;
    n.CreateParam("NOTA").SetAsFloat(kNota);
    d.ExecSQL(
        "UPDATE VELTA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 4500, VALOR_SERVICO = 0, "
        "DESCONTOS = 15, DESPESAS_ACESSORIAS = 30 WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
        n);
    d.Commit();
    auto* lista = ui::App().CreateForm<TF_Nota_Entrada_Novo>();
    lista->Show();
    lista->PosicionaNota(kNota);
    int itens = 0;
    backend.ExpectModal("TF_Nota_Entrada_Detalhe_Novo", [&](ui::Form& f) {
        auto& h = dynamic_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
        bench::MedeContraCaptura(state, d.Handle(), [&] { h.reprocessaRateioItens(); });
        itens = h.Q_Item_Entrada.RecordCount();
        h.Cancela();
        f.Close();
    });
    lista->B_AlteraClick(&lista->B_Altera);
    ui::Free(lista);
    ui::App().SetBackend(nullptr);
    if (itens < kItens)
        state.SkipWithError("the header did not hold the invoice's items");
    state.counters["items"] = itens;
}
BENCHMARK(BM_RateioDe300Itens)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
