// The company material of an item line: choosing it fills name, units,
// factor, stock quantity, warehouse and direct application; a blocked or
// unknown material, a unit that is no conversion unit, a remittance note of
// nobody and a warehouse without stock row are refused with their texts.

#include <gtest/gtest.h>

#include "VinculosFixture.h"
#include "inbound/xml_import/FlagsImportacao.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::test;

namespace {

using MaterialGradeTest = VinculosTest;

TEST_F(MaterialGradeTest, ChoosingAMaterialFillsUnitsFactorStockQuantityAndWarehouse) {
    auto& f = NfePronta();
    db::MemTable& l = Linha(f, 2);
    l.Edit();
    l.FieldByName("ProdutoQtde").SetAsFloat(3);
    l.FieldByName("UnidadeMedida").SetAsString("cx");
    l.Post();
    Escolhe5("44001", [](db::Query& q) {
        EXPECT_EQ(q.Fields(0).FieldName(), "Código Material");
        EXPECT_FALSE(q.Locate("Código Material", rtl::Variant(44003.0)));
        EXPECT_TRUE(q.Locate("Código Material", rtl::Variant(44002.0)));
    });
    f.ProdutoParaButtonClick();
    ui.Verify();
    ASSERT_TRUE(l.Locate("id_item", rtl::Variant(2)));
    EXPECT_EQ(l.FieldByName("ProdutoPara").AsString(), "44001");
    EXPECT_EQ(l.FieldByName("DescricaoProdutoPara").AsString(), "CAIXA DE PAPELAO");
    EXPECT_EQ(l.FieldByName("UnidadeEstoque").AsString(), "UN");
    // The document's unit, written in lower case, is the material's "CX".
    EXPECT_EQ(l.FieldByName("UnidadeMaterial").AsString(), "CX");
    EXPECT_DOUBLE_EQ(l.FieldByName("FatorConversao").AsFloat(), 0.3333);
    EXPECT_DOUBLE_EQ(l.FieldByName("QuantidadeCompra").AsFloat(), 3);
    // 3 x 0.3333 = 0.9999, to three decimals 1.000.
    EXPECT_DOUBLE_EQ(l.FieldByName("QuantidadeConvertida").AsFloat(), 1.0);
    // Its default warehouse is another company's: the lowest stock warehouse
    // of the company.
    EXPECT_DOUBLE_EQ(l.FieldByName("CodigoAlmoxarifado").AsFloat(), 44001);
    EXPECT_EQ(l.FieldByName("AplicacaoDireta").AsInteger(), 0);
    EXPECT_FALSE(f.GBDistribuicao.Visible());

    // A direct-application material shows its cost distribution.
    Linha(f, 3);
    Escolhe5("44002");
    f.ProdutoParaButtonClick();
    ui.Verify();
    EXPECT_EQ(f.RxMemoryData.FieldByName("AplicacaoDireta").AsInteger(), 1);
    EXPECT_TRUE(f.GBDistribuicao.Visible());
    EXPECT_FALSE(f.Coluna("AplicacaoDireta")->Editing());

    // A cancelled search changes nothing.
    Escolhe5("");
    f.ProdutoParaButtonClick();
    ui.Verify();
    EXPECT_EQ(f.RxMemoryData.FieldByName("ProdutoPara").AsString(), "44002");
}

TEST_F(MaterialGradeTest, RefusedCodesUnitsAndNotesLeaveTheLineAsItWas) {
    auto& f = NfePronta();
    db::MemTable& l = Linha(f, 2);
    // A code that is not a number: the conversion error, the line unchanged.
    EXPECT_THROW(f.ProdutoParaDigitado("12A"), rtl::EConvertError);
    if (l.State() != db::DatasetState::Browse)
        l.Cancel();
    EXPECT_EQ(l.FieldByName("ProdutoPara").AsString(), "");

    // A typed material that is not in use.
    ui->ExpectMessage("Material não existe ou está bloqueado!").WithCaption("Material");
    f.ProdutoParaDigitado("44003");
    ui.Verify();
    ASSERT_TRUE(l.Locate("id_item", rtl::Variant(2)));
    EXPECT_EQ(l.FieldByName("ProdutoPara").AsString(), "");
    EXPECT_EQ(l.FieldByName("DescricaoProdutoPara").AsString(), "");

    // A unit that is no conversion unit of the material.
    f.ProdutoParaDigitado("44001");
    ASSERT_TRUE(l.Locate("id_item", rtl::Variant(2)));
    EXPECT_EQ(l.FieldByName("UnidadeMaterial").AsString(), "UN");
    ui->ExpectMessage("Unidade de Medida não cadastrada para este material!")
        .WithCaption("Atenção");
    l.Edit();
    EXPECT_THROW(l.FieldByName("UnidadeMaterial").SetAsString("KG"), rtl::EAbort);
    ui.Verify();
    EXPECT_EQ(l.FieldByName("UnidadeMaterial").AsString(), "UN");
    l.Cancel();

    // A remittance note that no storage remittance of the supplier carries.
    ui->ExpectMessage("Nota Remessa inválido ou não localizada.").WithCaption("Nota Remessa");
    l.Edit();
    l.FieldByName("SequencialNotaSaida").SetAsInteger(7);
    EXPECT_THROW(l.FieldByName("NotaRemessa").SetAsInteger(999), rtl::EAbort);
    ui.Verify();
    EXPECT_TRUE(l.FieldByName("NotaRemessa").IsNull());
    EXPECT_TRUE(l.FieldByName("SequencialNotaSaida").IsNull());
    l.Cancel();

    EXPECT_NO_THROW(f.validaUnidadeMedida("cx"));
    try {
        f.validaUnidadeMedida("LT");
        ADD_FAILURE() << "LT is no unit";
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.what(), "Unidade de Medida informada não existe! Por Favor verifique!");
    }
}

TEST_F(MaterialGradeTest, AWarehouseWithoutStockRowIsRefusedForTheMaterial) {
    auto& f = NfePronta();
    EXPECT_TRUE(f.VerificaAlmoxarifadoMaterial(44001, 44001));
    const std::string texto =
        "ATENÇÃO: O almoxarifado 12 não está permitido para o material/produto 77!\r\n"
        "Verifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.";
    ui->ExpectMessage(texto);
    EXPECT_FALSE(f.VerificaAlmoxarifadoMaterial(12, 77));
    ui.Verify();
    // Unattended, the refusal is an error with the same text.
    ImportacaoMultiCTe = true;
    try {
        f.VerificaAlmoxarifadoMaterial(12, 77);
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.what(), texto);
    }
    ImportacaoMultiCTe = false;
}

}  // namespace
