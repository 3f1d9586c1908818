// Opening the inbound invoice's payable-titles grid (the union of its own
// titles and of the advances linked to it) for 200 titles of a demo
// invoice, through the dataset layer, against the same query raw on
// sqlite3 in the same run ("raw_ms", "ratio"). Target: at most 2x the
// floor.
#include <benchmark/benchmark.h>

#include <string>

#include "../support/BancoDemo.h"
#include "../support/ConsultaBruta.h"
#include "../support/Cronometro.h"
#include "inbound/header/TitulosNotaSql.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"

using namespace velta;

namespace {

using velta::bench::Ms;
using velta::bench::Relogio;

constexpr double kNota = 50501;
constexpr int kTitulos = 200;

void BM_InboundTitlesGrid200(benchmark::State& state) {
    bench::BancoDemo banco;
    db::Database& d = banco.Db();
    d.StartTransaction();
    for (int i = 0; i < kTitulos; ++i) {
        db::Params p;
        p.CreateParam("T").SetAsFloat(950000 + i);
        p.CreateParam("N").SetAsFloat(kNota);
        p.CreateParam("O").SetAsString(i % 4 == 0 ? "A" : "M");
        p.CreateParam("D").SetAsFloat(i);
        d.ExecSQL(
            "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
            " NUMERO_TITULO, CODIGO_FORNECEDOR, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, ORIGEM,"
            " CODIGO_INDICE, SEQUENCIAL_NOTA_ENTRADA) VALUES (:T, 1, 'B' || :T, 50501, 10,"
            " TRUNC(SYSDATE), TRUNC(SYSDATE) + :D, :O, 7600, :N)",
            p);
        if (i % 4 == 0)
            d.ExecSQL(
                "INSERT INTO VELTA_MAT.VENCIMENTOS_NOTA (ID_VENCIMENTO_NOTA,"
                " SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES"
                " (:T, :N, :T, 5)",
                p);
    }
    d.Commit();
    db::Query grade("Q_Titulo_Pagar");
    grade.SetDatabaseName("Data_Base");
    grade.SQL().SetText(SqlTitulosNotaEntrada());
    db::Params valores;
    valores.CreateParam("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(kNota);
    bench::ConsultaBruta bruta(d, SqlTitulosNotaEntrada());
    double bruto = 0, tela = 0;
    for (auto _ : state) {
        const auto inicio = Relogio::now();
        grade.Close();
        grade.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(kNota);
        grade.Open();
        double soma = 0;
        for (grade.First(); !grade.Eof(); grade.Next())
            soma += grade.FieldByName("VALOR_TITULO").AsFloat();
        benchmark::DoNotOptimize(soma);
        const double ms = Ms(inicio);
        const auto inicioBruto = Relogio::now();
        benchmark::DoNotOptimize(bruta.Passos(valores));
        bruto += Ms(inicioBruto);
        tela += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["raw_ms"] = bruto / n;
    state.counters["ratio"] = bruto > 0 ? tela / bruto : 0;
}
BENCHMARK(BM_InboundTitlesGrid200)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
