// The SQL text work of the search dialogs: the condition between the
// markers, the ordering by a clicked column and the comparison of a column
// with the typed word, which never enters the SQL text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/search/C_PesquisaGlobalCondicao.h"
#include "platform/rtl/StringList.h"

using velta::db::FieldType;
using velta::rtl::TStringList;
using velta::rtl::Variant;

namespace {

std::vector<std::string> Linhas(const TStringList& sql) {
    return {sql.begin(), sql.end()};
}

TEST(SearchSqlTest, EachSearchReplacesThePreviousConditionAndKeepsTheOrder) {
    TStringList sql;
    // Wraps the caller's select and writes the two markers after it. Later calls find their place
    // by these markers, so the text must be built here before a condition or an order is
    // exchanged.
    MontaSqlPesquisa(sql, "SELECT * FROM (", "select codigo, nome from t", ")");
    // Added after the last marker, which is where the order lives; the two condition changes that
    // follow must leave it alone.
    sql.Add("ORDER BY \"NOME\"");
    TrocaCondicaoPesquisa(sql, "Upper(\"NOME\") LIKE :PALAVRA_PESQUISA");
    // The second condition takes the place of the first. If it were appended, the text would hold
    // two WHERE lines.
    TrocaCondicaoPesquisa(sql, "\"CODIGO\" = :PALAVRA_PESQUISA");
    EXPECT_EQ(Linhas(sql), (std::vector<std::string>{
                               "SELECT * FROM (", "select codigo, nome from t", ")",
                               "/* Clausula WHERE */", "WHERE \"CODIGO\" = :PALAVRA_PESQUISA",
                               "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));

    // The column is passed without quotes and the function adds them. Of the two orders only the
    // last remains, and the condition above it is unchanged.
    TrocaOrdemPesquisa(sql, "CODIGO");
    TrocaOrdemPesquisa(sql, "NOME");
    EXPECT_EQ(Linhas(sql), (std::vector<std::string>{
                               "SELECT * FROM (", "select codigo, nome from t", ")",
                               "/* Clausula WHERE */", "WHERE \"CODIGO\" = :PALAVRA_PESQUISA",
                               "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
}

TEST(SearchSqlTest, TheOperatorsCompareWithTheWordAsABoundValue) {
    struct Caso {
        const char* operador;
        FieldType tipo;
        const char* palavra;
        const char* comparacao;
        Variant valor;
    };
    // For the LIKE operators the wildcards go into the bound value, and the word stays text even
    // on a number column, as "%7" shows. The other operators convert by column type: "12,5" with a
    // decimal comma becomes 12.5, the day-first 31/12/2023 becomes day 45291, and "doze", which is
    // no number, stays as typed.
    const Caso casos[] = {
        {"Contendo", FieldType::String, "O'BRIEN */ --", "LIKE :PALAVRA_PESQUISA",
         Variant("%O'BRIEN */ --%")},
        {"Iniciado", FieldType::String, "AB", "LIKE :PALAVRA_PESQUISA", Variant("AB%")},
        {"Finalizado", FieldType::Float, "7", "LIKE :PALAVRA_PESQUISA", Variant("%7")},
        {"=", FieldType::Float, "12,5", "= :PALAVRA_PESQUISA", Variant(12.5)},
        {"<>", FieldType::Float, "doze", "<> :PALAVRA_PESQUISA", Variant("doze")},
        {">=", FieldType::String, "12", ">= :PALAVRA_PESQUISA", Variant("12")},
        {"<", FieldType::DateTime, "31/12/2023", "< :PALAVRA_PESQUISA",
         Variant::FromDateTime(45291)},
        {"<=", FieldType::String, "x", "<= :PALAVRA_PESQUISA", Variant("x")},
        {">", FieldType::Integer, "3", "> :PALAVRA_PESQUISA", Variant(3.0)},
    };
    for (const Caso& caso : casos) {
        // Names the operator in a failure message, since every case shares the same two checks.
        SCOPED_TRACE(caso.operador);
        const TPredicado p = PredicadoPesquisa(caso.operador, caso.palavra, caso.tipo);
        EXPECT_EQ(p.comparacao, caso.comparacao);
        EXPECT_EQ(p.valor, caso.valor);
    }
    // The operator becomes part of the SQL text, unlike the word, so a string that is not a known
    // operator has to throw instead of being passed on.
    EXPECT_ANY_THROW(PredicadoPesquisa("LIKE '%' OR 1=1 --", "x", FieldType::String));
}

// Column and word must be folded the same way, or an upper-cased column would be compared with a
// lower-case word and never match.
TEST(SearchSqlTest, LetterCaseChoiceAppliesToColumnAndWord) {
    EXPECT_EQ(ExpressaoColuna("NOME", TCaixaPesquisa::Maiuscula), "Upper(\"NOME\")");
    EXPECT_EQ(ExpressaoColuna("NOME", TCaixaPesquisa::Minuscula), "Lower(\"NOME\")");
    // A quote inside an alias is doubled, so Nome "x" stays one quoted identifier and does not end
    // early.
    EXPECT_EQ(ExpressaoColuna("Nome \"x\"", TCaixaPesquisa::Identico), "\"Nome \"\"x\"\"\"");
    // The blanks at both ends are dropped in all three modes, the one between the words stays, and
    // accented letters change case too: ã becomes Ã.
    EXPECT_EQ(PalavraPesquisa("  São João ", TCaixaPesquisa::Maiuscula), "SÃO JOÃO");
    EXPECT_EQ(PalavraPesquisa("  São João ", TCaixaPesquisa::Minuscula), "são joão");
    EXPECT_EQ(PalavraPesquisa("  São João ", TCaixaPesquisa::Identico), "São João");
}

TEST(SearchSqlTest, TitleClicksOrderAscendingThenDescendingKeepingTheCondition) {
    const std::string original =
        "select nome \"Nome\", codigo \"Código\" from t\r\nwhere nome like :wordsearch\r\n";
    TStringList sql;
    // The direction is read back from the ORDER comment at the end of the text, so each click must
    // work on the result of the previous one. After ASC the same column turns to DESC.
    sql.SetText(TextoOrdenadoPorColuna(original, "Nome"));
    EXPECT_EQ(sql.Text(),
              "select nome \"Nome\", codigo \"Código\" from t\r\n where nome like :wordsearch "
              "order by \"Nome\" ASC /* ORDER ASC */\r\n");
    // The head before "where" keeps its blank, so each click adds one.
    sql.SetText(TextoOrdenadoPorColuna(sql.Text(), "Nome"));
    EXPECT_EQ(sql.Text(),
              "select nome \"Nome\", codigo \"Código\" from t\r\n  where nome like :wordsearch "
              "order by \"Nome\" DESC /* ORDER DESC */\r\n");
    // A different column starts upwards again, although the last click was downwards, and its
    // order replaces the old one.
    sql.SetText(TextoOrdenadoPorColuna(sql.Text(), "Código"));
    EXPECT_EQ(sql.Text(),
              "select nome \"Nome\", codigo \"Código\" from t\r\n   where nome like :wordsearch "
              "order by \"Código\" ASC /* ORDER ASC */\r\n");

    // Without a "where" the order is simply added after the text, whose line break stays. This
    // checks the returned string directly; the line break at the end of the results above comes
    // from reading them through the list.
    EXPECT_EQ(TextoOrdenadoPorColuna("select a from t\r\n", "A"),
              "select a from t\r\n order by \"A\" ASC /* ORDER ASC */");
}

}  // namespace
