// The certificates and guides with an edible and a non-edible layout: the
// pages of each member (golden), the rows of products, filler rows and
// observation on every page turn, the observation's rows by its length, the
// layout the products' edibility gives, and the footer's texts from the
// dialog's controls.

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "CertificadoFixture.h"
#include "platform/rtl/DateTime.h"
#include "platform/textprint/TextPrinter.h"

using namespace velta;
using namespace velta::test;

namespace {

// The text at row and column of the page, or none.
const std::string* TextoEm(const textprint::Page& p, int linha, int coluna) {
    for (const textprint::PlacedText& t : p.Texts())
        if (t.row == linha && t.column == coluna && !t.text.empty())
            return &t.text;
    return nullptr;
}

std::string Observacao(int caracteres) {
    std::string texto;
    for (int i = 0; static_cast<int>(texto.size()) < caracteres; ++i)
        texto += static_cast<char>('a' + i % 26);
    return texto;
}

const std::string kFiller(120, 'x');

std::string Produto(int n) {
    return "CORTE BOVINO " + std::string(n < 10 ? "0" : "") + std::to_string(n);
}

class DuasVersoesTest : public CertificadoTest {
protected:
    const std::vector<textprint::Page>& ImprimeDuas(int tipo, const std::string& rotina, int itens,
                                                    const std::string& memo, bool comestivel) {
        Exec("DELETE FROM VELTA_MAT.ITEM_NOTA_SERVICO");
        Exec("DELETE FROM VELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO > 9000");
        dialogo = nullptr;
        Nota(itens, comestivel);
        Rotina(tipo, rotina);
        Dialogo().Memo1.SetText(memo);
        Visualiza(tipo);
        return dialogo->RDprint1.Pages();
    }
};

const char* const kCertVelunor = "ex_impressao_certificado_sanitario_velunor";
const char* const kGuiaVelunor = "ex_impressao_guia_transito_velunor";
const char* const kCertVelunorTerzona = "ex_ImpressaoCertificadoSanitarioVelunorTerzona";
const char* const kCertKinzora = "ex_impressao_certificado_sanitario_kinzora";
const char* const kGuiaSondeva = "ex_impressao_guia_transito_sondeva";

TEST_F(DuasVersoesTest, AsPaginasDeCadaMembro) {
    const struct {
        int tipo;
        const char* rotina;
        int itens;
        int memo;
        bool comestivel;
    } casos[] = {
        {1, kCertVelunor, 20, 200, true},
        {1, "ex_impressao_certificado_sanitario_velunor_porvenza", 13, 0, false},
        {1, "ex_impressao_certificado_sanitario_velunor_olvestre", 3, 130, true},
        {0, kGuiaVelunor, 33, 200, true},
        {0, "ex_impressao_guia_transito_velunor_porvenza", 13, 0, true},
        {0, kGuiaSondeva, 15, 200, false},
        {1, kCertVelunorTerzona, 19, 0, false},
        {1, kCertKinzora, 17, 200, true},
    };
    setenv("VELTA_VELUNOR_MARCA", "VELUNOR ALIMENTOS", 1);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotina);
        ImprimeDuas(c.tipo, c.rotina, c.itens, Observacao(c.memo), c.comestivel);
        ComparaGolden(VELTA_CERTIFICADO_GOLDEN, std::string(c.rotina) + ".txt",
                      dialogo->RDprint1.Text() + "\n--\n" + EstilosDasPaginas(dialogo->RDprint1));
    }
    unsetenv("VELTA_VELUNOR_MARCA");
}

