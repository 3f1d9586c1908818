// The fixed assets of an asset item (one per unit from the initial code, a
// code of another item of the company refused, the breakdown's cost objects
// given to the assets in order), the social-security withholding (the
// database's amounts, the totals, the processes of the company's group) and
// the import data (additions, manufacturer, remittance note).

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../InboundFixture.h"
#include "inbound/items/BensItemEntrada.h"
#include "inbound/items/ImportacaoItem.h"
#include "inbound/items/RetencaoPrevidenciaItem.h"

using namespace velta;
using namespace velta::test;

namespace {

// Ground for the asset tests: a stored invoice and an item held in memory, which the functions
// under test read field by field through the accessor from Item(). Tests turn it into another item
// by changing the map, then compare the assets written to BEM.
class BensItemTest : public InboundTest {
protected:
    BensItemTest() {
        // Invoice 51100 of the asset category (11005, acquisitions) with a
        // stored item of five compressors.
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA,"
            " NOTA_ENTRADA, SERIE, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, SITUACAO,"
            " DATA_ENTRADA) VALUES (51100, 1, 51100, '1', 11005, 11002, 'A', TRUNC(SYSDATE))");
        // The item's fields, keyed by column name. The five units and the unit value of 2000
        // decide how many assets are created and what each one costs.
        campos_ = {{"SEQUENCIAL_ITEM_ENTRADA", rtl::Variant(51101.0)},
                   {"SEQUENCIAL_NOTA_ENTRADA", rtl::Variant(51100.0)},
                   {"CODIGO_EMPRESA", rtl::Variant(1.0)},
                   {"QUANTIDADE_UND", rtl::Variant(5.0)},
                   {"VALOR_UNITARIO_ITEM", rtl::Variant(2000.0)},
                   {"DESCRICAO_BEM", rtl::Variant(std::string("COMPRESSOR"))},
                   {"ID_CATEGORIA_BEM", rtl::Variant(3.0)}};
    }
    // The accessor looks the field up at the time of the call, so later changes to campos_ are
    // seen. A name not in the map gives Null, as an empty column would. It holds this and must not
    // outlive the fixture.
    CampoItem Item() {
        return [this](const char* c) {
            const auto v = campos_.find(c);
            return v == campos_.end() ? rtl::Variant::Null() : v->second;
        };
    }
    long long Conta(const std::string& sql) { return Scalar(sql).AsInteger(); }
    // Changed by the tests between calls; CODIGO_BEM_INICIAL is missing until a test adds it.
    std::map<std::string, rtl::Variant> campos_;
};

TEST_F(BensItemTest, ANewAssetItemCreatesOneAssetPerUnitFromTheInitialCode) {
    EXPECT_EQ(GerarBem(Item(), 1, 'R', "60000"), "") << "a return from repair creates none";
    // With the second argument at 0 no asset is created either, and the empty text tells the
    // caller so. Had one of these two calls written assets, the count of 5 below could not be
    // relied on.
    EXPECT_EQ(GerarBem(Item(), 0, 'A', "60000"), "");
    EXPECT_EQ(GerarBem(Item(), 1, 'A', "60000"), "60000");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 51101"), 5);
    // Five units starting at 60000 take the codes 60000 to 60004, and the returned text is the
    // first of them.
    EXPECT_EQ(
        Conta("SELECT MIN(CODIGO_BEM) FROM VELTA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 51101"),
        60000);
    EXPECT_EQ(
        Conta("SELECT MAX(CODIGO_BEM) FROM VELTA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 51101"),
        60004);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.ITEM_ENTRADA_BEM"
                    " WHERE SEQUENCIAL_ITEM_ENTRADA = 51101 AND ID_BEM IS NOT NULL"),
              5);
    // The codes are texts (the demo's equipment "SC-01" among them): compared as texts.
    EXPECT_DOUBLE_EQ(
        Scalar("SELECT VALOR_AQUISICAO FROM VELTA_FIS.BEM WHERE CODIGO_BEM = '60002'").AsFloat(),
        2000);
    // Generating again keeps the item's assets, under the same codes.
    EXPECT_EQ(GerarBem(Item(), 1, 'A', "60000"), "60000");
    // Still five and not ten: the second call finds the item's assets and hands back their first
    // code.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 51101"), 5);
    // One past 60004, the last code given out.
    EXPECT_EQ(ProximoCodigoBem(), 60005);

    // Another item's code gives way to the next free one.
    campos_["SEQUENCIAL_ITEM_ENTRADA"] = rtl::Variant(51102.0);
    // One unit, so this item takes a single code. The requested 60002 belongs to item 51101, and
    // the result 60005 is the value ProximoCodigoBem gave above.
    campos_["QUANTIDADE_UND"] = rtl::Variant(1.0);
    EXPECT_EQ(GerarBem(Item(), 1, 'T', "60002"), "60005");

    // The changed item's data reach the asset of its initial code.
    campos_["SEQUENCIAL_ITEM_ENTRADA"] = rtl::Variant(51101.0);
    // Item 51101 is current again, now with its initial code filled in, which is how the update
    // finds the asset to change.
    campos_["CODIGO_BEM_INICIAL"] = rtl::Variant(60000.0);
    campos_["DESCRICAO_BEM"] = rtl::Variant(std::string("COMPRESSOR 5HP"));
    atualizaDadosBemPatrimonio(Item());
    EXPECT_EQ(Scalar("SELECT DESCRICAO FROM VELTA_FIS.BEM WHERE CODIGO_BEM = '60000'").AsString(),
              "COMPRESSOR 5HP");
    // The other assets of the item keep their description; the update touches the one with the
    // initial code.
    EXPECT_EQ(Scalar("SELECT DESCRICAO FROM VELTA_FIS.BEM WHERE CODIGO_BEM = '60001'").AsString(),
              "COMPRESSOR");
    EXPECT_GT(retornaIdBem(60000, 1), 0);
    // The code is looked up within a company. The same 60000 under company 2 is not found and
    // gives 0.
    EXPECT_EQ(retornaIdBem(60000, 2), 0);
}

