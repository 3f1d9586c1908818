// The payable titles on the demo database grown to the sizes of the
// targets, each against its floor in the same run ("raw_ms", "ratio"):
// - the list of 20 000 titles with its per-row package columns (target
//   under 1 s, within 3 times the same rows and joins without them; the
//   best of twelve runs of each, "ratio_median" their medians,
//   "ratio_pairs" the median of each list against the floor run next to it
//   (the steadiest on a loaded machine); "ratio_cpu" compares the thread's
//   processor time of the best runs);
// - the detail shown for one title and closed, about 15 queries (under
//   50 ms; floor the same queries prepared and stepped raw);
// - a payment history of 1 000 payments (under 50 ms; floor its query raw,
//   the title's open value, the same for every row, worked out once for the
//   statement by a sub-query of the title alone).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "../support/BancoDemo.h"
#include "../support/ConsultaBruta.h"
#include "../support/Cronometro.h"
#include "payables/ModalidadePagarSql.h"
#include "payables/TituloPagarDetalheSql.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

using velta::bench::Ms;
using velta::bench::Relogio;

constexpr int kTitulos = 20000;
constexpr int kPagamentos = 1000;
constexpr int kTituloHistorico = 900000;

// The processor time this thread has used, in milliseconds.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct CenarioPagar {
    bench::BancoDemo banco;
    ui::HeadlessBackend backend;
    TF_Titulo_Pagar* lista = nullptr;

    CenarioPagar() {
        ui::App().SetBackend(&backend);
        db::Database& d = banco.Db();
        d.StartTransaction();
        // The demo grants its species to its user and lets him see every title.
        const auto titulo = [&d](int chave, int dias) {
            db::Params p;
            p.CreateParam("K").SetAsInteger(chave);
            p.CreateParam("D").SetAsInteger(dias);
            d.ExecSQL(
                "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
                " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_FORNECEDOR,"
                " SEQUENCIAL_ESPECIE_TITULO, VALOR, MULTA, MORA_DIARIA, DATA_EMISSAO,"
                " DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, USUARIO_CRIACAO, ORIGEM,"
                " CODIGO_INDICE, SITUACAO_APROVACAO)"
                " SELECT :K, 1, 1, TO_CHAR(:K), 7801, 7802,"
                " 100 + :D, 2, 0.1, TRUNC(SYSDATE) - :D, TRUNC(SYSDATE) + 45 - :D,"
                " TRUNC(SYSDATE) + 45 - :D, 'BENCH', 'D', E2.CODIGO_INDICE, 'N'"
                " FROM VELTA_FIS.EMPRESA E2"
                " WHERE E2.CODIGO_EMPRESA = 1",
                p);
        };
        for (int i = 0; i < kTitulos; ++i)
            titulo(800000 + i, i % 90);
        titulo(kTituloHistorico, 10);
        for (int i = 0; i < kPagamentos; ++i) {
            db::Params p;
            p.CreateParam("P").SetAsInteger(900000 + i);
            p.CreateParam("K").SetAsInteger(kTituloHistorico);
            p.CreateParam("D").SetAsInteger(i % 30);
            d.ExecSQL(
                "INSERT INTO VELTA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO,"
                " SEQUENCIAL_TITULO_PAGAR, DATA, CODIGO_TIPO_BAIXA, USUARIO, DATA_CRIACAO,"
                " VALOR_LIQUIDO, VALOR_BRUTO) VALUES (:P, :K, TRUNC(SYSDATE) - :D, 'BX', 'BENCH',"
                " SYSDATE, 0.1, 0.1)",
                p);
        }
        d.Commit();
        lista = ui::App().CreateForm<TF_Titulo_Pagar>();
    }
    ~CenarioPagar() { ui::Free(lista); }

    void AbrePorChave(double chave) {
        db::Query& q = lista->Q_TituloPagar;
        q.Close();
        q.ParamByName("EMPRESA").SetAsFloat(0);
        q.ParamByName("CHAVE").SetAsFloat(chave);
        q.Open();
    }
};

