// The carry-forward of the continuous forms on a bare printing component: the
// break once the page passes its limit, the asterisks and the header on the
// new page, multi-line texts that break in their middle, and the numbered
// pages' carry flag.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/nota_saida/TransporteNota.h"

using namespace velta;
using velta::printing::LimitesTransporte;
using velta::printing::TransporteNota;

namespace {

class TransporteNotaTest : public ::testing::Test {
protected:
    void SetUp() override {
        rd.TamanhoQteLinhas = 20;
        rd.TamanhoQteColunas = 60;
        rd.Abrir();
    }
    LimitesTransporte Limites(int limite) {
        LimitesTransporte l;
        l.linhaAntesItens = 3;
        l.limite = limite;
        l.asteriscos = {{18, 5, "****"}, {19, 5, "**"}};
        return l;
    }
    // One line of the item area of value 10, as the continuous forms place it.
    void Linha(TransporteNota& t, const std::string& texto) {
        ++t.linha;
        ++t.linhasPagina;
        t.ImprimeTransporte();
        rd.Imp(t.linha, 1, texto);
        t.Soma(rtl::Currency::FromCents(1000));
    }
    textprint::TextPrinter rd;
    int cabecalhos = 0;
};

TEST_F(TransporteNotaTest, QuebraDepoisDoLimiteComTotalDasLinhasAnteriores) {
    TransporteNota t(rd, Limites(4), [this] {
        ++cabecalhos;
        rd.Imp(1, 1, "CABECALHO");
    });
    t.IniciaNota();
    for (int i = 1; i <= 9; ++i)
        Linha(t, "L" + std::to_string(i));
    // Page 1: rows 4 to 7, the carry line on row 8; page 2: DE TRANSPORTE on
    // row 4 and three lines (rows 5 to 7); page 3 the same, with two lines.
    ASSERT_EQ(rd.Pages().size(), 3u);
    EXPECT_EQ(cabecalhos, 2);
    const auto& p = rd.Pages();
    EXPECT_EQ(p[0].Row(4), "L1");
    EXPECT_EQ(p[0].Row(7), "L4");
    const std::string margem(9, ' ');
    EXPECT_EQ(p[0].Row(8), margem + "A TRANSPORTAR....           40,00");
    EXPECT_EQ(p[0].Row(18), "    ****");
    EXPECT_EQ(p[0].Row(19), "    **");
    EXPECT_EQ(p[1].Row(1), "CABECALHO");
    EXPECT_EQ(p[1].Row(4), margem + "DE TRANSPORTE....           40,00");
    EXPECT_EQ(p[1].Row(5), "L5");
    EXPECT_EQ(p[1].Row(7), "L7");
    EXPECT_EQ(p[1].Row(8), margem + "A TRANSPORTAR....           70,00");
    EXPECT_EQ(p[2].Row(5), "L8");
    EXPECT_EQ(p[2].Row(6), "L9");
    // The last page's boxes stay for the totals.
    EXPECT_EQ(p[2].Row(18), "");
    EXPECT_EQ(t.total, rtl::Currency::FromCents(9000));
}

TEST_F(TransporteNotaTest, TextoDeVariasLinhasQuebraNoMeio) {
    TransporteNota t(rd, Limites(3), [this] { rd.Imp(1, 1, "CAB"); });
    t.IniciaNota();
    Linha(t, "L1");
    Linha(t, "L2");
    ++t.linha;
    ++t.linhasPagina;
    t.ImprimeTransporte();
    // Carriage returns split the text; line feeds are dropped; accents go.
    t.ImprimeTextoMultilinha("AÇÃO\r\nDOIS\r\nTRÊS", 11);
    ASSERT_EQ(rd.Pages().size(), 2u);
    EXPECT_EQ(rd.Pages()[0].Row(6), "          ACAO");
    EXPECT_EQ(rd.Pages()[0].Row(7).substr(9, 13), "A TRANSPORTAR");
    EXPECT_EQ(rd.Pages()[1].Row(5), "          DOIS");
    EXPECT_EQ(rd.Pages()[1].Row(6), "          TRES");
    EXPECT_EQ(t.linhasPagina, 3);
    EXPECT_EQ(t.linhasNota, 2);
}

TEST_F(TransporteNotaTest, PaginasNumeradasComMarcaDeTransporte) {
    LimitesTransporte l = Limites(3);
    l.linhaAntesItens = 2;
    l.colunaATransportar = 5;
    l.colunaDeTransporte = 2;
    l.aTransportar = "A TRANSPORTAR....    ";
    l.deTransporte = "DE TRANSPORTE .....  ";
    int rodapes = 0;
    TransporteNota* pt = nullptr;
    TransporteNota t(
        rd, l, [this] { rd.Imp(1, 1, "CAB"); },
        [&] {
            ++rodapes;
            rd.Imp(17, 1, "Folha " + std::to_string(pt->pagina));
        });
    pt = &t;
    t.IniciaNota(3, 2);
    // Numbered pages: the break comes before the line, the DE TRANSPORTE
    // line then takes a place, so later pages hold one line less.
    for (int i = 1; i <= 7; ++i) {
        t.QuebraPaginaNota(true);
        t.ImprimeDeTransporte(true);
        ++t.linhasPagina;
        rd.Imp(t.linha, 1, "L" + std::to_string(i));
        t.Soma(rtl::Currency::FromCents(1000));
    }
    const auto& p = rd.Pages();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(rodapes, 2);
    EXPECT_EQ(p[0].Row(3), "L1");
    EXPECT_EQ(p[0].Row(5), "L3");
    EXPECT_EQ(p[0].Row(6), "    A TRANSPORTAR....    30,00");
    EXPECT_EQ(p[0].Row(17), "Folha 1");
    EXPECT_EQ(p[1].Row(3), " DE TRANSPORTE .....  30,00");
    EXPECT_EQ(p[1].Row(4), "L4");
    EXPECT_EQ(p[1].Row(5), "L5");
    EXPECT_EQ(p[1].Row(6), "    A TRANSPORTAR....    50,00");
    EXPECT_EQ(p[2].Row(4), "L6");
    EXPECT_EQ(p[2].Row(5), "L7");
    EXPECT_EQ(t.paginasAIniciar, 0);
}

TEST_F(TransporteNotaTest, QuebraComTotalZeroNaoMostraDeTransporteNemDepois) {
    LimitesTransporte l = Limites(2);
    l.linhaAntesItens = 2;
    TransporteNota t(rd, l, [] {});
    t.IniciaNota(2, 1);
    for (int i = 1; i <= 4; ++i) {
        t.QuebraPaginaNota(true);
        t.ImprimeDeTransporte(true);
        ++t.linhasPagina;
        rd.Imp(t.linha, 1, "L" + std::to_string(i));
        if (i > 2)
            t.Soma(rtl::Currency::FromCents(1000));
    }
    const auto& p = rd.Pages();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].Row(3), "L3");
    EXPECT_EQ(p[1].Row(4), "L4");
    for (const std::string& linha : p[1].Rows())
        EXPECT_EQ(linha.find("DE TRANSPORTE"), std::string::npos);
}