TEST_F(BensItemTest, AnInitialCodeOfAnotherItemOfTheCompanyIsRefused) {
    // One row for each way out: 51101 belongs to another item of company 1, 51102 to company 2 and
    // 51103 to the item itself. Code 51104 is left free.
    Exec(
        "INSERT INTO VELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, SEQUENCIAL_ITEM_ENTRADA)"
        " VALUES (51101, 51101, 1, 51999), (51102, 51102, 2, 51999), (51103, 51103, 1, 51101)");
    EXPECT_TRUE(CodigoBemDeOutroItem("51101", 51101, 1));
    EXPECT_FALSE(CodigoBemDeOutroItem("51102", 51101, 1)) << "another company's code";
    EXPECT_FALSE(CodigoBemDeOutroItem("51103", 51101, 1)) << "the item's own code";
    EXPECT_FALSE(CodigoBemDeOutroItem("51104", 51101, 1));
}

TEST_F(BensItemTest, TheBreakdownGivesItsCostObjectsToTheAssetsInOrder) {
    // Creates the assets 800 to 804, which the distribution below needs in place before it can
    // assign anything.
    GerarBem(Item(), 1, 'A', "800");
    Exec(
        "INSERT INTO VELTA_FIS.LOCALIZACAO_BEM (ID_LOCALIZACAO_BEM, SEQUENCIAL_ITEM_ENTRADA,"
        " CODIGO_OBJETO_CUSTO, QUANTIDADE) VALUES (51101, 51101, 11, 2), (51102, 51101, 12, 1),"
        " (51103, 51101, 13, 2)");
    // 2 + 1 + 2 units, equal to the item's quantity, so the breakdown covers the five assets
    // exactly.
    EXPECT_DOUBLE_EQ(TotalLocalizacaoBem(51101), 5);
    DistribuiObjetosCustoBens(51101);
    std::string objetos;
    // Reads the assets in code order and joins their cost objects with commas, so both a wrong
    // order and an asset left without an object change the text.
    for (int codigo = 800; codigo < 805; ++codigo)
        objetos += (objetos.empty() ? "" : ",") +
                   Scalar("SELECT CODIGO_OBJETO_CUSTO FROM VELTA_FIS.BEM WHERE CODIGO_BEM = '" +
                          std::to_string(codigo) + "'")
                       .AsString();
    // The quantities are used up in turn: two assets for 11, the next for 12 and the last two for
    // 13.
    EXPECT_EQ(objetos, "11,11,12,13,13");
}

class RetencaoItemTest : public InboundTest {};

TEST_F(RetencaoItemTest, TheTotalsDeductSubcontractorsAndProcesses) {
    const auto reais = [](std::int64_t reais) { return rtl::Currency::FromCents(reais * 100); };
    // The first three amounts make the principal, 100 - 10 - 20 = 70, and the last two the
    // additional, 30 - 5 = 25. The overall total is 70 + 25 = 95.
    const TotaisPrevidencia t =
        calculaTotaisPrevidencia(reais(100), reais(10), reais(20), reais(30), reais(5));
    EXPECT_DOUBLE_EQ(t.principal.ToDouble(), 70);
    EXPECT_DOUBLE_EQ(t.adicional.ToDouble(), 25);
    EXPECT_DOUBLE_EQ(t.geral.ToDouble(), 95);

    // The rates are percentages. The principal is 11 % of 1000, or 110,00; the additional adds 4 %
    // of 100 and 3 % of 50, 4,00 + 1,50 = 5,50.
    BasesPrevidencia b;
    b.base = reais(1000);
    b.aliquota = 11;
    b.base15 = reais(100);
    b.aliquota15 = 4;
    b.base25 = reais(50);
    b.aliquota25 = 3;
    const RetencaoCalculada r = CalculaPrevidencia(b);
    EXPECT_EQ(r.principal, reais(110));
    EXPECT_EQ(r.adicional, rtl::Currency::FromCents(550));
}