// The rows and joins of the list without the package and derived columns.
const char* const kListaBruta =
    "SELECT T.*, E.CODIGO_ESPECIE, E.DESCRICAO, I.CIFRA, F.RAZAO_SOCIAL, EMP.RAZAO_SOCIAL,"
    " LOC.RAZAO_SOCIAL"
    "  FROM VELTA_FIN.TITULO_PAGAR T"
    "  JOIN VELTA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
    "  JOIN VELTA_FIS.EMPRESA LOC ON LOC.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL"
    "  JOIN VELTA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO ="
    " T.SEQUENCIAL_ESPECIE_TITULO"
    "  LEFT JOIN VELTA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE"
    "  LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
    " WHERE T.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM VELTA.EMPRESAS_PERMITIDAS)";

// The middle of the runs' times (the mean of the two middle ones for an
// even count).
double Mediana(std::vector<double> tempos) {
    if (tempos.empty())
        return 0;
    const auto meio = tempos.begin() + static_cast<std::ptrdiff_t>(tempos.size() / 2);
    std::nth_element(tempos.begin(), meio, tempos.end());
    if (tempos.size() % 2 != 0)
        return *meio;
    return (*meio + *std::max_element(tempos.begin(), meio)) / 2;
}

void BM_ListaTitulosPagar(benchmark::State& state) {
    CenarioPagar c;
    db::Query& q = c.lista->Q_TituloPagar;
    bench::ConsultaBruta bruta(c.banco.Db(), kListaBruta);
    // The floor and the list take turns, each going first every other run: a
    // loaded machine slows single runs of either. The best run of each, and
    // the ratio of their medians, which a few slow runs do not move.
    std::vector<double> cru, tela, cruCpu, telaCpu;
    int linhas = 0;
    const auto piso = [&] {
        const auto inicio = Relogio::now();
        const double cpu = CpuMs();
        const int n = bruta.Passos(db::Params());
        cru.push_back(Ms(inicio));
        cruCpu.push_back(CpuMs() - cpu);
        benchmark::DoNotOptimize(n);
    };
    const auto abre = [&] {
        const auto inicio = Relogio::now();
        const double cpu = CpuMs();
        q.Close();
        q.SQL().SetText(c.lista->sql_titulo_pagar);
        for (const char* p : {"EMPRESA", "CHAVE", "RETORNO_PAGFOR"})
            q.ParamByName(p).SetAsFloat(0);
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            q.ParamByName(p).SetAsString("S");
        q.Open();
        tela.push_back(Ms(inicio));
        telaCpu.push_back(CpuMs() - cpu);
        linhas = q.RecordCount();
    };
    bool pisoPrimeiro = true;
    for (auto _ : state) {
        if (pisoPrimeiro) {
            piso();
            abre();
        } else {
            abre();
            piso();
        }
        pisoPrimeiro = !pisoPrimeiro;
    }
    const auto melhor = [](const std::vector<double>& v) {
        return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
    };
    const auto razao = [](double a, double b) { return b > 0 ? a / b : 0; };
    state.counters["rows"] = linhas;
    state.counters["list_ms"] = melhor(tela);
    state.counters["raw_ms"] = melhor(cru);
    state.counters["ratio"] = razao(melhor(tela), melhor(cru));
    state.counters["ratio_median"] = razao(Mediana(tela), Mediana(cru));
    // Each list against the floor run next to it, the middle of those: what
    // slows both at once cancels out.
    std::vector<double> pares;
    for (std::size_t i = 0; i < tela.size() && i < cru.size(); ++i)
        pares.push_back(razao(tela[i], cru[i]));
    state.counters["ratio_pairs"] = Mediana(pares);
    state.counters["ratio_cpu"] = razao(melhor(telaCpu), melhor(cruCpu));
}
BENCHMARK(BM_ListaTitulosPagar)->Unit(benchmark::kMillisecond)->Iterations(12);