// Products, filler rows and the observation on each page: (page, row,
// column, text) that must stand there, and rows of a page that must be
// empty at the item column.
TEST_F(DuasVersoesTest, ProdutosFillersEObservacaoEmCadaPagina) {
    const std::string obs = Observacao(200);
    const std::string peso1 = std::string(6, ' ') + "1.234,500";
    const std::string zero = std::string(10, ' ') + "0,000";
    struct Caso {
        int tipo;
        const char* rotina;
        int itens;
        int memo;
        bool comestivel;
        std::size_t paginas;
        std::vector<std::tuple<int, int, int, std::string>> colocados;
        std::vector<std::pair<int, int>> vazios;
    };
    const Caso casos[] = {
        {1,
         kCertVelunor,
         5,
         0,
         true,
         1,
         {{1, 16, 8, Produto(1)},
          {1, 20, 8, Produto(5)},
          {1, 21, 8, kFiller},
          {1, 33, 8, kFiller},
          {1, 35, 30, "4501"}},
         {{1, 34}}},
        {1, kCertVelunor, 18, 0, true, 1, {{1, 33, 8, Produto(18)}}, {}},
        {1,
         kCertVelunor,
         19,
         0,
         true,
         2,
         {{1, 35, 80, std::string(5, ' ') + "22.221,000"},
          {2, 16, 8, Produto(19)},
          {2, 17, 8, kFiller},
          {2, 33, 8, kFiller},
          {2, 35, 80, peso1}},
         {}},
        {1,
         kCertVelunor,
         20,
         200,
         true,
         2,
         {{1, 31, 8, Produto(16)},
          {1, 32, 8, obs.substr(0, 120)},
          {1, 33, 8, obs.substr(120)},
          {2, 16, 8, Produto(17)},
          {2, 19, 8, Produto(20)},
          {2, 20, 8, kFiller},
          {2, 31, 8, kFiller},
          {2, 32, 8, obs.substr(0, 120)},
          {2, 33, 8, obs.substr(120)}},
         {}},
        {1,
         kCertVelunor,
         34,
         200,
         true,
         3,
         {{2, 33, 8, Produto(34)},
          {3, 16, 8, kFiller},
          {3, 31, 8, kFiller},
          {3, 32, 8, obs.substr(0, 120)},
          {3, 35, 80, zero}},
         {}},
        // Non-edible: from row 19, 14 a page, copies at column 95.
        {1,
         kCertVelunor,
         15,
         0,
         false,
         2,
         {{1, 19, 8, Produto(1)},
          {1, 32, 8, Produto(14)},
          {1, 47, 95, "04"},
          {2, 19, 8, Produto(15)},
          {2, 20, 8, kFiller}},
         {}},
        {0,
         kGuiaVelunor,
         16,
         200,
         true,
         1,
         {{1, 32, 8, Produto(16)}, {1, 33, 8, obs.substr(0, 120)}, {1, 34, 8, obs.substr(120)}},
         {}},
        // The second page's last row takes the first observation row, a third
        // page of fillers the second one and a footer of zero sums.
        {0,
         kGuiaVelunor,
         33,
         200,
         true,
         3,
         {{2, 33, 8, Produto(33)},
          {2, 34, 8, obs.substr(0, 120)},
          {3, 17, 8, kFiller},
          {3, 32, 8, kFiller},
          {3, 33, 8, obs.substr(120)},
          {3, 36, 80, zero}},
         {{3, 34}}},
        {0, kGuiaVelunor, 16, 1, false, 1, {{1, 32, 8, Produto(16)}, {1, 33, 8, "a"}}, {}},
        {0,
         "ex_impressao_guia_transito_velunor_porvenza",
         13,
         0,
         false,
         2,
         {{2, 17, 8, Produto(13)}, {2, 18, 8, kFiller}, {2, 28, 8, kFiller}, {2, 29, 85, peso1}},
         {{2, 29}}},
        {1,
         "ex_impressao_certificado_sanitario_velunor_olvestre",
         17,
         0,
         true,
         2,
         {{1, 35, 8, Produto(16)}, {2, 20, 8, Produto(17)}, {2, 35, 8, kFiller}},
         {}},
        // VelunorTerzona: the edible rows for non-edible products too.
        {1,
         kCertVelunorTerzona,
         18,
         0,
         false,
         1,
         {{1, 16, 8, Produto(1)},
          {1, 33, 8, Produto(18)},
          {1, 35, 80, std::string(5, ' ') + "22.221,000"},
          {1, 47, 99, "04"},
          {1, 33, 122, "CAIXA"}},
         {}},
        // Kinzora: edible 4 columns right, 16 from row 18, the date on row 49;
        // non-edible from row 18, 14 a page.
        {1,
         kCertKinzora,
         5,
         0,
         true,
         1,
         {{1, 18, 12, Produto(1)},
          {1, 22, 12, Produto(5)},
          {1, 23, 12, kFiller},
          {1, 33, 12, kFiller},
          {1, 35, 34, "4501"},
          {1, 47, 103, "04"},
          {1, 49, 96, "19"},
          {1, 49, 112, "Dezembro"},
          {1, 49, 146, "2026"}},
         {}},
        {1,
         kCertKinzora,
         17,
         0,
         true,
         2,
         {{1, 33, 12, Produto(16)},
          {2, 18, 12, Produto(17)},
          {2, 19, 12, kFiller},
          {2, 35, 84, peso1}},
         {}},
        {1,
         kCertKinzora,
         14,
         200,
         true,
         1,
         {{1, 31, 12, Produto(14)}, {1, 32, 12, obs.substr(0, 120)}},
         {}},
        {1,
         kCertKinzora,
         15,
         0,
         false,
         2,
         {{1, 18, 8, Produto(1)},
          {1, 31, 8, Produto(14)},
          {1, 47, 95, "04"},
          {2, 18, 8, Produto(15)}},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.rotina) + " " + std::to_string(c.itens));
        const auto& paginas =
            ImprimeDuas(c.tipo, c.rotina, c.itens, Observacao(c.memo), c.comestivel);
        ASSERT_EQ(paginas.size(), c.paginas);
        for (const auto& [pagina, linha, coluna, texto] : c.colocados) {
            const std::string* t =
                TextoEm(paginas[static_cast<std::size_t>(pagina - 1)], linha, coluna);
            EXPECT_TRUE(t != nullptr && *t == texto) << pagina << "/" << linha << "/" << coluna;
        }
        for (const auto& [pagina, linha] : c.vazios)
            EXPECT_EQ(TextoEm(paginas[static_cast<std::size_t>(pagina - 1)], linha, 8), nullptr)
                << pagina << "/" << linha;
        EXPECT_FALSE(dialogo->RDprint1.HasOverflow());
    }
}

