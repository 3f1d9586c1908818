// The expedition file of an invoice in each layout kind, written from the
// boxes the loading reader read: the fixed, separated and comma rules, JSON
// and CSV, the fields a layout may name and a format the database rejects.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ExpedicaoArquivoFixture.h"
#include "edoc/expedition/ExpedicaoArquivo.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Utf8.h"

using namespace velta;
using namespace velta::test;
using velta::test::kitconsole::ConfereGolden;

namespace {

class ExpedicaoArquivoKindsTest : public ExpedicaoArquivoTest {
protected:
    void SetUp() override {
        ExpedicaoArquivoTest::SetUp();
        Caixa(1, "ABC", "1,5", "2.5", "NULL", "05/03/2024");
        Caixa(2, "ABCDEFGHIJKL", "L2", "10", "3", "06/03/2024");
    }
};

}  // namespace

TEST_F(ExpedicaoArquivoKindsTest, TheTextKindsFollowTheirColumnRules) {
    const struct {
        int layout;
        const char* tipo;
        const char* golden;
    } casos[] = {{11, "F", "expedicao_F.txt"},
                 {12, "P", "expedicao_P.txt"},
                 {13, "T", "expedicao_T.txt"},
                 {14, "I", "expedicao_I.txt"}};
    for (const auto& c : casos) {
        Layout(c.layout, c.tipo, kCamposTexto);
        ConfereGolden(Gera(c.layout), c.golden);
    }
    // Fixed width: "ABC" padded to the ten letters of its format, twelve
    // letters cut to ten; the date in the format "dd.mm.yy"; a numeric null
    // whose format begins with 9 one blank.
    const std::string f = Gera(11);
    EXPECT_EQ(f.substr(0, 18), "ABC       05.03.24");
    EXPECT_NE(f.find("\r\nABCDEFGHIJ06.03.24"), std::string::npos);
    EXPECT_NE(f.find("0002,50 A;B14:35\r\n"), std::string::npos);
    // Comma-separated: the text "1,5" becomes "1.5", the null quantity of a
    // later column "0".
    EXPECT_EQ(Gera(13).substr(0, 36), "ABC,05.03.24,1.5,0002.50,0,A;B,14:35");
}

TEST_F(ExpedicaoArquivoKindsTest, AnEmptyShipmentGivesAnEmptyFileAndAnUnknownKindToo) {
    Layout(15, "F", kCamposTexto);
    Layout(16, "X", kCamposTexto);
    EXPECT_FALSE(Gera(15).empty());
    EXPECT_EQ(Gera(16), "");
    Exec("DELETE FROM VELTA_VEN.ITEM_PEDIDO_LOTE");
    EXPECT_EQ(Gera(15), "");
}

TEST_F(ExpedicaoArquivoKindsTest, JsonGivesOneObjectPerBoxWithNumbersDatesAndFixedTexts) {
    Layout(21, "J", {{"PESO_LIQUIDO", ""}, {"TEXTO_FIXO", "ABC"}, {"DATA_PRODUCAO", "dd.mm.yyyy"}});
    const std::string texto = Gera(21);
    ConfereGolden(texto, "expedicao_J.json");
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(texto);
    ASSERT_TRUE(j.is_array());
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0].dump(),
              "{\"Peso Líquido\":2.5,\"Texto Fixo\":\"ABC\",\"Data de Produção\":\"05.03.2024\"}");
    EXPECT_TRUE(j[1]["Peso Líquido"].is_number());
}

TEST_F(ExpedicaoArquivoKindsTest, CsvWritesABlankForANumericNullAndQuotesWhatHoldsSeparators) {
    Exec("UPDATE VELTA_VEN.ITEM_PEDIDO_LOTE SET ID_LOTE = 'L;1' WHERE ID_ITEM_PEDIDO_LOTE = 2");
    Exec("UPDATE VELTA_VEN.PRODUTO SET DESCRICAO = 'CORTE \"A\"' WHERE SEQUENCIAL_PRODUTO = 2");
    Layout(31, "E",
           {{"QUANTIDADE", "999"},
            {"LOTE", "XXXXX"},
            {"DESCRICAO_PRODUTO", "XXXXXXXXXX"},
            {"DATA_PRODUCAO", "dd/mm/yyyy"}});
    const std::string csv = Gera(31);
    ConfereGolden(csv, "expedicao_E.csv");
    // Windows-1252 as the recipients read it; one blank between the first
    // two separators of the box without quantity.
    EXPECT_EQ(rtl::Win1252ToUtf8(csv),
              "Quantidade;Lote;Descrição do Produto;Data de Produção\r\n"
              " ;1,5;ABC;05/03/2024\r\n"
              "3;\"L;1\";\"CORTE \"\"A\"\"\";06/03/2024\r\n");
}

