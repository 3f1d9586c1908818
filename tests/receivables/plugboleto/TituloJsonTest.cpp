// The JSON bodies of the bank-collection service: the message lines of an
// observation, the print request's lenient id list and the field kinds.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/db/dataset/Query.h"
#include "receivables/plugboleto/UDeDadosParaJSON.h"
#include "support/db/TestDatabase.h"

using namespace velta;

namespace {

TEST(TituloJsonTest, ObservationBecomesUpToEightAsciiSentencesOfSeventyCharacters) {
    const std::string longa(80, 'x');
    struct Caso {
        std::string observacao;
        std::vector<std::string> mensagens;
    } casos[] = {
        {"", {}},
        {"   \r\n", {}},
        {"Não receber após o vencimento.\r\n Juros de mora. Sem ponto final",
         {"Nao receber apos o vencimento.", "Juros de mora."}},
        {longa + ".", {std::string(70, 'x')}},
        {"Abatimento de R$1.234,56 sobre o valor.",
         {"Abatimento de R$1.", "234,56 sobre o valor."}},
        {"a.b.c.d.e.f.g.h.i.j.", {"a.", "b.", "c.", "d.", "e.", "f.", "g.", "h."}},
        {"Preço € 5 ção.", {"Preco ? 5 cao."}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(MensagensBoleto(c.observacao), c.mensagens) << c.observacao;
}

TEST(TituloJsonTest, PlaceholdersOfAmountsFineAndProtest) {
    EXPECT_EQ(
        SubstituiValorAbatimento("X<valor abatimento>", velta::rtl::Currency::FromCents(123450)),
        "X Conceder Abatimento de R$1.234,50 sobre o Valor do Título");
    EXPECT_EQ(SubstituiValorAbatimento("X<valor abatimento>", {}), "X");
    EXPECT_EQ(SubstituiValorMulta("<valor_multa>/<valor_multa>", {}), "0,00/0,00");
    EXPECT_EQ(SubstituiDiasProtesto("<dias protesto>.", 5),
              "Sujeito a Protesto após 5 dias do Vencimento.");
    EXPECT_EQ(SubstituiDiasProtesto("<dias protesto>.", 0), ".");
}

TEST(TituloJsonTest, FieldKindsAndPrintRequest) {
    velta::testing::TestDatabase base;
    db::Query q;
    q.SQL().SetText(
        "SELECT 1234.5 VALOR, 'Ávila á' NOME, TO_DATE('15/01/2027', 'DD/MM/YYYY') VENC, 'yes' "
        "FLAG, 3 TIPO,"
        " CAST(NULL AS VARCHAR2(10)) VAZIO, 'texto' TEXTO FROM DUAL");
    q.Open();
    const TListaCampos campos = {
        {"VALOR", TJSONTipoCampo::tpMoney, "m"},   {"TEXTO", TJSONTipoCampo::tpMoney, "m2"},
        {"", TJSONTipoCampo::tpMoney, "m3"},       {"nome", TJSONTipoCampo::tpString, "s"},
        {"FALTA", TJSONTipoCampo::tpString, "s2"}, {"VENC", TJSONTipoCampo::tpDate, "d"},
        {"VAZIO", TJSONTipoCampo::tpDate, "d2"},   {"FLAG", TJSONTipoCampo::tpBoolean, "b"},
        {"", TJSONTipoCampo::tpBoolean, "b2"},     {"TIPO", TJSONTipoCampo::tpInteger, "i"},
        {"VALOR", TJSONTipoCampo::tpNumeric, "n"}, {"TEXTO", TJSONTipoCampo::tpNumeric, "n2"},
        {"VENC", TJSONTipoCampo::tpString, "sd"},
    };
    EXPECT_EQ(MontaJSONImpressao(q, campos, {"12", "abc", "true", "null"}),
              "{\"m\":\"1.234,50\",\"m3\":0,\"s\":\"Avila á\",\"s2\":\"\",\"d\":\"15-01-2027\","
              "\"d2\":null,\"b\":true,\"b2\":false,\"i\":3,\"n\":\"1234,5\","
              "\"sd\":\"15/01/2027\",\"Boletos\":[12,\"abc\",true,null]}");
    EXPECT_EQ(CamposBoletoPlugBoleto().size(), 59u);
    EXPECT_EQ(&ListaCamposBoleto(), &CamposBoletoPlugBoleto());
    EXPECT_EQ(CamposBoletoPlugBoleto()[37].NomeColunaAPI, "titulocodprotesto");
    EXPECT_EQ(MontaJSONBoletos(nullptr, CamposBoletoPlugBoleto(), nullptr), "");
}

TEST(TituloJsonTest, WireBytesAreWindows1252) {
    EXPECT_EQ(CorpoWindows1252("[\"ç€</x>\"]"), "[\"\xE7\x80<\\/x>\"]");
    EXPECT_EQ(CorpoWindows1252("[\"→\"]"), "[\"?\"]");
}

}  // namespace
