// The Madrovel and Velunor sanitary certificates against their floors,
// measured in the same run: 1 000 pages built (500 certificates, two pages
// each, in one job) from the dialog's report query (target under 1 s),
// against the same texts placed on TextPrinter directly (target at most
// 2x). Madrovel: 22 product lines and a one-line observation. Velunor: 20
// edible product lines and an observation of 200 characters, so both pages
// carry filler and observation rows. Velunor also runs the products'
// edibility query once per certificate: a second floor adds that query,
// prepared once and stepped raw through sqlite3, to the placed texts.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "../support/BancoMemoria.h"
#include "../support/ConsultaBruta.h"
#include "framework/global/KeyLists.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"
#include "printing/certificado/SelecaoNotas.h"
#include "printing/certificado/U_ImpressaoCertificadoAvulsoMadrovel.h"
#include "printing/certificado/U_Impressao_Certificado_Avulso_Velunor.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace velta;

namespace {

constexpr int kCertificados = 500;

// Invoice 1 of company 1 with `itens` lines of one product (edible or
// not), the dialog on it with its report query open and a one-line
// observation, on a page of `linhas` by `colunas`.
class Dialogo {
public:
    explicit Dialogo(int itens = 22, bool comestivel = false, int linhas = 64, int colunas = 160)
        : banco_(1) {
        ui::App().SetBackend(&backend_);
        banco_.Exec(
            "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE, UF, SIF, "
            "ESTABELECIMENTO_ORIGEM) VALUES (1, 'FRIGORIFICO MADROVEL LTDA', 'BARRETOS', 'SP', "
            "'1234', 'FRIGORIFICO MADROVEL')");
        banco_.Exec("INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)");
        banco_.Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF) VALUES "
            "(10, 'ACOUGUE BOM CORTE LTDA', 'CAMPINAS', 'SP')");
        banco_.Exec(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
            "SITUACAO, CODIGO_CLIENTE, DATA_EMISSAO) VALUES (1, 1, 4501, 'I', 10, SYSDATE)");
        banco_.Exec(
            "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
            "COMESTIVEL, ESPECIE_VOLUME) VALUES (9001, '9001', 'CORTE BOVINO', " +
            std::string(comestivel ? "1" : "0") + ", 'CAIXA')");
        for (int i = 1; i <= itens; ++i)
            banco_.Exec(
                "INSERT INTO VELTA_MAT.ITEM_NOTA_SERVICO (ID_ITEM_NOTA_SERVICO, "
                "SEQUENCIAL_NOTA_SAIDA, DESCRICAO, CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA, "
                "QUANTIDADE, PESO) VALUES (" +
                std::to_string(i) + ", 1, 'CORTE BOVINO " + std::to_string(100 + i) + "', " +
                (comestivel ? "9001" : "NULL") + ", 'KG', 12, 1234.5)");
        LimpaClausulaIn(0);
        InsereClausulaIn(0, 1);
        selecao_.SelecaoCertificados().Open();
        f_ = ui::Create<TF_Rel_Nota_Avulsa_Certificado_Inspecao>(&selecao_);
        f_->Show();
        f_->Memo1.SetText("Carga inspecionada e lacrada na origem.");
        f_->Q_Relatorio.ParamByName("NOTA_SAIDA").SetAsFloat(1);
        f_->Q_Relatorio.Open();
        f_->RDprint1.TamanhoQteLinhas = linhas;
        f_->RDprint1.TamanhoQteColunas = colunas;
    }
    ~Dialogo() {
        f_->Hide();
        ui::App().SetBackend(nullptr);
    }
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& f() { return *f_; }
    db::Database& Db() { return banco_.Db(); }

private:
    bench::BancoMemoria banco_;
    ui::HeadlessBackend backend_;
    certificado::SelecaoNotas selecao_;
    TF_Rel_Nota_Avulsa_Certificado_Inspecao* f_ = nullptr;
};

