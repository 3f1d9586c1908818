// The instalments and payment modalities of a payable title on the demo
// database, each against its floor in the same run ("raw_ms", "ratio"):
// - a run of 60 instalments of a title with 5 cost lines (target under
//   200 ms; floor the same 60 titles and 300 cost lines inserted through
//   prepared statements on raw sqlite3 in one transaction);
// - the title's modality rows reopened with their totals (target under
//   20 ms; floor the same queries prepared and stepped raw).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "../support/BancoDemo.h"
#include "../support/ConsultaBruta.h"
#include "../support/Cronometro.h"
#include "payables/ModalidadePagarSql.h"
#include "payables/ParcelasTituloPagar.h"
#include "payables/TituloPagarDetalheSql.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

using velta::bench::Ms;
using velta::bench::Relogio;

constexpr int kTituloParcelas = 880000;
constexpr int kTituloModalidades = 880001;
constexpr int kModalidades = 12;

void TituloBench(db::Database& d, int chave, const char* numero) {
    db::Params p;
    p.CreateParam("K").SetAsInteger(chave);
    p.CreateParam("N").SetAsString(numero);
    d.ExecSQL(
        "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
        " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO,"
        " VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, USUARIO_CRIACAO,"
        " ORIGEM, CODIGO_INDICE, SITUACAO_APROVACAO) SELECT :K, 1, 1, :N, 7801, 7802, 1500,"
        " TRUNC(SYSDATE), TRUNC(SYSDATE) + 30, TRUNC(SYSDATE) + 30, 'BENCH', 'D',"
        " E.CODIGO_INDICE, 'N' FROM VELTA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = 1",
        p);
}

void BM_GeraSessentaParcelas(benchmark::State& state) {
    bench::BancoDemo banco;
    db::Database& d = banco.Db();
    TituloBench(d, kTituloParcelas, "PB-1");
    for (int i = 0; i < 5; ++i) {
        db::Params p;
        p.CreateParam("K").SetAsInteger(kTituloParcelas);
        p.CreateParam("E").SetAsInteger(i % 2 == 0 ? 8101 : 8102);
        d.ExecSQL(
            "INSERT INTO VELTA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR,"
            " SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR) VALUES"
            " (VELTA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :K, :E, 300)",
            p);
    }
    payables::PedidoParcelas pedido;
    pedido.titulo = kTituloParcelas;
    pedido.quantidade = 60;
    pedido.dataBase = std::floor(rtl::Now());
    pedido.valor = rtl::Currency::FromCents(150000);
    bench::ConsultaBruta titulo(
        d,
        "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO,"
        " DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, ORIGEM, DATA_EMISSAO,"
        " CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO,"
        " USUARIO_CRIACAO) VALUES (:K, :N, :D, :D, 1500, 'D', :D, 1, 1, 7801, 7802, 'BENCH')");
    bench::ConsultaBruta custo(d,
                               "INSERT INTO VELTA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR,"
                               " SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR) VALUES (:C, :K,"
                               " 8101, 300)");
    double cru = 0, tela = 0;
    for (auto _ : state) {
        d.StartTransaction();
        auto inicio = Relogio::now();
        for (int i = 0; i < 60; ++i) {
            db::Params p;
            p.CreateParam("K").SetAsInteger(890000 + i);
            p.CreateParam("N").SetAsString("PB-R" + std::to_string(i));
            p.CreateParam("D").SetAsFloat(pedido.dataBase + 30 * i);
            titulo.Passos(p);
            for (int c = 0; c < 5; ++c) {
                p.CreateParam("C").SetAsInteger(890000 + i * 5 + c);
                custo.Passos(p);
            }
        }
        cru = Ms(inicio);
        d.Rollback();
        d.StartTransaction();
        inicio = Relogio::now();
        const auto chaves = payables::GeraParcelas(d, pedido);
        tela = Ms(inicio);
        d.Rollback();
        benchmark::DoNotOptimize(chaves.size());
    }
    state.counters["run_ms"] = tela;
    state.counters["raw_ms"] = cru;
    state.counters["ratio"] = cru > 0 ? tela / cru : 0;
}
BENCHMARK(BM_GeraSessentaParcelas)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReabreModalidades(benchmark::State& state) {
    bench::BancoDemo banco;
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    db::Database& d = banco.Db();
    TituloBench(d, kTituloModalidades, "PM-1");
    for (int i = 0; i < kModalidades; ++i) {
        db::Params p;
        p.CreateParam("I").SetAsInteger(880100 + i);
        p.CreateParam("K").SetAsInteger(kTituloModalidades);
        d.ExecSQL(
            "INSERT INTO VELTA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE,"
            " SEQUENCIAL_TITULO_PAGAR, CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, VALOR,"
            " CODIGO_INDICE) VALUES (:I, :K, 341, '01', 100, 1)",
            p);
    }
    auto* lista = ui::App().CreateForm<TF_Titulo_Pagar>();
    db::Query& q = lista->Q_TituloPagar;
    q.ParamByName("EMPRESA").SetAsFloat(0);
    q.ParamByName("CHAVE").SetAsFloat(kTituloModalidades);
    q.Open();
    TF_Titulo_Pagar_Detalhe& detalhe = *F_Titulo_Pagar_Detalhe;
    detalhe.MainTable = &q;
    db::Params p;
    for (const char* nome : {"SEQUENCIAL_TITULO_PAGAR", "sequencial"})
        p.CreateParam(nome).SetAsFloat(kTituloModalidades);
    p.CreateParam("HOJE").SetAsDateTime(std::floor(rtl::Now()));
    bench::ConsultaBruta linhas(d, payables::SqlTituloModalidade());
    bench::ConsultaBruta totais(d, payables::SqlTotalModalidade());
    bench::ConsultaBruta baixas(d, payables::SqlBaixa());
    double cru = 0, tela = 0;
    for (auto _ : state) {
        auto inicio = Relogio::now();
        const int n = linhas.Passos(p) + totais.Passos(p) + baixas.Passos(p) + baixas.Passos(p);
        cru = Ms(inicio);
        inicio = Relogio::now();
        for (db::Query* consulta : {&detalhe.Q_Titulo_Modalidade, &detalhe.Q_Total_Modalidade}) {
            consulta->Close();
            consulta->ParamByName("SEQUENCIAL_TITULO_PAGAR").SetAsFloat(kTituloModalidades);
            consulta->Open();
        }
        tela = Ms(inicio);
        benchmark::DoNotOptimize(n);
    }
    state.counters["rows"] = detalhe.Q_Titulo_Modalidade.RecordCount();
    state.counters["reopen_ms"] = tela;
    state.counters["raw_ms"] = cru;
    state.counters["ratio"] = cru > 0 ? tela / cru : 0;
    ui::Free(lista);
}
BENCHMARK(BM_ReabreModalidades)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
