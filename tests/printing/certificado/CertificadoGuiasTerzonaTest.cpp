// The VelunorTerzona and Terzona transit guides: their pages (golden), the
// rows of products, observation and filler rows by page, the footer's
// columns and styles by the moment it is printed, the footer's texts from
// the controls and the report query, and the Terzona guide called without
// the report query that has its product and SIF code.

#include <gtest/gtest.h>

#include <tuple>

#include "CertificadoFixture.h"
#include "platform/textprint/TextPrinter.h"

using namespace velta;
using namespace velta::test;

namespace {

const char* const kGuiaTerzona = "ex_impressao_guia_transito_terzona";
const char* const kGuiaVelunorTerzona = "ex_ImpressaoGuiaTransitoVelunorTerzona";

const textprint::PlacedText* TzTexto(const textprint::Page& p, int linha, int coluna) {
    for (const textprint::PlacedText& t : p.Texts())
        if (t.row == linha && t.column == coluna && !t.text.empty())
            return &t;
    return nullptr;
}

std::string TzObservacao(int caracteres) {
    std::string texto;
    for (int i = 0; static_cast<int>(texto.size()) < caracteres; ++i)
        texto += static_cast<char>('A' + i % 26);
    return texto;
}

std::string TzProduto(int n) {
    return "CORTE BOVINO " + std::string(n < 10 ? "0" : "") + std::to_string(n);
}

const std::string kTzFiller(120, 'x');
const char* const kTzRemetente = "Galvorim Carnes";
const char* const kTzConsignatario = "Açougue Bom Corte Ltda";

class GuiasTerzonaTest : public CertificadoTest {
protected:
    const std::vector<textprint::Page>& Guia(const std::string& rotina, int itens,
                                             const std::string& memo, bool comestivel) {
        Exec("DELETE FROM VELTA_MAT.ITEM_NOTA_SERVICO");
        Exec("DELETE FROM VELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO > 9000");
        dialogo = nullptr;
        Nota(itens, comestivel);
        Rotina(0, rotina);
        Dialogo().Memo1.SetText(memo);
        Visualiza(0);
        return dialogo->RDprint1.Pages();
    }
};

TEST_F(GuiasTerzonaTest, AsPaginasDasDuasGuias) {
    const struct {
        const char* rotina;
        int itens;
        int memo;
        bool comestivel;
        const char* golden;
    } casos[] = {
        {kGuiaVelunorTerzona, 19, 0, true, "ex_ImpressaoGuiaTransitoVelunorTerzona.txt"},
        {kGuiaTerzona, 14, 200, true, "ex_impressao_guia_transito_terzona.txt"},
        {kGuiaTerzona, 13, 0, false, "ex_impressao_guia_transito_terzona_nao_comestivel.txt"},
    };
    setenv("VELTA_VELUNOR_MARCA", "VELUNOR ALIMENTOS", 1);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.golden);
        Guia(c.rotina, c.itens, TzObservacao(c.memo), c.comestivel);
        ComparaGolden(VELTA_CERTIFICADO_GOLDEN, c.golden,
                      dialogo->RDprint1.Text() + "\n--\n" + EstilosDasPaginas(dialogo->RDprint1));
    }
    unsetenv("VELTA_VELUNOR_MARCA");
}