// The observation's rows by its length on a one-product document: the
// last rows of the item area, the rows above crossed out; a text past eight
// rows is cut there and the product is printed.
TEST_F(DuasVersoesTest, AsLinhasDaObservacaoPeloTamanho) {
    const struct {
        int tipo;
        const char* rotina;
        int primeira, ultima, coluna, largura;
        int caracteres;
        int linhas;
    } casos[] = {
        {1, kCertVelunor, 16, 33, 8, 120, 0, 0},    {1, kCertVelunor, 16, 33, 8, 120, 1, 1},
        {1, kCertVelunor, 16, 33, 8, 120, 120, 1},  {1, kCertVelunor, 16, 33, 8, 120, 121, 2},
        {1, kCertVelunor, 16, 33, 8, 120, 960, 8},  {1, kCertVelunor, 16, 33, 8, 120, 1000, 8},
        {0, kGuiaVelunor, 17, 34, 8, 120, 121, 2},  {0, kGuiaSondeva, 17, 30, 1, 131, 131, 1},
        {0, kGuiaSondeva, 17, 30, 1, 131, 132, 2},  {0, kGuiaSondeva, 17, 30, 1, 131, 1048, 8},
        {0, kGuiaSondeva, 17, 30, 1, 131, 1200, 8},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.rotina) + " " + std::to_string(c.caracteres));
        const auto& paginas = ImprimeDuas(c.tipo, c.rotina, 1, Observacao(c.caracteres), true);
        ASSERT_EQ(paginas.size(), 1u);
        const textprint::Page& p = paginas.front();
        EXPECT_NE(TextoEm(p, c.primeira, c.coluna), nullptr);
        const std::string filler(static_cast<std::size_t>(c.largura), 'x');
        int fillers = 0;
        for (int linha = c.primeira + 1; linha <= c.ultima; ++linha) {
            const std::string* t = TextoEm(p, linha, c.coluna);
            ASSERT_NE(t, nullptr) << linha;
            fillers += *t == filler;
        }
        EXPECT_EQ(fillers, c.ultima - c.primeira - c.linhas);
        if (c.linhas == 8) {
            const auto ultima = static_cast<std::size_t>(7 * c.largura);
            EXPECT_EQ(*TextoEm(p, c.ultima, c.coluna), Observacao(8 * c.largura).substr(ultima));
        }
    }
}