// 500 calls of `rotina` in one job against the same texts placed directly
// (and, when `consulta` is given, against those texts plus `consulta` once
// per certificate).
void MedeMilPaginas(benchmark::State& state, Dialogo& d,
                    void (*rotina)(TF_Rel_Nota_Avulsa_Certificado_Inspecao**),
                    const std::function<void()>& consulta = {}) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& f = d.f();
    const int linhas = f.RDprint1.TamanhoQteLinhas;
    const int colunas = f.RDprint1.TamanhoQteColunas;
    // The texts one certificate places, page by page: the floor's input.
    f.RDprint1.Abrir();
    rotina(&F_Rel_Nota_Avulsa_Certificado_Inspecao);
    std::vector<std::vector<textprint::PlacedText>> paginas;
    for (const textprint::Page& p : f.RDprint1.Pages())
        paginas.push_back(p.Texts());
    f.RDprint1.Discard();
    double total = 0, piso = 0, pisoConsulta = 0;
    for (auto _ : state) {
        auto inicio = bench::Relogio::now();
        f.RDprint1.Abrir();
        for (int i = 0; i < kCertificados; ++i) {
            if (i > 0)
                f.RDprint1.Novapagina();
            rotina(&F_Rel_Nota_Avulsa_Certificado_Inspecao);
        }
        const double ms = bench::Ms(inicio);
        const std::size_t feitas = f.RDprint1.Pages().size();
        f.RDprint1.Discard();
        inicio = bench::Relogio::now();
        textprint::TextPrinter direto;
        direto.TamanhoQteLinhas = linhas;
        direto.TamanhoQteColunas = colunas;
        direto.Abrir();
        for (int i = 0; i < kCertificados; ++i)
            for (std::size_t k = 0; k < paginas.size(); ++k) {
                if (i > 0 || k > 0)
                    direto.Novapagina();
                for (const textprint::PlacedText& t : paginas[k])
                    direto.ImpF(t.row, t.column, t.text, t.styles);
            }
        piso += bench::Ms(inicio);
        direto.Discard();
        if (consulta) {
            inicio = bench::Relogio::now();
            direto.Abrir();
            for (int i = 0; i < kCertificados; ++i) {
                consulta();
                for (std::size_t k = 0; k < paginas.size(); ++k) {
                    if (i > 0 || k > 0)
                        direto.Novapagina();
                    for (const textprint::PlacedText& t : paginas[k])
                        direto.ImpF(t.row, t.column, t.text, t.styles);
                }
            }
            pisoConsulta += bench::Ms(inicio);
            direto.Discard();
        }
        if (feitas != 1000)
            state.SkipWithError("the run did not build 1 000 pages");
        state.SetIterationTime(ms / 1000.0);
        total += ms;
    }
    state.counters["ms"] = total / state.iterations();
    state.counters["floor_ms"] = piso / state.iterations();
    state.counters["ratio"] = total / piso;
    if (consulta) {
        state.counters["floor_query_ms"] = pisoConsulta / state.iterations();
        state.counters["ratio_query"] = total / pisoConsulta;
    }
}

void BM_CertificadoMadrovel1000Paginas(benchmark::State& state) {
    Dialogo d;
    MedeMilPaginas(state, d, &impressao_certificado_sanitario_madrovel);
}
BENCHMARK(BM_CertificadoMadrovel1000Paginas)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_CertificadoVelunor1000Paginas(benchmark::State& state) {
    Dialogo d(20, true, 57, 155);
    std::string observacao;
    for (int i = 0; i < 200; ++i)
        observacao += static_cast<char>('a' + i % 26);
    d.f().Memo1.SetText(observacao);
    bench::ConsultaBruta comestivel(
        d.Db(),
        "SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL FROM VELTA_MAT.NOTA_SAIDA NOTA, "
        "VELTA_MAT.ITEM_NOTA_SERVICO ITEM, VELTA_VEN.PRODUTO PROD WHERE "
        "NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA AND ITEM.CODIGO_PRODUTO = "
        "PROD.CODIGO_PRODUTO AND NOTA.NOTA_SAIDA = :NOTA_SAIDA AND NOTA.CODIGO_EMPRESA = "
        ":CODIGO_EMPRESA ORDER BY 1");
    MedeMilPaginas(state, d, &impressao_certificado_sanitario_velunor, [&] {
        db::Params p;
        p.CreateParam("NOTA_SAIDA").SetAsFloat(d.f().NumeroNotaSaida());
        p.CreateParam("CODIGO_EMPRESA").SetAsFloat(d.f().CodigoEmpresa());
        if (comestivel.Passos(p) != 1)
            throw std::runtime_error("the edibility query found no product");
    });
}
BENCHMARK(BM_CertificadoVelunor1000Paginas)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