// (page, row, column, text) that must stand there, and (page, row, column)
// that must stay empty.
TEST_F(GuiasTerzonaTest, ProdutosObservacaoEFillersEmCadaPagina) {
    const std::string obs = TzObservacao(200);
    const std::string cinco = std::string(6, ' ') + "6.172,500";
    struct Caso {
        const char* rotina;
        int itens;
        int memo;
        bool comestivel;
        std::size_t paginas;
        std::vector<std::tuple<int, int, int, std::string>> colocados;
        std::vector<std::tuple<int, int, int>> vazios;
    };
    const Caso casos[] = {
        // VelunorTerzona: 18 a page from row 16 in both layouts; the footer at
        // the product loop's page turn keeps the consignee at column 107 (and
        // the sender too, non-edible), the last one moves both to 106.
        {kGuiaVelunorTerzona,
         19,
         0,
         true,
         2,
         {{1, 16, 8, TzProduto(1)},
          {1, 33, 8, TzProduto(18)},
          {1, 37, 106, kTzRemetente},
          {1, 39, 107, kTzConsignatario},
          {2, 16, 8, TzProduto(19)},
          {2, 17, 8, kTzFiller},
          {2, 33, 8, kTzFiller},
          {2, 37, 106, kTzRemetente},
          {2, 39, 106, kTzConsignatario},
          {2, 47, 99, "04"}},
         {{1, 34, 8}, {2, 39, 107}}},
        {kGuiaVelunorTerzona,
         19,
         0,
         false,
         2,
         {{1, 16, 8, TzProduto(1)},
          {1, 37, 107, kTzRemetente},
          {1, 39, 107, kTzConsignatario},
          {2, 16, 8, TzProduto(19)},
          {2, 37, 106, kTzRemetente}},
         {}},
        // Terzona, edible: the products from row 15, the observation right
        // under them and a single filler row at column 7.
        {kGuiaTerzona,
         5,
         0,
         true,
         1,
         {{1, 15, 7, "9001/1234"},
          {1, 15, 20, TzProduto(1)},
          {1, 19, 20, TzProduto(5)},
          {1, 20, 7, kTzFiller},
          {1, 27, 80, cinco},
          {1, 27, 26, "4501"}},
         {{1, 21, 7}, {1, 26, 7}}},
        {kGuiaTerzona, 12, 0, true, 1, {{1, 26, 20, TzProduto(12)}}, {{1, 27, 7}}},
        {kGuiaTerzona,
         5,
         100,
         true,
         1,
         {{1, 20, 8, obs.substr(0, 100)}, {1, 21, 7, kTzFiller}},
         {{1, 22, 7}}},
        {kGuiaTerzona,
         3,
         200,
         true,
         1,
         {{1, 18, 8, obs.substr(0, 120)}, {1, 19, 8, obs.substr(120)}, {1, 20, 7, kTzFiller}},
         {{1, 21, 7}}},
        // The product loop prints the observation in the area's last row.
        {kGuiaTerzona, 11, 100, true, 1, {{1, 26, 8, obs.substr(0, 100)}}, {}},
        // Past the last row before the observation the text still takes the
        // rows down to the area's end; what does not fit is cut.
        {kGuiaTerzona, 10, 100, true, 1, {{1, 25, 8, obs.substr(0, 100)}}, {{1, 26, 7}}},
        // Eight rows: on the first page after the fourth product, on the
        // last page under its five products, its eighth row cut.
        {kGuiaTerzona,
         21,
         1000,
         true,
         3,
         {{1, 19, 8, TzObservacao(120)},
          {1, 26, 8, TzObservacao(960).substr(840)},
          {2, 26, 20, TzProduto(16)},
          {3, 19, 20, TzProduto(21)},
          {3, 20, 8, TzObservacao(120)},
          {3, 26, 8, TzObservacao(840).substr(720)}},
         {{3, 27, 8}}},
        // Two pages: the second opens with product 13, the sums of its own.
        {kGuiaTerzona,
         13,
         0,
         true,
         2,
         {{1, 26, 20, TzProduto(12)},
          {2, 15, 20, TzProduto(13)},
          {2, 16, 7, kTzFiller},
          {2, 27, 80, std::string(6, ' ') + "1.234,500"}},
         {}},
        // Non-edible: the same rows, the filler at column 8, the copies of
        // the last footer at column 104.
        {kGuiaTerzona,
         13,
         0,
         false,
         2,
         {{1, 34, 89, "04"}, {2, 15, 20, TzProduto(13)}, {2, 16, 8, kTzFiller}, {2, 34, 104, "04"}},
         {{2, 34, 89}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.rotina) + " " + std::to_string(c.itens) + "/" +
                     std::to_string(c.memo));
        const auto& paginas = Guia(c.rotina, c.itens, TzObservacao(c.memo), c.comestivel);
        ASSERT_EQ(paginas.size(), c.paginas);
        for (const auto& [pagina, linha, coluna, texto] : c.colocados) {
            const auto* t = TzTexto(paginas[static_cast<std::size_t>(pagina - 1)], linha, coluna);
            EXPECT_TRUE(t != nullptr && t->text == texto)
                << pagina << "/" << linha << "/" << coluna << " " << (t ? t->text : "-");
        }
        for (const auto& [pagina, linha, coluna] : c.vazios)
            EXPECT_EQ(TzTexto(paginas[static_cast<std::size_t>(pagina - 1)], linha, coluna),
                      nullptr)
                << pagina << "/" << linha << "/" << coluna;
    }
}

