// The set-up on show of one inbound item (the item form opened on a stored
// item of the demo's invoice, its tabs and fields decided), against the
// statements that showing ran, captured once and run raw on sqlite3 in the
// same iteration ("raw_ms", "ratio", "statements"). Target: under 20 ms and
// at most 2x the floor.
#include <benchmark/benchmark.h>

#include <chrono>

#include "../support/BancoDemo.h"
#include "ComandosCapturados.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/Database.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

constexpr double kNotaItem = 12001;

void BM_InboundItemSetUpOnShow(benchmark::State& state) {
    bench::BancoDemo banco;
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    db::Database& d = banco.Db();
    d.ExecSQL(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE, QUANTIDADE_CONVERSAO,"
        " QUANTIDADE_UND, VALOR_UNITARIO_ITEM, VALOR_UNITARIO, VALOR_MERCADORIA, VALOR_TOTAL,"
        " CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ICMS, BASE_CALCULO_ICMS,"
        " VALOR_ICMS_NFE) VALUES (900100, 12001, 11001, 11001, 10, 10, 10, 15, 15, 150, 150,"
        " 1102, '000', 18, 150, 27)");
    TF_Nota_Entrada_Novo* lista = ui::App().CreateForm<TF_Nota_Entrada_Novo>();
    lista->Show();
    lista->PosicionaNota(kNotaItem);
    backend.ExpectModal("TF_Nota_Entrada_Detalhe_Novo", [&](ui::Form& f) {
        auto& h = dynamic_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
        h.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", rtl::Variant(900100.0));
        const auto mostra = [&] {
            backend.ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo", [](ui::Form& item) {
                auto& t = dynamic_cast<TF_Nota_Entrada_Detalhe_Item_Novo&>(item);
                t.Cancela();
                t.Close();
            });
            h.F_Item->AlteraRegistro(h.Q_Item_Entrada);
        };
        bench::MedeContraCaptura(state, d.Handle(), mostra);
        h.Cancela();
        f.Close();
    });
    lista->B_AlteraClick(&lista->B_Altera);
    ui::Free(lista);
}
BENCHMARK(BM_InboundItemSetUpOnShow)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