// Amounts binary floating point cannot hold carried from page to page: each
// carry line shows the exact sum of the lines above it, and the total is the
// exact sum (0,10 + 0,20 is 0,30, 1 000,10 − 0,30 is 999,80).
TEST_F(TransporteNotaTest, TheCarryIsTheExactSumOfTheLines) {
    TransporteNota t(rd, Limites(2), [this] { rd.Imp(1, 1, "CAB"); });
    t.IniciaNota();
    const rtl::Currency cem = rtl::Currency::FromCents(10000);
    const rtl::Currency linhas[] = {rtl::CurrencyOf(rtl::Variant(0.10)),
                                    rtl::CurrencyOf(rtl::Variant(0.20)),
                                    rtl::CurrencyOf(rtl::Variant(1000.10)),
                                    rtl::CurrencyOf(rtl::Variant(-0.30)),
                                    cem.ShareOf(0, 3),
                                    cem.ShareOf(1, 3),
                                    cem.ShareOf(2, 3)};
    for (rtl::Currency v : linhas) {
        ++t.linha;
        ++t.linhasPagina;
        t.ImprimeTransporte();
        rd.Imp(t.linha, 1, "L");
        t.Soma(v);
    }
    // Every carry line in order, with the sum of the lines before it.
    std::vector<std::string> transportes;
    for (const auto& pagina : rd.Pages())
        for (int r = 1; r <= 20; ++r)
            if (pagina.Row(r).find("TRANSPORT") != std::string::npos)
                transportes.push_back(pagina.Row(r).substr(9));
    const std::vector<std::string> esperados = {
        "A TRANSPORTAR....           0,30",     "DE TRANSPORTE....           0,30",
        "A TRANSPORTAR....           1.000,40", "DE TRANSPORTE....           1.000,40",
        "A TRANSPORTAR....           1.000,10", "DE TRANSPORTE....           1.000,10",
        "A TRANSPORTAR....           1.033,43", "DE TRANSPORTE....           1.033,43",
        "A TRANSPORTAR....           1.066,76", "DE TRANSPORTE....           1.066,76"};
    EXPECT_EQ(transportes, esperados);
    EXPECT_EQ(t.total, rtl::Currency::FromCents(110010));
}

}  // namespace
