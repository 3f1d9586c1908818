// The certificate and guide dialog: the company's defaults and SIF field,
// the refusals before a job opens, the click guard, the page of the page
// table for the configured routine (exact names, trimmed) and what a
// routine that cannot be called leaves: its message and nothing spooled.

#include <gtest/gtest.h>

#include "CertificadoFixture.h"
#include "platform/textprint/TextPrinter.h"

using namespace velta;
using namespace velta::test;

namespace {

using textprint::LinesPerInch;
using textprint::Pitch;

class DialogoCertificadoTest : public CertificadoTest {};

TEST_F(DialogoCertificadoTest, OsPadroesDaEmpresaEOCampoSif) {
    struct Caso {
        const char* parametros;  // empty: the company has no parameter row
        const char* sif;
        std::vector<std::string> esperado;  // series, degrees, copies, SIF
        bool sifVisivel;
    };
    const Caso casos[] = {
        {"INFORMAR_NUMERO_SIF = 1", "'1234'", {"2", "-18", "4", "1234"}, true},
        {"INFORMAR_NUMERO_SIF = 1", "NULL", {"2", "-18", "4", ""}, true},
        {"INFORMAR_NUMERO_SIF = 2", "'1234'", {"2", "-18", "4", ""}, false},
        {"", "'1234'", {"", "", "", ""}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.parametros) + " " + c.sif);
        if (*c.parametros == '\0')
            Exec("DELETE FROM VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
        else
            Exec(std::string("UPDATE VELTA_VEN.PARAMETROS SET ") + c.parametros);
        Exec(std::string("UPDATE VELTA_FIS.EMPRESA SET SIF = ") + c.sif);
        auto& f = Dialogo();
        EXPECT_EQ(f.Caption(), "Parâmetros de Impressão do Certificado / Guia");
        EXPECT_EQ((std::vector<std::string>{f.edSerie.Text(), f.edGrau1.Text(), f.edVias.Text(),
                                            f.EdtSif.Text()}),
                  c.esperado);
        EXPECT_EQ(f.EdtSif.Visible(), c.sifVisivel);
        EXPECT_EQ(f.LblSIF.Visible(), c.sifVisivel);
        EXPECT_TRUE(f.Q_Verifica_Imprime_Dados.Active());
    }
}

TEST_F(DialogoCertificadoTest, SemTipoSemProdutosEUmSegundoCliqueNaoImprimem) {
    Rotina(1, "ex_impressao_certificado_sanitario_quessado");
    auto& f = Dialogo();
    ui->ExpectMessage("Informe o tipo de Documento para imprimir!");
    Click(f.B_Imprime);
    ui.Verify();
    // The invoice has no product line.
    ui->ExpectMessage("Não há produtos para imprimir!");
    Visualiza(1);
    ui.Verify();
    // A click while another is being handled is ignored.
    Nota(2);
    f.BotaoClicado = true;
    Click(f.B_Visualiza);
    f.BotaoClicado = false;
    EXPECT_EQ(registro->previews + registro->impressoes, 0);
    EXPECT_FALSE(f.RDprint1.Aberto());
    // Visualiza and Imprime give the same pages, shown or spooled.
    Visualiza(1);
    const std::string mostradas = f.RDprint1.Text();
    Click(f.B_Imprime);
    EXPECT_EQ(f.RDprint1.Text(), mostradas);
    EXPECT_EQ(registro->previews, 1);
    EXPECT_EQ(registro->impressoes, 1);
    EXPECT_EQ(registro->paginas.front(), mostradas);
}

TEST_F(DialogoCertificadoTest, APaginaDaRotinaConfiguradaEARotinaQueNaoHa) {
    Nota(3);
    struct Caso {
        int tipo;
        const char* nome;  // nullptr: the column is Null
        int linhas, colunas;
        const char* mensagem;  // nullptr: printed
    };
    const char* const guia = "Não foi possível executar a impressão da(s) guia(s) de transito!";
    const char* const certificado =
        "Não foi possível executar a impressão do(s) certificado(s) sanitário!";
    const Caso casos[] = {
        {0, "  ex_impressao_guia_transito_drusenti  ", 51, 136, nullptr},
        {0, "EX_IMPRESSAO_GUIA_TRANSITO_DRUSENTI", 44, 136, guia},
        {0, nullptr, 44, 136, guia},
        {1, nullptr, 44, 142, certificado},
        // Ternoval: 136 columns, so that its observation lines fit.
        {1, "ex_impressao_certificado_sanitario_ternoval", 64, 136, nullptr},
        // A routine of another family takes another form: never called.
        {1, "ex_impressao_nota_saida_camdex", 44, 142, certificado},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome != nullptr ? c.nome : "Null");
        Exec(std::string("UPDATE VELTA.CONFIG_VELTA SET ") +
             (c.tipo == 0 ? "IMPRIME_GUIA_TRANSITO" : "IMPRIME_CERTIFICADO_INSPECAO") + " = " +
             (c.nome != nullptr ? "'" + std::string(c.nome) + "'" : std::string("NULL")));
        dialogo = nullptr;
        auto& f = Dialogo();
        const int impressoes = registro->impressoes;
        if (c.mensagem != nullptr)
            ui->ExpectMessage(c.mensagem);
        f.rgTipoDocumento.SetItemIndex(c.tipo);
        Click(f.B_Imprime);
        ui.Verify();
        EXPECT_EQ(f.RDprint1.TamanhoQteLinhas, c.linhas);
        EXPECT_EQ(f.RDprint1.TamanhoQteColunas, c.colunas);
        EXPECT_FALSE(f.RDprint1.Aberto());
        EXPECT_EQ(registro->impressoes - impressoes, c.mensagem == nullptr ? 1 : 0);
        // Closed empty: the job holds its first page with nothing on it.
        ASSERT_FALSE(f.RDprint1.Pages().empty());
        EXPECT_EQ(f.RDprint1.Pages().front().Texts().empty(), c.mensagem != nullptr);
    }
    // The Drusenti guide is dated with the invoice's issue date.
    Rotina(0, "ex_impressao_guia_transito_drusenti");
    dialogo = nullptr;
    Visualiza(0);
    const textprint::Page& p = dialogo->RDprint1.Pages().front();
    EXPECT_EQ(p.Row(35).substr(72),
              "01" + std::string(21, ' ') + "Dezembro" + std::string(17, ' ') + "2026");
}

TEST_F(DialogoCertificadoTest, AsLinhasMantidasHerdamAPaginaDaImpressaoAnterior) {
    Nota(1);
    Rotina(1, "ex_impressao_certificado_sanitario_quessado");
    Visualiza(1);
    auto pagina = [this] {
        const textprint::PageSetup& s = dialogo->RDprint1.Pages().front().Setup();
        return std::make_tuple(s.rows, s.columns, s.linesPerInch, s.pitch);
    };
    EXPECT_EQ(pagina(), std::make_tuple(44, 142, LinesPerInch::Seis, Pitch::S17cpp));
    // A guide whose page is 57 by 155 at 8 lines per inch.
    Rotina(0, "ex_impressao_guia_transito_velunor");
    Visualiza(0);
    EXPECT_EQ(pagina(), std::make_tuple(57, 155, LinesPerInch::Oito, Pitch::S20cpp));
    Visualiza(1);
    EXPECT_EQ(pagina(), std::make_tuple(44, 155, LinesPerInch::Oito, Pitch::S20cpp));
}

}  // namespace
