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

// The refresh of every line (a typed code, an order change) gives each line
// its material's name, units, factor, warehouse and direct application, names
// a material no longer in use before clearing its line, and comes back to the
// line that was current.
TEST_F(MaterialGradeTest, TheRefreshOfEveryLineFollowsEachLinesMaterialAndTheOrderList) {
    Exec(
        "INSERT INTO VELTA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL, SITUACAO, "
        "CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) VALUES (44004, "
        "'AVENTAL', 'D', 'UN', 0, 44001)");
    Exec(
        "INSERT INTO VELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, "
        "FATOR_CONVERSAO) VALUES (44004, 'UN', 1)");
    auto& f = NfePronta();
    struct Inicio {
        int item;
        const char* material;
        const char* unidade;
    };
    for (const Inicio& i :
         {Inicio{2, "44001", "cx"}, Inicio{3, "44002", "UN"}, Inicio{4, "44004", "UN"}}) {
        db::MemTable& l = Linha(f, i.item);
        l.Edit();
        l.FieldByName("ProdutoQtde").SetAsFloat(3);
        l.FieldByName("UnidadeMedida").SetAsString(i.unidade);
        l.FieldByName("ProdutoPara").SetAsString(i.material);
        l.Post();
        ASSERT_TRUE(l.Locate("id_item", rtl::Variant(i.item)));
        l.Edit();
        l.FieldByName("DescricaoProdutoPara").SetAsString("?");
        l.FieldByName("CodigoAlmoxarifado").SetAsFloat(0);
        l.Post();
    }
    Exec("UPDATE VELTA_MAT.MATERIAL SET SITUACAO = 'B' WHERE CODIGO_MATERIAL = 44004");
    struct Esperado {
        int item;
        const char* material;
        const char* descricao;
        const char* unidade;
        double fator, almoxarifado;
        int direta;
    };
    const auto confere = [&](std::initializer_list<Esperado> linhas) {
        for (const Esperado& e : linhas) {
            SCOPED_TRACE(e.item);
            db::MemTable& l = Linha(f, e.item);
            EXPECT_EQ(l.FieldByName("ProdutoPara").AsString(), e.material);
            EXPECT_EQ(l.FieldByName("DescricaoProdutoPara").AsString(), e.descricao);
            EXPECT_EQ(l.FieldByName("UnidadeMaterial").AsString(), e.unidade);
            EXPECT_DOUBLE_EQ(l.FieldByName("FatorConversao").AsFloat(), e.fator);
            EXPECT_DOUBLE_EQ(l.FieldByName("CodigoAlmoxarifado").AsFloat(), e.almoxarifado);
            EXPECT_EQ(l.FieldByName("AplicacaoDireta").AsInteger(), e.direta);
        }
    };
    Linha(f, 3);
    ui->ExpectMessage("Material não existe ou está bloqueado!").WithCaption("Material");
    f.AtualizaDadosMaterial();
    ui.Verify();
    EXPECT_EQ(f.RxMemoryData.FieldByName("id_item").AsInteger(), 3);
    // "cx" as written is no conversion unit (the stock unit is recorded), but
    // the factor of the document's unit is found upper-cased; the default
    // warehouse of another company gives way to the company's lowest.
    confere({{2, "44001", "CAIXA DE PAPELAO", "UN", 0.3333, 44001, 0},
             {3, "44002", "LUVAS DE MALHA", "UN", 1, 44001, 1}});
    EXPECT_EQ(Linha(f, 4).FieldByName("ProdutoPara").AsString(), "");
    EXPECT_EQ(f.RxMemoryData.FieldByName("DescricaoProdutoPara").AsString(), "");
    EXPECT_DOUBLE_EQ(Linha(f, 2).FieldByName("QuantidadeConvertida").AsFloat(), 1.0);

    // A direct order's item decides the direct application; the warehouse
    // changes only when the material's default warehouse is the company's.
    Exec(
        "INSERT INTO VELTA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
        "NUMERO_ORDEM, CODIGO_EMPRESA, CODIGO_FORNECEDOR, DIRETA) VALUES (2018, 7, '2018/7', "
        "1, 43001, 1)");
    for (const char* sql :
         {"INSERT INTO VELTA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, "
          "NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, TIPO_APLICACAO, CODIGO_ALMOXARIFADO) VALUES "
          "(44071, 2018, 7, 44001, 'A', 44003)",
          "INSERT INTO VELTA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, "
          "NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, TIPO_APLICACAO, CODIGO_ALMOXARIFADO) VALUES "
          "(44072, 2018, 7, 44002, 'E', 44003)"})
        Exec(sql);
    f.Memo_OrdemCompra.SetLines({"2018/7"});
    Linha(f, 2);
    f.AtualizaDadosMaterial();
    EXPECT_EQ(f.RxMemoryData.FieldByName("id_item").AsInteger(), 2);
    EXPECT_EQ(f.ordemCompraDireta, 1);
    confere({{2, "44001", "CAIXA DE PAPELAO", "UN", 0.3333, 44001, 1},
             {3, "44002", "LUVAS DE MALHA", "UN", 1, 44003, 0}});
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