// The layout follows the dialog's edibility rule: an empty flag counts as
// 0 and a mixed invoice takes the non-edible layout, every time.
TEST_F(DuasVersoesTest, OLayoutPelaComestibilidadeDosProdutos) {
    const struct {
        const char* flags;  // COMESTIVEL of products 9001 and 9002
        int primeiraLinha;
    } casos[] = {{"1,1", 16}, {"0,0", 19}, {"NULL,NULL", 19}, {"1,0", 19}, {"1,NULL", 19}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.flags);
        Exec("DELETE FROM VELTA_MAT.ITEM_NOTA_SERVICO");
        Exec("DELETE FROM VELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO > 9000");
        dialogo = nullptr;
        Nota(2, true);
        const std::string flags = c.flags;
        const std::size_t virgula = flags.find(',');
        Exec("UPDATE VELTA_VEN.PRODUTO SET COMESTIVEL = " + flags.substr(0, virgula) +
             " WHERE SEQUENCIAL_PRODUTO = 9001");
        Exec("UPDATE VELTA_VEN.PRODUTO SET COMESTIVEL = " + flags.substr(virgula + 1) +
             " WHERE SEQUENCIAL_PRODUTO = 9002");
        Rotina(1, kCertVelunor);
        for (int vez = 0; vez < 2; ++vez) {
            Visualiza(1);
            const textprint::Page& p = dialogo->RDprint1.Pages().front();
            ASSERT_NE(TextoEm(p, c.primeiraLinha, 8), nullptr);
            EXPECT_EQ(*TextoEm(p, c.primeiraLinha, 8), Produto(1));
        }
    }
}

// The footer prints what the controls hold: the series ("1" is "3" on the
// Velunor guide), the degrees unless "0", the transport or "ROD: " and the
// plate, the typed SIF or the report query's, the seal, the copies.
TEST_F(DuasVersoesTest, ORodapeComOsControlesDoDialogo) {
    struct Caso {
        int tipo;
        const char* rotina;
        std::function<void(TF_Rel_Nota_Avulsa_Certificado_Inspecao&)> prepara;
        std::vector<std::tuple<int, int, std::string>> colocados;  // page 1
        std::vector<std::pair<int, int>> vazios;
    };
    const auto controles = [](const char* serie, const char* grau, const char* transporte,
                              const char* sif, double vias) {
        return [=](TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) {
            f.edSerie.SetText(serie);
            f.edGrau1.SetText(grau);
            f.edGrau2.SetText("GRAUS");
            f.edMeioTransporte.SetText(transporte);
            f.edPlaca.SetText("ABC1D23");
            f.EdtSif.SetText(sif);
            f.edVias.SetValue(vias);
            f.edNumeroLacre.SetText("");
            f.AdrockDateTimeEdit3.SetTime(0);
        };
    };
    const Caso casos[] = {
        {1,
         kCertVelunor,
         controles("1", "-18", "", "  ", 3),
         {{35, 60, "1"},
          {35, 122, "-18 GRAUS"},
          {43, 36, "ROD: ABC1D23"},
          {41, 49, "SIF - 1234"},
          {47, 99, "03"},
          {50, 150, "2026"}},
         {{45, 49}, {45, 106}}},
        {1,
         kCertVelunor,
         controles("", "0", "CAMINHAO", " 77", 1),
         {{43, 36, "CAMINHAO"}, {41, 49, "SIF -  77"}, {47, 99, "01"}},
         {{35, 60}, {35, 122}}},
        {0,
         kGuiaVelunor,
         controles("1", "5", "", "", 3),
         {{36, 60, "3"},
          {36, 122, "5 GRAUS"},
          {44, 37, "ROD: ABC1D23"},
          {42, 49, "SIF - 1234"},
          {49, 104, "03"}},
         {}},
        {0, kGuiaVelunor, controles(" 1", "0", "", "", 3), {{36, 60, " 1"}}, {{36, 122}}},
        {1,
         "ex_impressao_certificado_sanitario_velunor_olvestre",
         controles("1", "0", "", "", 2),
         {{48, 49, "XXXXXX"}, {53, 150, "26"}, {50, 90, "02"}},
         {}},
        {1,
         "ex_impressao_certificado_sanitario_velunor_olvestre",
         [&](TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) {
             controles("1", "0", "", "", 2)(f);
             f.AdrockDateTimeEdit3.SetTime(rtl::EncodeTime(14, 30, 0, 0));
             f.edNumeroLacre.SetText("L-99");
         },
         {{48, 49, "14:30:00"}, {48, 115, "L-99"}},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotina);
        Exec("DELETE FROM VELTA_MAT.ITEM_NOTA_SERVICO");
        Exec("DELETE FROM VELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO > 9000");
        dialogo = nullptr;
        Nota(1, true);
        Rotina(c.tipo, c.rotina);
        c.prepara(Dialogo());
        Visualiza(c.tipo);
        const textprint::Page& p = dialogo->RDprint1.Pages().front();
        for (const auto& [linha, coluna, texto] : c.colocados) {
            const std::string* t = TextoEm(p, linha, coluna);
            EXPECT_TRUE(t != nullptr && *t == texto)
                << linha << "/" << coluna << " " << (t != nullptr ? *t : "-");
        }
        for (const auto& [linha, coluna] : c.vazios)
            EXPECT_EQ(TextoEm(p, linha, coluna), nullptr) << linha << "/" << coluna;
    }
}