// A file of many boxes: each cell as the rules make it, whether its value
// was seen before (lots, dates) or never repeats (box numbers).
TEST_F(ExpedicaoArquivoKindsTest, ManyBoxesKeepEachCellsRuleWhetherItsValueRepeatsOrNot) {
    for (int i = 3; i <= 400; ++i)
        Caixa(i, "CORTE", "L" + std::to_string(i % 3), std::to_string(i) + ".25", "1",
              i % 2 ? "05/03/2024" : "06/03/2024");
    Layout(61, "E",
           {{"NUMERO_CAIXA", "XXXXXXXX"},
            {"LOTE", "XXX"},
            {"PESO_LIQUIDO", "9990,00"},
            {"DATA_PRODUCAO", "dd/mm/yyyy"}});
    const std::string csv = rtl::Win1252ToUtf8(Gera(61));
    EXPECT_NE(csv.find("\r\nCX399;L0;399,25;05/03/2024\r\nCX400;L1;400,25;06/03/2024\r\n"),
              std::string::npos)
        << csv.substr(csv.size() - 200);
    EXPECT_EQ(campoAtual, "4 - Data de Produção");
    Layout(62, "J", {{"NUMERO_CAIXA", ""}, {"PESO_LIQUIDO", ""}});
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(Gera(62));
    ASSERT_EQ(j.size(), 400u);
    EXPECT_EQ(j[399].dump(), "{\"Número da Caixa\":\"CX400\",\"Peso Líquido\":400.25}");
}

TEST_F(ExpedicaoArquivoKindsTest, OnlyColumnsOfTheExpeditionDataAreSelectedAndCaptionsStayNames) {
    // A field whose name is not a column of the data never reaches the SQL.
    Exec(
        "INSERT INTO VELTA_VEN.EXP_EXPEDICAO_CAMPOS (CAMPO, DESCRICAO) VALUES "
        "('NUMERO_NOTA FROM DUAL --', 'Nota')");
    Layout(41, "F", {{"LOTE", "XXXXX"}, {"NUMERO_NOTA FROM DUAL --", "999"}});
    EXPECT_THROW(Gera(41), std::exception);
    EXPECT_EQ(campoAtual, "2 - Nota");
    // A caption with quotes is the column's name, quotes and all.
    Exec(
        "UPDATE VELTA_VEN.EXP_EXPEDICAO_CAMPOS SET DESCRICAO = 'Nota \"NF\" (número)' WHERE "
        "CAMPO = 'NUMERO_NOTA'");
    Layout(42, "J", {{"NUMERO_NOTA", ""}});
    EXPECT_EQ(nlohmann::json::parse(Gera(42))[0].dump(), "{\"Nota \\\"NF\\\" (número)\":4711.0}");
}

TEST_F(ExpedicaoArquivoKindsTest, AFormatTheDatabaseRejectsStopsTheFileNamingItsColumn) {
    Layout(51, "F", {{"LOTE", "XXXXX"}, {"PESO_LIQUIDO", "ABC"}});
    EXPECT_THROW(Gera(51), std::exception);
    EXPECT_EQ(campoAtual, "2 - Peso Líquido");
}

// A text cell is cut or padded to its format's length in characters just as
// the database's RPAD gives it; a control character is one character too
// (a fixed-width record keeps its width).
TEST_F(ExpedicaoArquivoKindsTest, TextsAreCutOrPaddedAsTheDatabasePadsThem) {
    const struct {
        const char* formato;
        const char* valor;
    } casos[] = {{"XXXXX", "ABC"}, {"XXX", "ABCDEF"},  {"XXX", "ABC"},   {"XXXX", ""},
                 {"", "ABC"},      {"X", " A "},       {"XXXXX", "ÇÃO"}, {"XX", "ÇÃO"},
                 {"ÇÇÇ", "ABCDE"}, {"XXXXXX", "€ 1,5"}};
    edoc::TFormatacaoLayout formatos(Db(), 11);
    db::Statement rpad = Db().Prepare("SELECT RPAD(:VALOR, :TAMANHO) FROM DUAL");
    for (const auto& c : casos) {
        db::Params p;
        p.CreateParam("VALOR").SetAsString(*c.valor ? c.valor : " ");
        p.CreateParam("TAMANHO").SetAsFloat(static_cast<double>(rtl::Utf8Length(c.formato)));
        rpad.Bind(p);
        std::string banco;
        if (rpad.Step() && !rpad.IsNull(0))
            banco = std::string(rpad.AsText(0));
        rpad.Reset();
        EXPECT_EQ(formatos.completarTextoLayout(c.formato, c.valor), banco)
            << c.formato << " / " << c.valor;
    }
    EXPECT_EQ(formatos.completarTextoLayout("XXXX", "A\tB"), "A\tB ");
    EXPECT_EQ(formatos.completarTextoLayout("XX", "A\tB"), "A\t");
}
