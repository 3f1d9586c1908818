// The twenty certificate and guide layouts from the dialog, each on a case
// that crosses its page turns, observation and footer (golden pages and
// styles), and the rules of each family checked on the pages themselves.

#include <gtest/gtest.h>

#include <functional>

#include "CertificadoFixture.h"
#include "platform/textprint/TextPrinter.h"

using namespace velta;
using namespace velta::test;

namespace {

// A text placed at row and column of the page.
bool Colocado(const textprint::Page& p, int linha, int coluna, const std::string& texto) {
    for (const textprint::PlacedText& t : p.Texts())
        if (t.row == linha && t.column == coluna && t.text == texto)
            return true;
    return false;
}

// A text placed anywhere on the page.
bool TemTexto(const textprint::Page& p, const std::string& texto) {
    for (const textprint::PlacedText& t : p.Texts())
        if (t.text.find(texto) != std::string::npos)
            return true;
    return false;
}

std::string Memo(int caracteres) {
    std::string texto;
    for (int i = 0; static_cast<int>(texto.size()) < caracteres; ++i)
        texto += std::to_string(i % 10);
    return texto.substr(0, static_cast<std::size_t>(caracteres));
}

class LayoutsCertificadoTest : public CertificadoTest {
protected:
    // Prints the routine with `itens` lines and the memo; the pages.
    const std::vector<textprint::Page>& Imprime(int tipo, const std::string& rotina, int itens,
                                                const std::string& memo = {},
                                                bool comestivel = false) {
        Nota(itens, comestivel);
        Rotina(tipo, rotina);
        Dialogo().Memo1.SetText(memo);
        Visualiza(tipo);
        return dialogo->RDprint1.Pages();
    }
};

struct CasoGolden {
    int tipo;
    const char* rotina;
    int itens;
    std::string memo;
    bool comestivel = false;
    std::function<void(CertificadoTest&)> prepara = {};
};

TEST_F(LayoutsCertificadoTest, AsPaginasDeCadaLayout) {
    const std::string linha = "Carga inspecionada e lacrada na origem.";
    const CasoGolden casos[] = {
        {1, "ex_impressao_certificado_sanitario_madrovel", 22, linha},
        {0, "ex_impressao_guia_transito_madrovel", 22, linha},
        {1, "ex_impressao_certificado_sanitario_quessado", 3, Memo(200)},
        {0, "ex_impressaoGuiaTransitoFalquero", 13, ""},
        {0, "ex_impressao_guia_transito_drusenti", 11, Memo(300)},
        {1, "ex_impressao_certificado_sanitario_ternoval", 16, linha},
        {1, "ex_impressao_certificado_sanitario_vexalo", 3, linha, true},
        {1, "ex_impressao_certificado_sanitario_avulso_krostevan", 10, linha},
        {1, "ex_impressao_certificado_sanitario_wdr_provisoes", 12, linha},
        {0, "ex_impressao_guia_transito_ternoval", 16, linha},
        {0, "ex_ImpressaoGuiaTransitoVexAlo", 11, ""},
        {0, "ex_impressao_guia_transito_avulso_krostevan", 13, linha, true},
        {0, "ex_impressao_guia_transito_wdr_provisoes", 3, ""},
        {0, "ex_impressao_guia_transito_falquero_bentivar", 11, Memo(300)},
        {1, "ex_impressao_certificado_sanitario_ortivane", 12, linha},
        {1, "ex_impressao_certificado_sanitario_ortivanenorte", 13, linha},
        {1, "ex_impressao_certificado_sanitario_sinclove", 13, Memo(10)},
        {0, "ex_impressao_guia_transito_ortivane", 16, Memo(10)},
        {1, "ex_impressao_certificado_sanitario_camdex", 11, ""},
        {1, "ex_impressao_certificado_sanitario_sorbique", 9, Memo(200)},
    };
    setenv("VELTA_TERNOVAL_SIF", "SIF 1234 TERNOVAL", 1);
    setenv("VELTA_CERTIFICADO_FIRMA", "GALVORIM", 1);
    setenv("VELTA_SORBIQUE_FIRMA", "FRIGORIFICO SORBIQUE", 1);
    Exec("UPDATE VELTA_FIN.CLIENTE SET RAZAO_SOCIAL = 'ACOUGUE BOM CORTE COMERCIO DE CARNES LTDA'");
    for (const CasoGolden& c : casos) {
        SCOPED_TRACE(c.rotina);
        Exec("DELETE FROM VELTA_MAT.ITEM_NOTA_SERVICO");
        Exec("DELETE FROM VELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO > 9000");
        dialogo = nullptr;
        Imprime(c.tipo, c.rotina, c.itens, c.memo, c.comestivel);
        ComparaGolden(VELTA_CERTIFICADO_GOLDEN, std::string(c.rotina) + ".txt",
                      dialogo->RDprint1.Text() + "\n--\n" + EstilosDasPaginas(dialogo->RDprint1));
    }
    for (const char* v : {"VELTA_TERNOVAL_SIF", "VELTA_CERTIFICADO_FIRMA", "VELTA_SORBIQUE_FIRMA"})
        unsetenv(v);
}

// The families' rules: page turns and their marks, position sets, own
// footers and data blocks, each checked where the form prints it.
TEST_F(LayoutsCertificadoTest, AsRegrasDeCadaFamilia) {
    const std::string linha = "Carga inspecionada e lacrada na origem.";
    struct Caso {
        int tipo;
        const char* rotina;
        int itens;
        std::string memo;
        bool comestivel;
        const char* calculo;  // calculo_faturamento
        std::size_t paginas;
        // Texts that must stand at (page, row, column), and texts that must not
        // be on a page.
        std::vector<std::tuple<int, int, int, std::string>> colocados;
        std::vector<std::pair<int, std::string>> ausentes;
    };
    const std::string estrelas(150, '*');
    const Caso casos[] = {
        // 22 lines and a one-line observation: the footer ends page 1 without
        // a mark; page 2 has the observation, "*" lines and the footer.
        {1,
         "ex_impressao_certificado_sanitario_madrovel",
         22,
         linha,
         false,
         "",
         2,
         {{1, 36, 7, "CORTE BOVINO 22"},
          {1, 38, 25, "4501"},
          {2, 16, 7, estrelas},
          {2, 36, 7, estrelas},
          {2, 38, 25, "4501"}},
         {{1, "CONTINUA..."}}},
        {0,
         "ex_impressao_guia_transito_madrovel",
         22,
         linha,
         false,
         "",
         2,
         {{1, 36, 141, "CONTINUA..."}, {2, 36, 7, estrelas}},
         {}},
        {1,
         "ex_impressao_certificado_sanitario_quessado",
         1,
         "",
         false,
         "METODO_C",
         1,
         {{1, 13, 5, "CORTE BOVINO 01"}, {1, 23, 24, "4501"}},
         {}},
        {1,
         "ex_impressao_certificado_sanitario_quessado",
         1,
         "",
         false,
         "",
         1,
         {{1, 12, 15, "CORTE BOVINO 01"}, {1, 23, 32, "4501"}},
         {}},
        // Falquero turns the page at the 13th line; its lines stand on rows
        // 11 to 22, above the page sums of row 23.
        {0,
         "ex_impressaoGuiaTransitoFalquero",
         13,
         "",
         false,
         "",
         2,
         {{1, 22, 125, "CONTINUA..."}, {2, 11, 15, "CORTE BOVINO 13"}},
         {}},
        // Own footers on every page from their own sums.
        {1,
         "ex_impressao_certificado_sanitario_ternoval",
         17,
         "",
         false,
         "",
         2,
         {{1, 31, 76, std::string(5, ' ') + "19.752,000"},
          {1, 29, 125, "CONTINUA..."},
          {2, 31, 76, std::string(6, ' ') + "1.234,500"},
          {2, 31, 97, "   12,000"}},
         {}},
        // VexAlo's edible layout: lines from row 15, the place of issue.
        {1,
         "ex_impressao_certificado_sanitario_vexalo",
         1,
         "",
         true,
         "",
         1,
         {{1, 15, 4, "CORTE BOVINO 01"}, {1, 35, 62, std::string(21, ' ') + "BARRETOS,"}},
         {}},
        {1,
         "ex_impressao_certificado_sanitario_vexalo",
         1,
         "",
         false,
         "",
         1,
         {{1, 12, 4, "CORTE BOVINO 01"}},
         {{1, "BARRETOS,"}}},
        // The Krostevan guide follows the dialog's edibility: 12 lines from
        // row 16, or 9 from row 15.
        {0,
         "ex_impressao_guia_transito_avulso_krostevan",
         13,
         "",
         true,
         "",
         2,
         {{1, 16, 8, "CORTE BOVINO 01"}, {1, 27, 125, "CONTINUA..."}, {1, 49, 92, "19"}},
         {}},
        {0,
         "ex_impressao_guia_transito_avulso_krostevan",
         10,
         "",
         false,
         "",
         2,
         {{1, 15, 8, "CORTE BOVINO 01"}, {1, 23, 125, "CONTINUA..."}, {1, 36, 95, "19"}},
         {}},
        // A memo of 300 characters in three pieces.
        {0,
         "ex_impressao_guia_transito_falquero_bentivar",
         1,
         Memo(300),
         false,
         "",
         1,
         {{1, 12, 3, std::string(70, '*')},
          {1, 13, 10, Memo(126)},
          {1, 14, 10, Memo(252).substr(126)},
          {1, 15, 10, Memo(300).substr(252)}},
         {}},
        // Ortivane: the mark on row 22, then the observation and zero sums.
        {1,
         "ex_impressao_certificado_sanitario_ortivane",
         12,
         linha,
         false,
         "",
         2,
         {{1, 22, 124, "CONTINUA..."},
          {2, 11, 9, linha},
          {2, 24, 76, std::string(10, ' ') + "0,000"},
          {2, 24, 97, std::string(6, ' ') + "0,00"}},
         {}},
        // The Ortivane guide: 15 a page, never a mark.
        {0,
         "ex_impressao_guia_transito_ortivane",
         16,
         "",
         false,
         "",
         2,
         {{1, 26, 5, "CORTE BOVINO 15"}, {2, 12, 5, "CORTE BOVINO 16"}},
         {{1, "CONTINUA..."}, {2, "CONTINUA..."}}},
        // Camdex breaks after 10 products.
        {1,
         "ex_impressao_certificado_sanitario_camdex",
         11,
         "",
         false,
         "",
         2,
         {{1, 23, 124, "CONTINUA..."},
          {2, 14, 6, "CORTE BOVINO 11"},
          {2, 15, 6, std::string(73, '*')}},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.rotina) + " " + c.calculo);
        Exec("DELETE FROM VELTA_MAT.ITEM_NOTA_SERVICO");
        Exec("DELETE FROM VELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO > 9000");
        Exec(std::string("UPDATE VELTA.CONFIG_VELTA SET CALCULO_FATURAMENTO = '") + c.calculo +
             "'");
        dialogo = nullptr;
        const auto& paginas = Imprime(c.tipo, c.rotina, c.itens, c.memo, c.comestivel);
        ASSERT_EQ(paginas.size(), c.paginas);
        for (const auto& [pagina, linhaPagina, coluna, texto] : c.colocados)
            EXPECT_TRUE(
                Colocado(paginas[static_cast<std::size_t>(pagina - 1)], linhaPagina, coluna, texto))
                << pagina << "/" << linhaPagina << "/" << coluna << " " << texto;
        for (const auto& [pagina, texto] : c.ausentes)
            EXPECT_FALSE(TemTexto(paginas[static_cast<std::size_t>(pagina - 1)], texto))
                << pagina << " " << texto;
    }
}

