// The search of the title list without its screen: state sections, the box
// checked again, the "Boleto Gerado" text, operators, values and ordering.

#include <gtest/gtest.h>

#include "receivables/TituloReceberCriterios.h"
#include "receivables/TituloReceberSql.h"

using namespace velta::receivables;

namespace {

// Calls the search helpers directly with plain values, with no form and no database. Some choose
// section names, boxes, operators or search texts; others rewrite SQL in which comment markers
// such as CRITERIO-04 and ORDENACAO show where to act. The expected SQL is compared character by
// character, so even the blanks left by a replacement count.
TEST(TituloReceberCriterios, TheBoxesChooseTheStateSections) {
    struct Caso {
        bool a, l, v;
        std::vector<std::string> secoes;
    };
    // With the three boxes checked no state section is left to apply. The combination with no box
    // is absent, since clearing the last box checks another.
    for (const Caso& c :
         {Caso{true, false, false, {"CRITERIO-A", "CRITERIO-B"}},
          Caso{true, true, false, {"CRITERIO-F"}}, Caso{true, false, true, {"CRITERIO-A"}},
          Caso{false, true, false, {"CRITERIO-D"}}, Caso{false, true, true, {"CRITERIO-C"}},
          Caso{false, false, true, {"CRITERIO-A", "CRITERIO-C"}}, Caso{true, true, true, {}}})
        EXPECT_EQ(SecoesEstado(c.a, c.l, c.v), c.secoes) << c.a << c.l << c.v;
}

TEST(TituloReceberCriterios, ClearingTheLastBoxChecksAnotherOne) {
    EXPECT_EQ(CaixaRemarcada(TCaixa::Abertos, false, false, false), TCaixa::Liquidados);
    EXPECT_EQ(CaixaRemarcada(TCaixa::Liquidados, false, false, false), TCaixa::Abertos);
    EXPECT_EQ(CaixaRemarcada(TCaixa::Vencidos, false, false, false), TCaixa::Abertos);
    // Another box is still checked, so nothing has to be checked again.
    EXPECT_FALSE(CaixaRemarcada(TCaixa::Abertos, false, true, false));
}

TEST(TituloReceberCriterios, SlipStateTextsAndSearchValues) {
    EXPECT_EQ(NormalizaBoletoGerado("NAO"), "Não");
    EXPECT_EQ(NormalizaBoletoGerado("nÃo"), "Não");
    EXPECT_EQ(NormalizaBoletoGerado("SIM"), "Sim");
    EXPECT_EQ(NormalizaBoletoGerado("talvez"), "talvez");
    // The text is trimmed and upper-cased before the wildcards are put around it.
    EXPECT_EQ(ValorTexto(" abc ", "Contendo", TCaixaTexto::Maiusculas, false), "%ABC%");
    EXPECT_EQ(ValorTexto("abc", "Contendo", TCaixaTexto::Identico, false), "%abc%");
    EXPECT_EQ(ValorTexto("AbC", "Iniciado", TCaixaTexto::Minusculas, false), "abc%");
    // The last argument keeps the text as typed, though upper case is asked for.
    EXPECT_EQ(ValorTexto("Não", "=", TCaixaTexto::Maiusculas, true), "Não");
    EXPECT_EQ(OperadoresCampo(21), std::vector<std::string>{"Entre"});
    EXPECT_EQ(OperadoresCampo(7).front(), "=");
    EXPECT_EQ(OperadoresCampo(4).front(), "Contendo");
}

TEST(TituloReceberCriterios, TheOperatorReplacesThePlaceholderOfItsSectionOnly) {
    std::string sql = "A == :X /*CRITERIO-04*/\nB == :Y /*CRITERIO-05*/";
    AplicaOperadorCriterio(sql, "CRITERIO-04", "Contendo");
    EXPECT_EQ(sql, "A LIKE :X /*CRITERIO-04*/\nB == :Y /*CRITERIO-05*/");
    // The first line has already lost its "==" and must stay LIKE; "Entre" turns into a plain "=".
    AplicaOperadorCriterio(sql, "CRITERIO-05", "Entre");
    EXPECT_EQ(sql, "A LIKE :X /*CRITERIO-04*/\nB = :Y /*CRITERIO-05*/");
}

TEST(TituloReceberCriterios, SortingTwiceGivesOneOrderBy) {
    const std::string ordem =
        TextoOrdenacao({{"CODIGO_EMPRESA", false}, {"DATA_VENCIMENTO", true}});
    EXPECT_EQ(ordem, "CODIGO_EMPRESA ASC,DATA_VENCIMENTO DESC ");
    std::string sql = AplicaOrdenacao("SELECT 1 FROM DUAL\n/*ORDENACAO*/", ordem);
    EXPECT_EQ(sql, "SELECT 1 FROM DUAL\n ORDER BY CODIGO_EMPRESA ASC,DATA_VENCIMENTO DESC   ");
    // The first call used up the marker, so the second has to find and drop the old ORDER BY
    // itself, leaving blank lines behind.
    sql = AplicaOrdenacao(sql, "CHAVE ASC");
    EXPECT_EQ(sql, "SELECT 1 FROM DUAL\n \n\n ORDER BY CHAVE ASC  ");
    EXPECT_EQ(SqlListaTitulos().find("ORDER BY"), std::string::npos);
}

}  // namespace