void BM_MostraDetalhe(benchmark::State& state) {
    CenarioPagar c;
    c.AbrePorChave(800005);
    TF_Titulo_Pagar_Detalhe& detalhe = *F_Titulo_Pagar_Detalhe;
    detalhe.MainTable = &c.lista->Q_TituloPagar;
    detalhe.AtivaOuDesativa = false;
    db::Params p;
    for (const char* nome : {"sequencial", "sequencial_titulo_pagar", "CHAVE",
                             "SEQUENCIAL_TITULO_PAGAR", "codigo_empresa"})
        p.CreateParam(nome).SetAsFloat(nome[0] == 'c' ? 1 : 800005);
    p.CreateParam("HOJE").SetAsDateTime(std::floor(rtl::Now()));
    std::vector<std::unique_ptr<bench::ConsultaBruta>> consultas;
    for (const std::string& sql :
         {payables::SqlBaixa(), payables::SqlConfigVelta(), payables::SqlResumo(),
          payables::SqlCifrasHistorico(), payables::SqlCustoTitulo(),
          payables::SqlTituloModalidade(), payables::SqlTotalModalidade(),
          payables::SqlOcorrencias(), payables::SqlAnexos(),
          payables::SqlHistoricoCancelamentoPagFor(), payables::SqlParametros(),
          payables::SqlHistoricoAprovacao(), payables::SqlNotaEntrada(), payables::SqlTipoBaixa(),
          payables::SqlTitulosAdiantamento(), payables::SqlTitulosCompensados()})
        consultas.push_back(std::make_unique<bench::ConsultaBruta>(c.banco.Db(), sql));
    double cru = 0, tela = 0;
    for (auto _ : state) {
        auto inicio = Relogio::now();
        int n = 0;
        for (auto& consulta : consultas)
            n += consulta->Passos(p);
        cru = Ms(inicio);
        c.backend.ExpectModal("TF_Titulo_Pagar_Detalhe",
                              [](ui::Form& f) { f.SetModalResult(ui::mrCancel); });
        inicio = Relogio::now();
        detalhe.ShowModal();
        tela = Ms(inicio);
        benchmark::DoNotOptimize(n);
    }
    state.counters["show_ms"] = tela;
    state.counters["raw_ms"] = cru;
    state.counters["ratio"] = cru > 0 ? tela / cru : 0;
}
BENCHMARK(BM_MostraDetalhe)->Unit(benchmark::kMillisecond)->Iterations(10);

// The history's text with its per-row open value (an expression of the title
// alone) read from a sub-query the engine works out once; empty when the
// text no longer holds that expression.
std::string HistoricoComAbertoUmaVez() {
    std::string sql = payables::SqlBaixa();
    const std::string::size_type inicio = sql.find(" CASE WHEN TT.CODIGO_INDICE");
    const std::string::size_type fim = sql.find(" VALOR_ABERTO,\n", inicio);
    if (inicio == std::string::npos || fim == std::string::npos)
        return {};
    const std::string aberto = sql.substr(inicio, fim - inicio);
    sql.replace(inicio, fim - inicio,
                " (SELECT" + aberto +
                    " FROM VELTA_FIN.TITULO_PAGAR TT CROSS JOIN VELTA.CONFIG_VELTA CF"
                    " WHERE TT.SEQUENCIAL_TITULO_PAGAR = :sequencial)");
    return sql;
}

void BM_HistoricoPagamento(benchmark::State& state) {
    const std::string piso = HistoricoComAbertoUmaVez();
    if (piso.empty()) {
        state.SkipWithError("set-up: the history's text has no open value to read once");
        return;
    }
    CenarioPagar c;
    c.AbrePorChave(kTituloHistorico);
    TF_Titulo_Pagar_Detalhe& detalhe = *F_Titulo_Pagar_Detalhe;
    detalhe.MainTable = &c.lista->Q_TituloPagar;
    detalhe.sql_baixa = payables::SqlBaixa();
    bench::ConsultaBruta bruta(c.banco.Db(), piso);
    db::Params p;
    p.CreateParam("sequencial").SetAsFloat(kTituloHistorico);
    p.CreateParam("HOJE").SetAsDateTime(std::floor(rtl::Now()));
    double cru = 0, tela = 0;
    int linhas = 0;
    for (auto _ : state) {
        auto inicio = Relogio::now();
        const int n = bruta.Passos(p);
        cru = Ms(inicio);
        inicio = Relogio::now();
        detalhe.AbreHistorico();
        tela = Ms(inicio);
        linhas = detalhe.Q_Baixa.RecordCount();
        if (n != linhas) {
            state.SkipWithError("the floor read another number of rows than the history");
            break;
        }
    }
    state.counters["rows"] = linhas;
    state.counters["history_ms"] = tela;
    state.counters["raw_ms"] = cru;
    state.counters["ratio"] = cru > 0 ? tela / cru : 0;
}
BENCHMARK(BM_HistoricoPagamento)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
