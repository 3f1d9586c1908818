// The set-up on show of one inbound item (the item form opened on a stored
// item of the demo's invoice, its tabs and fields decided), against the
// statements that showing ran, captured once and run raw on sqlite3 in the
// same iteration ("raw_ms", "ratio", "statements"). Target: under 20 ms and
// at most 2x the floor.
#include <benchmark/benchmark.h>

#include <chrono>

#include "../support/BancoDemo.h"
#include "../support/ComandosCapturados.h"
#include "ItemEntradaDemo.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/Database.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

using velta::bench::InsereItemDemo;

constexpr double kNotaItem = 12001;

void BM_InboundItemSetUpOnShow(benchmark::State& state) {
    bench::BancoDemo banco;
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    db::Database& d = banco.Db();
    InsereItemDemo(d);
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
