// "Processar" on the taxes tab of a 500-item inbound invoice: the generated
// tax lines deleted and made again from the items and the tab's lists read
// again, against the statements that run made, captured once and run raw on
// sqlite3 in one transaction in the same iteration ("raw_ms", "ratio",
// "statements"). Target: under 100 ms and at most 2x the floor.
#include <benchmark/benchmark.h>

#include <chrono>

#include "../support/BancoDemo.h"
#include "../support/ComandosCapturados.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

constexpr int kItensProcessar = 500;
constexpr double kNotaProcessar = 11004;

void BM_InboundProcessar500Items(benchmark::State& state) {
    bench::BancoDemo banco;
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    db::Database& d = banco.Db();
    d.StartTransaction();
    for (int i = 0; i < kItensProcessar; ++i) {
        // Two CFOPs, two ICMS rates, one item in four without credits.
        db::Params p;
        p.CreateParam("ITEM").SetAsFloat(900000 + i);
        p.CreateParam("NOTA").SetAsFloat(kNotaProcessar);
        p.CreateParam("CFOP").SetAsFloat(i % 2 == 0 ? 1101 : 1102);
        p.CreateParam("ALIQUOTA").SetAsFloat(i % 3 == 0 ? 12 : 18);
        p.CreateParam("CREDITA").SetAsFloat(i % 4 == 0 ? 0 : 1);
        d.ExecSQL(
            "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
            " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE, QUANTIDADE_CONVERSAO,"
            " VALOR_UNITARIO_ITEM, VALOR_UNITARIO, VALOR_TOTAL, VALOR_MERCADORIA,"
            " CODIGO_NATUREZA_OPERACAO, ICMS, BASE_CALCULO_ICMS, VALOR_ICMS_NFE, CREDITA_ICMS,"
            " IPI, BASE_CALCULO_IPI, VALOR_IPI_NFE, CREDITA_IPI, ALIQUOTA_PERCENTUAL_PIS,"
            " BASE_CALCULO_PIS, VALOR_PIS_NFE, CREDITA_PIS, ALIQUOTA_PERCENTUAL_COFINS,"
            " BASE_CALCULO_COFINS, VALOR_COFINS_NFE, CREDITA_COFINS) VALUES (:ITEM, :NOTA,"
            " 11001, 11001, 10, 10, 1.5, 1.5, 15, 15, :CFOP, :ALIQUOTA, 15, 15 * :ALIQUOTA / 100,"
            " :CREDITA, 5, 15, 0.75, :CREDITA, 1.65, 15, 0.25, :CREDITA, 7.6, 15, 1.14, :CREDITA)",
            p);
    }
    d.Commit();
    TF_Nota_Entrada_Novo* lista = ui::App().CreateForm<TF_Nota_Entrada_Novo>();
    lista->Show();
    lista->PosicionaNota(kNotaProcessar);
    backend.ExpectModal("TF_Nota_Entrada_Detalhe_Novo", [&](ui::Form& f) {
        auto& h = dynamic_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
        h.PageControl1.SetActivePage(&h.TabSheetImpostos);
        h.Edit1.SetText("1102");
        if (h.PageControl1.OnChange)
            h.PageControl1.OnChange(&h.PageControl1);
        h.b_gera_tributacao.SetEnabled(true);
        const auto processa = [&] {
            d.StartTransaction();
            h.b_gera_tributacaoClick(&h.b_gera_tributacao);
            d.Commit();
        };
        bench::MedeContraCaptura(state, d.Handle(), processa);
        h.Cancela();
        f.Close();
    });
    lista->B_AlteraClick(&lista->B_Altera);
    ui::Free(lista);
}
BENCHMARK(BM_InboundProcessar500Items)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
