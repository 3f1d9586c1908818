// The post of one inbound item ("Grava" of the item form on a stored item of
// the demo's invoice: its look-ups, checks, the row written and the tax
// lines rebuilt), against the statements that post ran, captured once and
// run raw on sqlite3 in the same iteration ("raw_ms", "ratio",
// "statements"). Target: under 5 ms a post.
#include <benchmark/benchmark.h>

#include <memory>

#include "../support/BancoDemo.h"
#include "../support/Cronometro.h"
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

using velta::bench::Cronometra;

constexpr double kNotaPost = 12001;

void BM_InboundItemPost(benchmark::State& state) {
    bench::BancoDemo banco;
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    db::Database& d = banco.Db();
    InsereItemDemo(d);
    TF_Nota_Entrada_Novo* lista = ui::App().CreateForm<TF_Nota_Entrada_Novo>();
    lista->Show();
    lista->PosicionaNota(kNotaPost);
    int gravados = 0;
    backend.ExpectModal("TF_Nota_Entrada_Detalhe_Novo", [&](ui::Form& f) {
        auto& h = dynamic_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
        // One post of the item: the form shown on it, "Grava" timed (or its
        // statements captured).
        std::unique_ptr<bench::ComandosCapturados> captura;
        const auto grava = [&](bool capturar) {
            double ms = 0;
            h.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", rtl::Variant(900100.0));
            backend.ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& item) {
                auto& t = dynamic_cast<TF_Nota_Entrada_Detalhe_Item_Novo&>(item);
                if (capturar) {
                    captura = std::make_unique<bench::ComandosCapturados>(d.Handle());
                    t.B_GravaClick(&t.B_Grava);
                    captura->Para();
                } else {
                    ms = Cronometra([&] { t.B_GravaClick(&t.B_Grava); });
                }
                ++gravados;
                if (t.Visible())
                    t.Close();
            });
            h.F_Item->AlteraRegistro(h.Q_Item_Entrada);
            return ms;
        };
        grava(false);
        grava(true);
        bench::MedeContraPiso(
            state, *captura, [&] { return grava(false); }, [] {});
        h.Cancela();
        f.Close();
    });
    lista->B_AlteraClick(&lista->B_Altera);
    ui::Free(lista);
    ui::App().SetBackend(nullptr);
    if (!backend.Failures().empty())
        state.SkipWithError(backend.Failures().front().c_str());
    state.counters["posts"] = gravados;
}
BENCHMARK(BM_InboundItemPost)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