// The Terzona footer: series "1" prints "3", the invoice's brand, the
// report query's SIF whatever was typed, a two-digit year; the
// place-and-date line in normal but at the product loop's page turn
// (edible) and on the last page (non-edible). Its year lies past the
// 136-column page: the only text reported outside it. The VelunorTerzona
// guide prints the series as typed.
TEST_F(GuiasTerzonaTest, ORodapeDasGuias) {
    const struct {
        const char* rotina;
        const char* serie;
        bool comestivel;
        std::vector<std::tuple<int, int, std::string>> colocados;  // last page
        textprint::Style estiloData1, estiloData2;                 // page 1, page 2
    } casos[] = {
        {kGuiaTerzona,
         "1",
         true,
         {{27, 53, "3"},
          {30, 40, "GALVORIM"},
          {31, 40, "SIF - 1234"},
          {40, 143, "26"},
          {40, 99, "19"},
          {40, 113, "Dezembro"}},
         textprint::Style::comp17,
         textprint::Style::normal},
        {kGuiaTerzona,
         "2",
         false,
         {{27, 53, "2"}},
         textprint::Style::normal,
         textprint::Style::comp17},
        {kGuiaVelunorTerzona,
         "1",
         true,
         {{35, 60, "1"}, {41, 49, "SIF - 1234"}},
         textprint::Style::comp17,
         textprint::Style::comp17},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.rotina) + " " + c.serie);
        Exec("DELETE FROM VELTA_MAT.ITEM_NOTA_SERVICO");
        Exec("DELETE FROM VELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO > 9000");
        dialogo = nullptr;
        Nota(19, c.comestivel);
        Rotina(0, c.rotina);
        auto& f = Dialogo();
        f.edSerie.SetText(c.serie);
        if (std::string(c.rotina) == kGuiaTerzona)
            f.EdtSif.SetText("999");
        Visualiza(0);
        const auto& paginas = f.RDprint1.Pages();
        ASSERT_EQ(paginas.size(), 2u);
        for (const auto& [linha, coluna, texto] : c.colocados) {
            const auto* t = TzTexto(paginas.back(), linha, coluna);
            EXPECT_TRUE(t != nullptr && t->text == texto)
                << linha << "/" << coluna << " " << (t ? t->text : "-");
        }
        const bool terzona = std::string(c.rotina) == kGuiaTerzona;
        const int linhaData = terzona ? 40 : 50;
        const int colunaDia = terzona ? 99 : 101;
        for (std::size_t i = 0; i < 2; ++i) {
            const auto* dia = TzTexto(paginas[i], linhaData, colunaDia);
            ASSERT_NE(dia, nullptr);
            EXPECT_EQ(dia->styles, i == 0 ? c.estiloData1 : c.estiloData2) << i;
        }
        // The Terzona year (column 143) is on its 144-column page.
        EXPECT_FALSE(f.RDprint1.HasOverflow());
        if (terzona) {
            const auto* ano = TzTexto(paginas[0], 40, 143);
            ASSERT_NE(ano, nullptr);
            EXPECT_EQ(ano->text, "26");
            EXPECT_EQ(paginas[0].Setup().columns, 144);
        }
    }
}

// Configured as the certificate, the Terzona guide runs on the dialog's
// first report query: the first product line raises the data error and
// nothing reaches the printer.
TEST_F(GuiasTerzonaTest, SemOCodigoDoProdutoComSifNadaEImpresso) {
    Nota(3, true);
    Rotina(1, kGuiaTerzona);
    auto& f = Dialogo();
    const int impressoes = registro->impressoes;
    ui->ExpectMessage("Q_Relatorio: Field 'CODIGO_PRODUTO_SIF' not found");
    f.rgTipoDocumento.SetItemIndex(1);
    Click(f.B_Imprime);
    ui.Verify();
    EXPECT_FALSE(f.RDprint1.Aberto());
    EXPECT_EQ(registro->impressoes, impressoes);
}

}  // namespace
