// The inbound item's tax work: the ICMS entry-rule lookup over 10 000 rules
// against the same statement raw on sqlite3 (target: at most 2x the floor
// and under 0.3 ms a lookup); the tax situation check of the item form on a
// demo invoice (target: under 1 ms a call); and the database rounding, one
// round trip through DUAL a call, against the local rounding in the same run.
#include <benchmark/benchmark.h>

#include <string>

#include "../support/BancoDemo.h"
#include "../support/ConsultaBruta.h"
#include "../support/Cronometro.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/CalculosItemEntrada.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "inbound/rules/U_RegraImpostoEntrada.h"
#include "inbound/rules/U_RegraImpostoEntrada_Sql.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

using velta::bench::Ms;
using velta::bench::Relogio;

constexpr int kRegras = 10000;
constexpr int kChamadas = 200;

const char* const kUfs[] = {"SP", "MS", "MG", "GO", "PR", "RS", "SC", "RJ", "BA", "MT"};

void BM_InboundIcmsRuleLookup10000(benchmark::State& state) {
    bench::BancoDemo banco;
    db::Database& d = banco.Db();
    d.StartTransaction();
    for (int i = 0; i < kRegras; ++i) {
        db::Params p;
        p.CreateParam("ID").SetAsInteger(500000 + i);
        p.CreateParam("CATEGORIA").SetAsInteger(11001 + i % 7);
        p.CreateParam("ORIGEM").SetAsString(kUfs[i % 10]);
        p.CreateParam("DESTINO").SetAsString(kUfs[(i / 10) % 10]);
        p.CreateParam("NATUREZA").SetAsInteger(i % 5);
        p.CreateParam("CLASSIFICACAO").SetAsInteger(i % 3 == 0 ? 0 : 12000 + i % 50);
        d.ExecSQL(
            "INSERT INTO VELTA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS,"
            " SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO, NATUREZA_ESTABELECIMENTO,"
            " ENQUADRAMENTO_ESTABELECIMENTO, ID_CLASSIFICACAO_FISCAL, CODIGO_SITUACAO_TRIBUTARIA,"
            " ALIQUOTA) VALUES (:ID, :CATEGORIA, :ORIGEM, :DESTINO, :NATUREZA, 0, :CLASSIFICACAO,"
            " '000', 12)",
            p);
    }
    d.Commit();
    const double data = rtl::EncodeDate(2026, 5, 5);
    bench::ConsultaBruta bruta(d, inbound_rules_sql::kRegraICMS);
    db::Params valores;
    valores.CreateParam("CATEGORIA").SetAsInteger(11001);
    valores.CreateParam("CLASSIFICACAO").SetAsInteger(12001);
    valores.CreateParam("DATA_ENTRADA").SetAsDateTime(data);
    valores.CreateParam("UF_ORIGEM").SetAsString("MS");
    valores.CreateParam("UF_DESTINO").SetAsString("SP");
    valores.CreateParam("NATUREZA").SetAsInteger(0);
    valores.CreateParam("ENQUADRAMENTO").SetAsInteger(0);
    double tela = 0, bruto = 0;
    for (auto _ : state) {
        auto inicio = Relogio::now();
        for (int i = 0; i < kChamadas; ++i)
            benchmark::DoNotOptimize(
                BuscaRegraImpostoEntradaICMS(11001, "MS", "SP", 0, 0, 12001, data));
        const double ms = Ms(inicio);
        inicio = Relogio::now();
        for (int i = 0; i < kChamadas; ++i)
            benchmark::DoNotOptimize(bruta.Passos(valores));
        bruto += Ms(inicio);
        tela += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    const double n = static_cast<double>(state.iterations()) * kChamadas;
    state.counters["lookup_ms"] = tela / n;
    state.counters["raw_ms"] = bruto / n;
    state.counters["ratio"] = bruto > 0 ? tela / bruto : 0;
}
BENCHMARK(BM_InboundIcmsRuleLookup10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_InboundSituationCheck(benchmark::State& state) {
    bench::BancoDemo banco;
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    banco.Db().ExecSQL("UPDATE VELTA.CONFIG_VELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL");
    auto* lista = ui::App().CreateForm<TF_Nota_Entrada_Novo>();
    lista->Show();
    lista->PosicionaNota(12001);
    double por_chamada = 0;
    backend.ExpectModal("TF_Nota_Entrada_Detalhe_Novo", [&](ui::Form& f) {
        auto& cabecalho = dynamic_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
        backend.ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& fi) {
            auto& item = dynamic_cast<TF_Nota_Entrada_Detalhe_Item_Novo&>(fi);
            db::Dataset& r = *item.MainTable;
            r.FieldByName("CODIGO_MATERIAL").SetAsFloat(11001);
            r.FieldByName("VALOR_MERCADORIA").SetAsFloat(1000);
            r.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetAsString("000");
            r.FieldByName("ICMS").SetAsFloat(18);
            r.FieldByName("SITUACAO_TRIBUTARIA_IPI").SetAsString("00");
            r.FieldByName("IPI").SetAsFloat(5);
            r.FieldByName("SITUACAO_TRIBUTARIA_PIS").SetAsString("50");
            double total = 0;
            for (auto _ : state) {
                const auto inicio = Relogio::now();
                for (int i = 0; i < kChamadas; ++i)
                    item.Verifica(true, true, true, true, true, true, true, true, true, false);
                const double ms = Ms(inicio);
                total += ms;
                state.SetIterationTime(ms / 1000.0);
            }
            por_chamada = total / (static_cast<double>(state.iterations()) * kChamadas);
            item.Cancela();
            item.Close();
        });
        cabecalho.b_add_itemClick(&cabecalho.b_add_item);
        cabecalho.Cancela();
        f.Close();
    });
    lista->B_AlteraClick(&lista->B_Altera);
    state.counters["check_ms"] = por_chamada;
    ui::Free(lista);
}
BENCHMARK(BM_InboundSituationCheck)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_InboundRoundingThroughDual(benchmark::State& state) {
    bench::BancoDemo banco;
    double dual = 0, local = 0;
    for (auto _ : state) {
        auto inicio = Relogio::now();
        for (int i = 0; i < kChamadas; ++i)
            benchmark::DoNotOptimize(Redonda(2, 0.125 + i));
        const double ms = Ms(inicio);
        inicio = Relogio::now();
        for (int i = 0; i < kChamadas; ++i)
            benchmark::DoNotOptimize(
                RedondaValores(2, velta::rtl::Currency::FromRaw(1250 + 10000 * i)));
        local += Ms(inicio);
        dual += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    const double n = static_cast<double>(state.iterations()) * kChamadas;
    state.counters["dual_ms"] = dual / n;
    state.counters["local_ms"] = local / n;
    state.counters["ratio"] = local > 0 ? dual / local : 0;
}
BENCHMARK(BM_InboundRoundingThroughDual)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
