// The settlement history of a receivable title's detail ("Histórico
// Recebimento", its Q_Baixa) over a title of the demo with 500 bank
// settlements, every row and column read: target under 50 ms, against the
// raw UNION in the same run ("raw_ms", "ratio"): the same text as the engine
// translates it, prepared once through sqlite3 and every row stepped.
#include <benchmark/benchmark.h>

#include <string>

#include "../support/BancoDemo.h"
#include "../support/ConsultaBruta.h"
#include "../support/Cronometro.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "receivables/HistoricoRecebimentoSql.h"

using namespace velta;

namespace {

using velta::bench::Cronometra;

constexpr int kBaixas = 500;
constexpr int kTitulo = 7905;  // the demo's title settled by bank receipt 7901

// The demo with kBaixas more bank settlements of title kTitulo, each on the
// demo's bank movement 7901.
void Baixas(db::Database& d) {
    d.StartTransaction();
    for (int i = 0; i < kBaixas; ++i) {
        db::Params p;
        p.CreateParam("K").SetAsInteger(9500000 + i);
        p.CreateParam("T").SetAsInteger(kTitulo);
        p.CreateParam("V").SetAsFloat(1 + i % 97);
        d.ExecSQL(
            "INSERT INTO VELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO_TITULO,"
            " SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1,"
            " CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1,"
            " DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2,"
            " MOEDA_RECEBIMENTO, USUARIO, DATA_CRIACAO) VALUES (:K, 7901, :T, 7901, 7902, :V,"
            " :V, 0, 0, 0, 0, TRUNC(SYSDATE) - 1, 0, 0, 0, 7600, 'SUPERVISOR', SYSDATE)",
            p);
    }
    d.Commit();
}

void BM_HistoricoDe500Baixas(benchmark::State& state) {
    bench::BancoDemo banco;
    Baixas(banco.Db());
    db::Query q;
    q.SQL().SetText(receivables::SqlBaixa());
    db::Params valores;
    valores.CreateParam("sequencial").SetAsFloat(kTitulo);
    bench::ConsultaBruta bruta(banco.Db(), receivables::SqlBaixa());
    double total = 0, piso = 0;
    int linhas = 0, linhasBrutas = 0;
    for (auto _ : state) {
        const double ms = Cronometra([&] {
            q.Close();
            q.ParamByName("sequencial").SetAsFloat(kTitulo);
            q.Open();
            linhas = 0;
            for (q.First(); !q.Eof(); q.Next()) {
                for (int c = 0; c < q.FieldCount(); ++c)
                    benchmark::DoNotOptimize(q.Fields(c).AsString());
                ++linhas;
            }
        });
        piso += Cronometra([&] { linhasBrutas = bruta.Passos(valores); });
        state.SetIterationTime(ms / 1000.0);
        total += ms;
    }
    if (linhas < kBaixas || linhas != linhasBrutas)
        state.SkipWithError("the history and the raw UNION disagree on the settlements");
    const double n = static_cast<double>(state.iterations());
    state.counters["rows"] = linhas;
    state.counters["ms"] = total / n;
    state.counters["raw_ms"] = piso / n;
    state.counters["ratio"] = piso > 0 ? total / piso : 0;
}
BENCHMARK(BM_HistoricoDe500Baixas)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