TEST_F(RetencaoItemTest, TaxTypesServicesAndTheProcessesOfTheCompanyGroup) {
    // The two types differ in PERMITIR_TODAS_CATEGORIAS: NULL leaves 51 open without a link, while
    // 0 makes 52 depend on a row in TIPO_IMPOSTO_CATEGORIA_ENTRADA.
    Exec(
        "INSERT INTO VELTA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA,"
        " REINF_RETENCAO_PREVIDENCIARIA, PERMITIR_TODAS_CATEGORIAS, REINF_ALIQUOTA_PRINCIPAL,"
        " REINF_ALIQUOTA_CPRB, REINF_ALIQUOTA_15_ANOS) VALUES"
        " (51, 'INSS RETIDO', 1, 1, NULL, 11, 3.5, 4), (52, 'INSS OBRAS', 1, 1, 0, 11, 3.5, NULL)");
    const auto tipo = TipoImpostoItem(51, 11001, 11001);
    ASSERT_TRUE(tipo.has_value());
    EXPECT_EQ(tipo->descricao, "INSS RETIDO");
    EXPECT_EQ(tipo->aliquota, 11);
    EXPECT_EQ(tipo->aliquota15, 4);
    // The insert gives no value for this rate, and it comes back as an empty optional, distinct
    // from a rate of 0.
    EXPECT_FALSE(tipo->aliquota20.has_value());
    Exec(
        "UPDATE VELTA_MAT.FORNECEDOR SET PREVIDENCIA_SOBRE_RECEITA_BRU = 1"
        " WHERE CODIGO_FORNECEDOR = 11001");
    // With the supplier's flag set, the rate comes from REINF_ALIQUOTA_CPRB, 3.5, in place of the
    // principal 11.
    EXPECT_EQ(TipoImpostoItem(51, 11001, 11001)->aliquota, 3.5);
    EXPECT_FALSE(TipoImpostoItem(52, 11001, 11001).has_value()) << "not linked to the category";
    Exec(
        "INSERT INTO VELTA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA (ID_TIPO_IMPOSTO_CATEGORIA,"
        " CODIGO_TIPO_IMPOSTO, SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (51201, 52, 11001)");
    EXPECT_TRUE(TipoImpostoItem(52, 11001, 11001).has_value());

    Exec(
        "INSERT INTO VELTA_FIS.REINF_CLASSIFICACAO_SERVICO (CODIGO, DESCRICAO)"
        " VALUES ('100000003', 'Limpeza, conservação ou zeladoria')");
    EXPECT_EQ(DescricaoTipoServico("100000003"), "Limpeza, conservação ou zeladoria");
    EXPECT_FALSE(DescricaoTipoServico("999").has_value());

    // Company 1 heads branch 51002; company 51003 is outside the group.
    Exec(
        "INSERT INTO VELTA_FIS.FILIAL (ID_FILIAL, CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL, COLIGADA)"
        " VALUES (51101, 1, 51002, 0)");
    // One process belongs to company 1 and the other to 51003, so the totals below show which
    // companies' processes are taken in.
    Exec(
        "INSERT INTO VELTA_FIS.REINF_PROCESSO (ID_REINF_PROCESSO, NUMERO_PROCESSO,"
        " CODIGO_TIPO_PROCESSO, CODIGO_EMPRESA) VALUES (51101, '00012345620261234567', 2, 1),"
        " (51102, '00099999920269999999', 1, 51003)");
    Exec(
        "INSERT INTO VELTA_FIS.REINF_PROCESSO_SUSPENSAO (ID_REINF_PROCESSO_SUSPENSAO,"
        " ID_REINF_PROCESSO, CODIGO_SUSPENSAO, CODIGO_INDICATIVO_SUSPENSAO)"
        " VALUES (51101, 51101, '1', '01'), (51102, 51102, '1', '02')");
    // Announced for the next call with a zero amount, which is refused and returns 0. The calls
    // after it return the key of the stored line.
    ui->ExpectMessage("O valor retido não foi informado");
    const auto c = [](std::int64_t centavos) { return rtl::Currency::FromCents(centavos); };
    EXPECT_EQ(GravaLinhaProcesso(0, 51201, "P", 51101, c(0)), 0);
    EXPECT_GT(GravaLinhaProcesso(0, 51201, "P", 51101, c(1250)), 0);
    EXPECT_GT(GravaLinhaProcesso(0, 51201, "P", 51101, c(750)), 0);
    EXPECT_GT(GravaLinhaProcesso(0, 51201, "A", 51101, c(500)), 0);
    EXPECT_GT(GravaLinhaProcesso(0, 51201, "P", 51102, c(9900)), 0);
    // 12,50 + 7,50 = 20,00. The 99,00 of the process of company 51003 is left out, and the 5,00 is
    // of type A. Asking from the branch gives the same total as asking from company 1.
    EXPECT_EQ(valorTotalDosProcessos(51201, 51002, "P"), c(2000)) << "from the branch";
    EXPECT_EQ(valorTotalDosProcessos(51201, 1, "P"), c(2000));
    // TipoProcessoRetencao turns the index 1 into the type under which the 5,00 was stored.
    EXPECT_EQ(valorTotalDosProcessos(51201, 1, TipoProcessoRetencao(1)), c(500));
}

