// The slip fields of a registration request: all 59 keys written with their
// defaults from a query that has none of their columns, "TituloValor" as
// money, the discount as text whatever its column's type, the protest code's
// key in lower case.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/db/dataset/Query.h"
#include "receivables/plugboleto/UDeDadosParaJSON.h"
#include "support/db/TestDatabase.h"

using namespace velta;

namespace {

nlohmann::json PrimeiroBoleto(const std::string& sql) {
    db::Query q;
    q.SQL().SetText(sql);
    q.Open();
    const nlohmann::json lista =
        nlohmann::json::parse(MontaJSONBoletos(&q, ListaCamposBoleto(), nullptr));
    EXPECT_EQ(lista.size(), 1u);
    return lista.at(0);
}

TEST(CamposBoletoTest, EveryKeyWithItsDefaultWhenTheQueryLacksItsColumn) {
    velta::testing::TestDatabase base;
    const nlohmann::json boleto = PrimeiroBoleto("SELECT 1 SEQUENCIAL_TITULO_RECEBER FROM DUAL");
    ASSERT_EQ(ListaCamposBoleto().size(), 59u);
    EXPECT_EQ(boleto.size(), 59u);
    std::set<std::string> chaves;
    for (const TDeDadosParaJSON& campo : ListaCamposBoleto()) {
        chaves.insert(campo.NomeColunaAPI);
        ASSERT_TRUE(boleto.contains(campo.NomeColunaAPI)) << campo.NomeColunaAPI;
        const nlohmann::json& valor = boleto.at(campo.NomeColunaAPI);
        switch (campo.TipoDoCampoJSON) {
            case TJSONTipoCampo::tpString:
                EXPECT_EQ(valor, "") << campo.NomeColunaAPI;
                break;
            case TJSONTipoCampo::tpBoolean:
                EXPECT_EQ(valor, false) << campo.NomeColunaAPI;
                break;
            default:
                EXPECT_EQ(valor, 0) << campo.NomeColunaAPI;
        }
    }
    EXPECT_EQ(chaves.size(), 59u);
    EXPECT_TRUE(chaves.count("titulocodprotesto"));
    EXPECT_FALSE(chaves.count("TituloCodProtesto"));
    EXPECT_EQ(boleto.at("hibrido"), false);
}

TEST(CamposBoletoTest, ValueIsMoneyAndDiscountIsText) {
    velta::testing::TestDatabase base;
    const nlohmann::json boleto = PrimeiroBoleto(
        "SELECT 1 SEQUENCIAL_TITULO_RECEBER, 1234.5 VALOR, 12.5 DESCONTO, '02' CODIGO_PROTESTO"
        "  FROM DUAL");
    EXPECT_EQ(boleto.at("TituloValor"), "1.234,50");
    ASSERT_TRUE(boleto.at("TituloValorDescontoTaxa").is_string());
    EXPECT_EQ(boleto.at("titulocodprotesto"), "02");
    // Entries without a column always take their default.
    EXPECT_EQ(boleto.at("TituloCodDesconto"), "");
    EXPECT_EQ(boleto.at("TituloTipoCobranca"), "");
}

}  // namespace