// Sondeva: its 48-line page at 8 lines per inch from the first page on,
// 14 products a page, fillers of 131 "x" from column 1; the place-and-date
// row (49) lies past the page and is reported, nothing else is.
TEST_F(DuasVersoesTest, AGuiaSondevaEmSuaPagina) {
    const std::string filler(131, 'x');
    const struct {
        int itens;
        int memo;
        std::size_t paginas;
        std::vector<std::tuple<int, int, std::string>> colocados;  // page, row, text at column 1
    } casos[] = {
        {14, 0, 1, {{1, 17, Produto(1)}, {1, 30, Produto(14)}}},
        {15, 0, 2, {{2, 17, Produto(15)}, {2, 18, filler}, {2, 30, filler}}},
        {5, 0, 1, {{1, 21, Produto(5)}, {1, 22, filler}, {1, 30, filler}}},
        {12, 200, 1, {{1, 28, Produto(12)}, {1, 29, Observacao(131)}}},
        {15, 200, 2, {{1, 28, Produto(12)}, {2, 19, Produto(15)}, {2, 28, filler}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.itens);
        const auto& paginas = ImprimeDuas(0, kGuiaSondeva, c.itens, Observacao(c.memo), false);
        ASSERT_EQ(paginas.size(), c.paginas);
        for (const auto& [pagina, linha, texto] : c.colocados) {
            const std::string* t = TextoEm(paginas[static_cast<std::size_t>(pagina - 1)], linha, 1);
            EXPECT_TRUE(t != nullptr && *t == texto) << pagina << "/" << linha;
        }
        // The place-and-date row (49) is the page's last.
        for (const textprint::Page& p : paginas) {
            EXPECT_EQ(p.Setup().rows, 49);
            EXPECT_EQ(p.Setup().linesPerInch, textprint::LinesPerInch::Oito);
            EXPECT_NE(p.Row(49).find("BARRETOS - SP"), std::string::npos) << p.Row(49);
        }
        EXPECT_FALSE(dialogo->RDprint1.HasOverflow());
    }
    EXPECT_EQ(dialogo->RDprint1.TamanhoQteLinhas, 49);
    EXPECT_EQ(dialogo->RDprint1.TamanhoQteLPP, textprint::LinesPerInch::Oito);
}

}  // namespace