class ImportacaoItemTest : public InboundTest {};

TEST_F(ImportacaoItemTest, AdditionsNeedNumberAndManufacturerAndTheRemittanceNoteMustMatch) {
    // The check returns the message to show, and an empty text means the addition may be stored.
    EXPECT_EQ(VerificaAdicao("", "11001"), "O campo número adição deve ser informado!");
    EXPECT_EQ(VerificaAdicao("1", ""), "Código do Fabricante inválido ou não informado!");
    EXPECT_EQ(VerificaAdicao("1", "11001"), "");
    // The leading 0 asks for a new row, and its key comes back as a double. It is cast to an
    // integer for the query, since std::to_string would write a double with decimals.
    const double id = GravaAdicao(0, 51301, "1", "11001", rtl::Currency::FromCents(1250));
    EXPECT_EQ(Scalar("SELECT NUMERO_ADICAO || '/' || CODIGO_FABRICANTE FROM"
                     " VELTA_MAT.ITEM_ENTRADA_ADICAO WHERE ID_ITEM_ENTRADA_ADICAO = " +
                     std::to_string(static_cast<long long>(id)))
                  .AsString(),
              "1/11001");

    // Both statuses are set here, so the result does not depend on what the demo data hold.
    Exec("UPDATE VELTA_MAT.FORNECEDOR SET SITUACAO = 'A' WHERE CODIGO_FORNECEDOR = 11001");
    Exec("UPDATE VELTA_MAT.FORNECEDOR SET SITUACAO = 'I' WHERE CODIGO_FORNECEDOR = 11002");
    EXPECT_FALSE(FornecedorAtivo("11002").has_value()) << "an inactive supplier";
    ASSERT_TRUE(FornecedorAtivo("11001").has_value());
    EXPECT_FALSE(FornecedorAtivo("").has_value());

    EXPECT_TRUE(IntermediadorVisivel(1));
    EXPECT_TRUE(IntermediadorVisivel(2));
    EXPECT_FALSE(IntermediadorVisivel(0)) << "Importação por conta própria";
    EXPECT_TRUE(ViaMaritima(0));
    EXPECT_FALSE(ViaMaritima(3)) << "Aérea";

    // A storage remittance to the supplier's entity with the material.
    Exec(
        "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO,"
        " REMESSA_ARMAZENAGEM) VALUES (51301, 'REMESSA ARMAZEM', 1)");
    // The customer is copied from supplier 11001 to share its ID_ENTIDADE. That shared entity is
    // what links a note issued to a customer with the supplier of the inbound item.
    Exec(
        "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE) SELECT 51301,"
        " RAZAO_SOCIAL, ID_ENTIDADE FROM VELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 11001");
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA,"
        " SITUACAO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES"
        " (51301, 1, 51301, 'I', 51301, 51301)");
    // The note's item names a product and not a material, so the match on material 11001 goes
    // through this product.
    Exec(
        "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, DESCRICAO)"
        " VALUES (51301, 11001, 'SAL')");
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO,"
        " SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (51301, 51301, 51301)");
    // Returns the note's key when number, supplier and material agree. The calls below change one
    // of the three at a time, and each comes back empty.
    EXPECT_EQ(NotaRemessaItem("51301", 11001, 11001), 51301);
    EXPECT_FALSE(NotaRemessaItem("51301", 11002, 11001).has_value()) << "another supplier";
    EXPECT_FALSE(NotaRemessaItem("51301", 11001, 11002).has_value()) << "another material";
    EXPECT_FALSE(NotaRemessaItem("", 11001, 11001).has_value());
}

}  // namespace
