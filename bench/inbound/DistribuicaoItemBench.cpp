// Adding a distribution line to an inbound item that already has 200 lines:
// the totals shown by the cost-object dialog and the balance the line's save
// checks, against the same two statements raw on sqlite3 in the same run
// ("raw_ms", "ratio"). Target: under 5 ms an add.
#include <benchmark/benchmark.h>

#include "../support/BancoDemo.h"
#include "../support/ConsultaBruta.h"
#include "../support/Cronometro.h"
#include "inbound/items/DistribuicaoFinanceiraItem.h"
#include "platform/db/Params.h"

using namespace velta;

namespace {

using velta::bench::Ms;
using velta::bench::Relogio;

constexpr int kLinhas = 200;
constexpr int kChamadas = 100;

void BM_InboundDistributionLineOn200Lines(benchmark::State& state) {
    bench::BancoDemo banco;
    db::Database& d = banco.Db();
    d.StartTransaction();
    d.ExecSQL(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA,"
        " SERIE, SITUACAO, TOTAL_PRODUTOS, VALOR_SERVICO, DESCONTOS) VALUES (900001, 1, 900001, "
        "'1',"
        " 'A', 100000, 0, 1000)");
    d.ExecSQL(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, VALOR_MERCADORIA, VALOR_TOTAL)"
        " VALUES (900001, 900001, 11001, 11001, 100000, 100000)");
    for (int i = 0; i < kLinhas; ++i) {
        db::Params p;
        p.CreateParam("ID").SetAsInteger(900001 + i);
        d.ExecSQL(
            "INSERT INTO VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA,"
            " SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, VALOR)"
            " VALUES (:ID, 900001, 11001, 11001, 1, 100)",
            p);
    }
    d.Commit();
    ItemDistribuicao item;
    item.sequencialItemEntrada = 900001;
    item.sequencialNotaEntrada = 900001;
    item.codigoMaterial = 11001;
    item.codigoAlmoxarifado = 11001;
    item.codigoEmpresa = 1;
    item.valorMercadoria = velta::rtl::Currency::FromCents(10000000);
    bench::ConsultaBruta totais(d, kSqlTotaisCusto), outras(d, kSqlOutrasLinhas);
    db::Params pt, po;
    pt.CreateParam("MATERIAL").SetAsFloat(11001);
    pt.CreateParam("NOTA_ENTRADA").SetAsFloat(900001);
    pt.CreateParam("VALOR_DESCONTO").SetAsFloat(0);
    po.CreateParam("MATERIAL").SetAsFloat(11001);
    po.CreateParam("ALMOXARIFADO").SetAsFloat(11001);
    po.CreateParam("NOTA").SetAsFloat(900001);
    po.CreateParam("LINHA").SetAsFloat(0);
    double tela = 0, bruto = 0;
    for (auto _ : state) {
        auto inicio = Relogio::now();
        for (int i = 0; i < kChamadas; ++i) {
            benchmark::DoNotOptimize(TotaisCustoItem(item));
            benchmark::DoNotOptimize(LimiteLinhaDistribuicao(item, 0));
        }
        const double ms = Ms(inicio);
        inicio = Relogio::now();
        for (int i = 0; i < kChamadas; ++i) {
            benchmark::DoNotOptimize(totais.Passos(pt));
            benchmark::DoNotOptimize(outras.Passos(po));
        }
        bruto += Ms(inicio);
        tela += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    const double n = static_cast<double>(state.iterations()) * kChamadas;
    state.counters["add_ms"] = tela / n;
    state.counters["raw_ms"] = bruto / n;
    state.counters["ratio"] = bruto > 0 ? tela / bruto : 0;
}
BENCHMARK(BM_InboundDistributionLineOn200Lines)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
