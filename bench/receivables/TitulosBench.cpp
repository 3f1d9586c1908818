// The receivable-title list over 10 000 titles of the demo company, opened
// with all three state boxes, its per-row package columns included, against
// the raw join of the same rows without the function columns, in the same
// run ("raw_ms", "ratio"). Target: the list under 1 s.
#include <benchmark/benchmark.h>

#include "../support/BancoDemo.h"
#include "../support/Cronometro.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"
#include "receivables/U_Titulo_Receber_Novo.h"

using namespace velta;

namespace {

using velta::bench::Ms;
using velta::bench::Relogio;

constexpr int kTitulos = 10000;

struct Cenario {
    bench::BancoDemo banco;
    ui::HeadlessBackend backend;
    TF_Titulo_Receber_Novo* lista = nullptr;

    Cenario() {
        ui::App().SetBackend(&backend);
        db::Database& d = banco.Db();
        d.StartTransaction();
        d.ExecSQL(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME,"
            " VISUALIZAR_TITULO_RECEBER) VALUES (9990, 'Bench', 'BENCH', 1)");
        for (int i = 0; i < kTitulos; ++i) {
            db::Params p;
            p.CreateParam("K").SetAsInteger(100000 + i);
            p.CreateParam("C").SetAsInteger(1001 + i % 3);
            p.CreateParam("D").SetAsInteger(i % 90);
            d.ExecSQL(
                "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
                " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO,"
                " SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, VALOR, DATA_EMISSAO, DATA_VENCIMENTO,"
                " ORIGEM, USUARIO_CRIACAO) VALUES (:K, 1, 1, TO_CHAR(:K), :C, 7600, 7601, 7600,"
                " 100 + :D, TRUNC(SYSDATE) - :D, TRUNC(SYSDATE) + 45 - :D, 'D', 'BENCH')",
                p);
        }
        d.Commit();
        lista = ui::App().CreateForm<TF_Titulo_Receber_Novo>();
    }
    ~Cenario() { ui::Free(lista); }
};

// The same rows and joins as the list, without the package columns.
const char* const kBruta =
    "SELECT T.*, CL.RAZAO_SOCIAL, ET.CODIGO_ESPECIE, EC.DESCRICAO, IX.CIFRA"
    "  FROM VELTA_FIN.TITULO_RECEBER T"
    "  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
    "  JOIN VELTA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL"
    "  JOIN VELTA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO"
    "  JOIN VELTA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = "
    "T.SEQUENCIAL_ESPECIE_TITULO"
    "  LEFT JOIN VELTA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
    "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
    "  LEFT JOIN VELTA_FIN.INDICE IX ON IX.CODIGO_INDICE = T.CODIGO_INDICE"
    " WHERE T.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM VELTA.EMPRESAS_PERMITIDAS P)";

void BM_ListaTitulos(benchmark::State& state) {
    Cenario c;
    db::Query& q = c.lista->Q_Titulo_Receber;
    double bruta = 0, tela = 0;
    int linhas = 0;
    for (auto _ : state) {
        auto inicio = Relogio::now();
        db::Statement s = c.banco.Db().Prepare(kBruta);
        s.Bind(db::Params());
        int n = 0;
        while (s.Step())
            ++n;
        s.Reset();
        bruta = Ms(inicio);
        inicio = Relogio::now();
        c.lista->AbreTitulo(0, 0);
        tela = Ms(inicio);
        linhas = q.RecordCount();
        benchmark::DoNotOptimize(n);
    }
    state.counters["rows"] = linhas;
    state.counters["list_ms"] = tela;
    state.counters["raw_ms"] = bruta;
    state.counters["ratio"] = bruta > 0 ? tela / bruta : 0;
}
BENCHMARK(BM_ListaTitulos)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
