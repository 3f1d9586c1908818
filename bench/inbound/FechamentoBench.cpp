// Closing an imported inbound invoice of 200 items on the header, as a
// person clicks "&Fechar Nota": the tax lines generated again from the items,
// the database's divergences, the title observations and the save, without
// the SEFAZ check (no network call). The items are complete as an import
// leaves them (tax situations, PIS/COFINS credit base and type of the CFOP),
// so that the item checks the close runs let them pass. Target: under 1 s a
// close.
#include <benchmark/benchmark.h>

#include <string>

#include "../support/BancoDemo.h"
#include "../support/Cronometro.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

using velta::bench::Ms;
using velta::bench::Relogio;

constexpr int kItensFechamento = 200;
constexpr double kNotaFechamento = 42003;

void BM_InboundCloseImported200Items(benchmark::State& state) {
    bench::BancoDemo banco;
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    db::Database& d = banco.Db();
    d.StartTransaction();
    for (int i = 0; i < kItensFechamento; ++i) {
        db::Params p;
        p.CreateParam("ITEM").SetAsFloat(910000 + i);
        p.CreateParam("NOTA").SetAsFloat(kNotaFechamento);
        d.ExecSQL(
            "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
            " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE, QUANTIDADE_UND,"
            " QUANTIDADE_CONVERSAO, VALOR_UNITARIO_ITEM, VALOR_UNITARIO, VALOR_MERCADORIA,"
            " VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ICMS,"
            " BASE_CALCULO_ICMS, ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, SITUACAO_TRIBUTARIA_IPI,"
            " SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS, CODIGO_BASE_CREDITO,"
            " CODIGO_TIPO_CREDITO, CREDITA_ICMS, CREDITA_IPI, CREDITA_PIS, CREDITA_COFINS)"
            " VALUES (:ITEM, :NOTA, 11001, 11001, 10, 10, 10, 1.5, 1.5, 15, 15, 1102, '000', 12,"
            " 15, 12, 1.8, '03', '70', '70', 1, 101, 1, 0, 0, 0)",
            p);
    }
    d.ExecSQL(
        "UPDATE VELTA_MAT.NOTA_ENTRADA SET IMPORTADA = 1, TOTAL_PRODUTOS = 3000, VALOR_TOTAL = 3000"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = 42003");
    d.Commit();
    auto* lista = ui::App().CreateForm<TF_Nota_Entrada_Novo>();
    lista->Show();
    double total = 0;
    for (auto _ : state) {
        d.ExecSQL(
            "UPDATE VELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A'"
            " WHERE SEQUENCIAL_NOTA_ENTRADA = 42003");
        lista->AbreLista();
        lista->PosicionaNota(kNotaFechamento);
        double ms = 0;
        std::string situacao;
        const std::size_t mostradas = backend.Messages().size();
        backend.ExpectModal("TF_Nota_Entrada_Detalhe_Novo", [&ms, &situacao](ui::Form& f) {
            auto& h = dynamic_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            const auto inicio = Relogio::now();
            h.b_conferir_notaClick(&h.b_conferir_nota);
            ms = Ms(inicio);
            situacao = h.MainTable->FieldByName("SITUACAO").AsString();
            f.Close();
        });
        lista->B_AlteraClick(&lista->B_Altera);
        if (situacao != "F") {
            // What refused it, as the person would have read it.
            std::string motivo = "the invoice did not close (situation '" + situacao + "')";
            for (std::size_t i = mostradas; i < backend.Messages().size(); ++i)
                motivo += ": " + backend.Messages()[i].text;
            state.SkipWithError(motivo.c_str());
            break;
        }
        total += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["close_ms"] = total / static_cast<double>(state.iterations());
    ui::Free(lista);
    ui::App().SetBackend(nullptr);
}
BENCHMARK(BM_InboundCloseImported200Items)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