// WdrProvisoes cuts the consignee at 34 characters, in its footer and in the
// dialog; Sorbique's page of 96 columns at 10 cpi is the job's from its
// first page.
TEST_F(LayoutsCertificadoTest, OConsignatarioDaWdrEAPaginaDaSorbique) {
    Exec("UPDATE VELTA_FIN.CLIENTE SET RAZAO_SOCIAL = 'ACOUGUE BOM CORTE COMERCIO DE CARNES LTDA'");
    const auto& wdr = Imprime(1, "ex_impressao_certificado_sanitario_wdr_provisoes", 2);
    EXPECT_EQ(dialogo->Consignatario_Ini, "ACOUGUE BOM CORTE COMERCIO DE CARN");
    EXPECT_TRUE(Colocado(wdr.front(), 27, 89, "ACOUGUE BOM CORTE COMERCIO DE CARN"));
    Rotina(1, "ex_impressao_certificado_sanitario_sorbique");
    Visualiza(1);
    const textprint::PageSetup& s = dialogo->RDprint1.Pages().front().Setup();
    EXPECT_EQ(std::make_pair(s.columns, s.pitch), std::make_pair(96, textprint::Pitch::S10cpp));
}

// The Ortivane guide lists the products by code, and a second print from
// the dialog gives the same pages; the dialog's query text is unchanged.
TEST_F(LayoutsCertificadoTest, AGuiaOrtivaneOrdenaPorCodigoSemMudarAConsulta) {
    Nota(3);
    // Descriptions in the reverse order of the codes.
    Exec(
        "UPDATE VELTA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = 'CORTE ' || (80000 - "
        "ID_ITEM_NOTA_SERVICO)");
    Rotina(0, "ex_impressao_guia_transito_ortivane");
    auto& f = Dialogo();
    const std::string consulta = f.Q_Relatorio.SQL().Text();
    Visualiza(0);
    const textprint::Page& p = f.RDprint1.Pages().front();
    EXPECT_TRUE(Colocado(p, 12, 5, "CORTE 9999"));
    EXPECT_TRUE(Colocado(p, 14, 5, "CORTE 9997"));
    const std::string primeira = f.RDprint1.Text();
    Click(f.B_Visualiza);
    EXPECT_EQ(f.RDprint1.Text(), primeira);
    EXPECT_EQ(f.Q_Relatorio.SQL().Text(), consulta);
}

}  // namespace

