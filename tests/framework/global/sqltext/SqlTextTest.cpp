// The text routines around the screens' SQL: replacing, one-line text,
// optional sections switched on and off, splitting, Iif.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/global/SqlText.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"

using velta::rtl::Variant;

namespace {

TEST(SubstituiTexto, ReplacesWithoutRescanning) {
    struct Case {
        const char *text, *from, *to, *expected;
    };
    const Case cases[] = {
        {"aaa", "aa", "a", "aa"},  // the inserted text is not searched again
        {"abcabc", "b", "XbX", "aXbXcaXbXc"},
        {"abc", "", "x", "abc"},   // an empty old text replaces nothing
        {"Abc", "a", "x", "Abc"},  // letter case counts
        {"", "a", "b", ""},
        {"a:b::c", ":", "::", "a::b::::c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SubstituiTexto(c.text, c.from, c.to), c.expected) << c.text;
}

TEST(SubstituiTextoSQL, RewritesEachLineAndMissesAMarkerSplitOverTwoLines) {
    velta::db::Query query;
    query.SQL().SetText(
        "select * from t\r\nwhere 1 = 1 /* Clausula WHERE */\r\n/* Clausula\r\nWHERE */");
    SubstituiTextoSQL(query, "/* Clausula WHERE */", "and x = :x");
    EXPECT_EQ(query.SQL().Text(),
              "select * from t\r\nwhere 1 = 1 and x = :x\r\n/* Clausula\r\nWHERE */\r\n");
    EXPECT_EQ(query.Params().Count(), 1);  // the query read its parameters again
}

TEST(TextoEmUmaLinha, TrimsEachLineAndKeepsOneBlankPerLine) {
    EXPECT_EQ(TextoEmUmaLinha("a\r\n\r\nb"), "a  b");
    EXPECT_EQ(TextoEmUmaLinha("  select  a,\n   b\rfrom t  \r\n"), "select  a, b from t");
    EXPECT_EQ(TextoEmUmaLinha(""), "");
    EXPECT_EQ(TextoEmUmaLinha("\t x \t"), "x");
}

const std::string kSection =
    "select * from nota_saida where 1 = 1\r\n"
    "/*CRITERIO-01(I)*/ AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA in ( SELECT NUMERO FROM "
    "VELTA.CLAUSULA_IN WHERE CHAVE = :chave ) /*CRITERIO-01(F)*/\r\n"
    "order by 1";

TEST(AtivaTrechosSQL, SwitchingOffCommentsTheSectionAndDoublesItsColons) {
    std::string sql = kSection;
    AtivaTrechosSQL(sql, {"CRITERIO-01"}, false);
    EXPECT_EQ(sql,
              "select * from nota_saida where 1 = 1\r\n"
              "/*CRITERIO-01(R) AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA in ( SELECT NUMERO FROM "
              "VELTA.CLAUSULA_IN WHERE CHAVE = ::chave ) CRITERIO-01(R)*/\r\n"
              "order by 1");
    // The switched-off section creates no parameter.
    EXPECT_TRUE(velta::db::ParseParamNames(sql).empty());

    AtivaTrechosSQL(sql, {"CRITERIO-01"}, true);
    EXPECT_EQ(sql, kSection);
    EXPECT_EQ(velta::db::ParseParamNames(sql), std::vector<std::string>{"chave"});
}

TEST(AtivaTrechosSQL, SwitchesEverySectionOfTheNameAndOnlyThose) {
    std::string sql =
        "a /*S(I)*/ x = :p /*S(F)*/ b /*T(I)*/ y = :q /*T(F)*/ c /*S(I)*/ z = :r /*S(F)*/";
    AtivaTrechosSQL(sql, {"S"}, false);
    EXPECT_EQ(sql, "a /*S(R) x = ::p S(R)*/ b /*T(I)*/ y = :q /*T(F)*/ c /*S(R) z = ::r S(R)*/");

    // Already in that state, or a name that is not there: nothing changes.
    const std::string before = sql;
    AtivaTrechosSQL(sql, {"S", "U"}, false);
    EXPECT_EQ(sql, before);

    // Several names in one call, each switched in turn.
    AtivaTrechosSQL(sql, {"T", "S"}, true);
    EXPECT_EQ(sql,
              "a /*S(I)*/ x = :p /*S(F)*/ b /*T(I)*/ y = :q /*T(F)*/ c /*S(I)*/ z = :r /*S(F)*/");
    AtivaTrechosSQL(sql, {"T", "S"}, false);
    EXPECT_EQ(sql, "a /*S(R) x = ::p S(R)*/ b /*T(R) y = ::q T(R)*/ c /*S(R) z = ::r S(R)*/");
}

TEST(AtivaTrechosSQL, LeavesASectionWithoutItsEndMarker) {
    std::string sql = "a /*S(I)*/ x = :p";
    AtivaTrechosSQL(sql, {"S"}, false);
    EXPECT_EQ(sql, "a /*S(I)*/ x = :p");

    velta::db::Query query;
    query.SQL().SetText("select 1\r\n/*S(I)*/ and x = :p\r\n/*S(F)*/");
    ASSERT_EQ(query.Params().Count(), 1);
    AtivaTrechosSQL(query, {"S"}, false);
    EXPECT_EQ(query.SQL().Text(), "select 1\r\n/*S(R) and x = ::p\r\nS(R)*/\r\n");
    EXPECT_EQ(query.Params().Count(), 0);
}

TEST(SeparaTexto, CutsAtEachSeparatorAndDropsLineBreaks) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(SeparaTexto("a;b,,c", ";,"), (Pieces{"a", "b", "", "c"}));
    EXPECT_EQ(SeparaTexto("1\r\n2;3\n;", ";"), (Pieces{"12", "3", ""}));
    EXPECT_EQ(SeparaTexto("sem separador", ";"), (Pieces{"sem separador"}));
    EXPECT_EQ(SeparaTexto("", ";"), Pieces{});
}

TEST(Iif, ChoosesByTheConditionAsABoolean) {
    EXPECT_EQ(Iif(Variant(true), Variant(1), Variant("x")), Variant(1));
    EXPECT_EQ(Iif(Variant(0), Variant(1), Variant("x")), Variant("x"));
    EXPECT_EQ(Iif(Variant("True"), Variant(2.5), Variant::Null()), Variant(2.5));
    EXPECT_THROW(Iif(Variant::Null(), Variant(1), Variant(2)), velta::rtl::EVariantError);
}

}  // namespace