namespace {

// The Krostevan guide's page follows the edibility the dialog finds for it:
// 63 lines for edible products (its footer down to row 49), else 44; a
// mixed invoice takes the non-edible page.
TEST_F(LayoutsCertificadoTest, AGuiaKrostevanTemAPaginaDaComestibilidade) {
    const struct {
        bool comestivel, misturada;
        int linhas, primeiraLinha;
    } casos[] = {{true, false, 63, 16}, {false, false, 44, 15}, {true, true, 44, 15}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.comestivel) + std::to_string(c.misturada));
        Exec("DELETE FROM VELTA_MAT.ITEM_NOTA_SERVICO");
        Exec("DELETE FROM VELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO > 9000");
        dialogo = nullptr;
        Nota(2, c.comestivel);
        if (c.misturada)
            Exec("UPDATE VELTA_VEN.PRODUTO SET COMESTIVEL = 0 WHERE SEQUENCIAL_PRODUTO = 9002");
        Rotina(0, "ex_impressao_guia_transito_avulso_krostevan");
        Visualiza(0);
        const textprint::Page& p = dialogo->RDprint1.Pages().front();
        EXPECT_EQ(p.Setup().rows, c.linhas);
        EXPECT_TRUE(Colocado(p, c.primeiraLinha, 8, "CORTE BOVINO 01"));
        EXPECT_FALSE(dialogo->RDprint1.HasOverflow());
    }
}

}  // namespace
