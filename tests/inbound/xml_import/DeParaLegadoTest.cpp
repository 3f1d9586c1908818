// The legacy import's mapping: the first valid category fills the grid once
// from the supplier-item links, the CT-e import parameters and the
// category's DE-PARA tables; the own material completes its line; a mapped
// code its check refuses stops the fill.

#include <gtest/gtest.h>

#include "LegadoFixture.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::test;

namespace {

// Opens legacy documents in the import form, enters a category and reads the resulting grid lines
// by field name. NfeLegadaMapeada returns the note with its category already applied; tests that
// need a changed document, a refused category or a CT-e call Abre and then Categoria themselves.
// LinhaLegada moves to the line whose field holds the given value, and Texto, Numero and Nulo read
// that current line, so each group of checks depends on the move before it. Table changes and
// expected messages must be in place before the category is applied, because that step does the
// mapping.
class DeParaLegadoTest : public LegadoTest {
protected:
    std::string Texto(const char* campo) {
        return legado_->RxMemoryData.FieldByName(campo).AsString();
    }
    double Numero(const char* campo) { return legado_->RxMemoryData.FieldByName(campo).AsFloat(); }
    bool Nulo(const char* campo) { return legado_->RxMemoryData.FieldByName(campo).IsNull(); }
};

TEST_F(DeParaLegadoTest, TheCategoryFillsEveryLineOfTheNFe) {
    auto& f = NfeLegadaMapeada();
    ASSERT_EQ(f.RxMemoryData.RecordCount(), 3);
    EXPECT_DOUBLE_EQ(f.SeqCategoriaEntrada().AsFloat(), 43001);

    LinhaLegada(f, "ProdutoDe", "SAL-9");
    EXPECT_EQ(Texto("ProdutoPara"), "44001");
    EXPECT_EQ(Texto("DescricaoProdutoPara"), "CAIXA DE PAPELAO");
    EXPECT_EQ(Texto("UnidadeMaterial"), "UN");
    EXPECT_DOUBLE_EQ(Numero("FatorConversao"), 0.3333);
    // DOUBLE_EQ would refuse 0.9999, so the converted quantity must have been rounded to fewer
    // than four decimals.
    EXPECT_DOUBLE_EQ(Numero("QuantidadeConvertida"), 1.0);  // 3 × 0,3333 = 0,9999
    EXPECT_DOUBLE_EQ(Numero("CodigoAlmoxarifado"), 44001);
    // The origin digit comes before the CST: orig 0 and CST 40 give 040.
    EXPECT_EQ(Texto("IcmsDe"), "040");
    EXPECT_EQ(Texto("IcmsPara"), "040");
    EXPECT_EQ(Texto("IpiDe"), "53");
    EXPECT_EQ(Texto("IpiPara"), "049");
    EXPECT_EQ(Texto("CofinsDe"), "06");
    EXPECT_EQ(Texto("CofinsPara"), "73");
    EXPECT_DOUBLE_EQ(Numero("ValorFrete"), 10);
    EXPECT_DOUBLE_EQ(Numero("ProdutoValor"), 1084.56);

    LinhaLegada(f, "ProdutoDe", "QN-01");
    EXPECT_EQ(Texto("ProdutoPara"), "43001");
    EXPECT_EQ(Texto("DescricaoProdutoPara"), "QUINOA EM GRAOS");
    EXPECT_EQ(Texto("ProdutoDescricao"), "QUINOA EM GRÃOS TIPO 1");
    EXPECT_EQ(Texto("CfopPara"), "1102");
    EXPECT_EQ(Texto("IcmsDe"), "000");  // orig 0 + CST 00
    EXPECT_EQ(Texto("IcmsPara"), "000");
    EXPECT_EQ(Texto("IpiDe"), "50");  // looked up as 050
    EXPECT_EQ(Texto("IpiPara"), "000");
    EXPECT_EQ(Texto("CofinsDe"), "01");    // the PIS CST shown
    EXPECT_EQ(Texto("CofinsPara"), "50");  // the COFINS CST 02 mapped
    EXPECT_DOUBLE_EQ(Numero("CodigoAlmoxarifado"), 43001);
    EXPECT_TRUE(Nulo("ValorFrete"));  // no vFrete: null, not 0
    EXPECT_TRUE(Nulo("DescontoItem"));
}

TEST_F(DeParaLegadoTest, ASimplesNacionalItemIsLookedUpByItsCsosn) {
    // The pair swaps the item's CST group for a Simples Nacional group before the form reads the
    // document.
    auto& f = Abre(DocumentoLegado("nfe_v2.00.xml",
                                   {{"<ICMS40><orig>0</orig><CST>40</CST></ICMS40>",
                                     "<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>"}}));
    Categoria(f, "20/03/2012", "43001");
    LinhaLegada(f, "ProdutoDe", "SAL-9");
    // The CSOSN stands alone here, without the origin digit that comes before a CST: 102, not
    // 0102.
    EXPECT_EQ(Texto("IcmsDe"), "102");
    EXPECT_EQ(Texto("IcmsPara"), "040");
}

TEST_F(DeParaLegadoTest, ALineWithoutLinkKeepsItsMaterialEmptyButGetsItsCodes) {
    // The link must go before the note is opened and mapped, since the fill reads it.
    Exec("DELETE FROM VELTA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_MATERIAL_FORNECEDOR = 'SAL-9'");
    auto& f = NfeLegadaMapeada();
    LinhaLegada(f, "ProdutoDe", "SAL-9");
    EXPECT_EQ(Texto("ProdutoPara"), "");
    // Without a link the material code is empty text, but the stockroom code is null.
    EXPECT_TRUE(Nulo("CodigoAlmoxarifado"));
    EXPECT_EQ(Texto("IcmsPara"), "040");
    EXPECT_EQ(Texto("CfopPara"), "1102");
}

TEST_F(DeParaLegadoTest, ABlockedMaterialLeavesItsLinesWithoutMaterial) {
    Exec(
        "UPDATE VELTA_MAT.MATERIAL_FORNECEDOR SET CODIGO_MATERIAL = 44003 "
        "WHERE CODIGO_MATERIAL_FORNECEDOR = 'QN-01'");
    // Expected twice because the refusal is announced twice while the three lines are filled.
    ui->ExpectMessage("Material não existe ou está bloqueado!");
    ui->ExpectMessage("Material não existe ou está bloqueado!");
    auto& f = NfeLegadaMapeada();
    // A refused material does not stop the fill, unlike the refused CFOP in the next test: all
    // three lines are there.
    ASSERT_EQ(f.RxMemoryData.RecordCount(), 3);
    LinhaLegada(f, "ProdutoDe", "QN-01");
    EXPECT_EQ(Texto("ProdutoPara"), "");
    EXPECT_EQ(Texto("DescricaoProdutoPara"), "");
    // The tax codes do not depend on the material and are mapped all the same.
    EXPECT_EQ(Texto("IcmsPara"), "000");
}

TEST_F(DeParaLegadoTest, AMappedCfopOfTheWrongKindStopsTheFill) {
    // 2353 is the CFOP the CT-e lines get further down; on a line of this NF-e the check refuses
    // it.
    Exec(
        "UPDATE VELTA_MAT.DEPARA_NATUREZA_OPERACAO SET CODIGO_NATUREZA_OPERACAO_PARA = '2353' "
        "WHERE CODIGO_NATUREZA_OPERACAO_DE = '5102'");
    ui->ExpectMessage("CFOP inválido.");
    auto& f = NfeLegadaMapeada();
    // The first line, posted with its material before its CFOP came, stays
    // without it; no other line is added.
    ASSERT_EQ(f.RxMemoryData.RecordCount(), 1);
    f.RxMemoryData.First();
    EXPECT_EQ(Texto("ProdutoPara"), "43001");
    EXPECT_EQ(Texto("CfopPara"), "");
    // The category counts as applied: another exit fills nothing.
    Categoria(f, "20/03/2012", "43001");
    EXPECT_EQ(f.RxMemoryData.RecordCount(), 1);
}

TEST_F(DeParaLegadoTest, OnlyTheFirstValidCategoryFills) {
    ui->ExpectMessage("Categoria de entrada não cadastrada");
    auto& f = Abre(DocumentoLegado("nfe_v2.00.xml"));
    // An unknown category adds no lines and does not use up the single fill, so 43001 can still do
    // it afterwards.
    Categoria(f, "20/03/2012", "43999");
    EXPECT_EQ(f.RxMemoryData.RecordCount(), 0);
    Categoria(f, "20/03/2012", "43001");
    ASSERT_EQ(f.RxMemoryData.RecordCount(), 3);
    Categoria(f, "20/03/2012", "43002");
    // The label follows the category typed last, while the sequence stays with the one that filled
    // the grid: the caption is that of 43002, the stored value 43001.
    EXPECT_EQ(f.lblCategoria.Caption(), "DEVOLUCAO DE CLIENTE");
    EXPECT_DOUBLE_EQ(f.SeqCategoriaEntrada().AsFloat(), 43001);
    EXPECT_EQ(f.RxMemoryData.RecordCount(), 3);
}

TEST_F(DeParaLegadoTest, CTeComponentsAreLinesMatchedWithTheCategorysParameters) {
    // The parameter's description is in lower case and the component's is FRETE PESO, so the match
    // must ignore case.
    Exec(
        "INSERT INTO VELTA_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, "
        "SEQUENCIAL_CATEGORIA_ENTRADA, MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, UNIDADE_MEDIDA, "
        "CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI, CST_PIS_COFINS, ALIQUOTA_PIS, "
        "ALIQUOTA_COFINS) VALUES (46001, 43001, 'frete peso', 43002, 'UN', '040', 12, '049', 0, "
        "'50', 1.65, 7.6)");
    auto& f = Abre(DocumentoLegado("cte_v1.04.xml"), true);
    Categoria(f, "25/01/2012", "43001");
    ASSERT_EQ(f.RxMemoryData.RecordCount(), 2);
    LinhaLegada(f, "ProdutoDescricao", "FRETE PESO");
    EXPECT_EQ(Texto("ProdutoPara"), "43002");
    // A freight component has no quantity of its own; its line counts as 1 and carries the
    // component's value, here 900.01.
    EXPECT_DOUBLE_EQ(Numero("ProdutoQtde"), 1);
    EXPECT_DOUBLE_EQ(Numero("ProdutoValor"), 900.01);
    EXPECT_EQ(Texto("CfopPara"), "2353");
    EXPECT_EQ(Texto("IcmsDe"), "00");
    EXPECT_EQ(Texto("IcmsPara"), "000");  // the DE-PARA over the parameter's
    EXPECT_EQ(Texto("IpiPara"), "049");
    EXPECT_EQ(Texto("CofinsPara"), "50");
    EXPECT_DOUBLE_EQ(Numero("AliquotaCofins"), 7.6);
    LinhaLegada(f, "ProdutoDescricao", "PEDAGIO");
    // No parameter row describes PEDAGIO, so its line has no material and no PIS rate, yet its IPI
    // code still goes through the DE-PARA (053 to 049).
    EXPECT_EQ(Texto("ProdutoPara"), "");
    EXPECT_EQ(Texto("IpiDe"), "053");
    EXPECT_EQ(Texto("IpiPara"), "049");
    EXPECT_EQ(Texto("CofinsDe"), "");
    EXPECT_DOUBLE_EQ(Numero("AliquotaPis"), 0);
    EXPECT_DOUBLE_EQ(Numero("ValorIcms"), 120);
}

TEST_F(DeParaLegadoTest, ACTeWithoutComponentsIsOneFreightLine) {
    // Both components are cut out of the document, which leaves only its totals to build a line
    // from.
    auto& f = Abre(DocumentoLegado("cte_v1.04.xml",
                                   {{"<Comp><xNome>FRETE PESO</xNome><vComp>900.01</vComp></Comp>"
                                     "<Comp><xNome>PEDAGIO</xNome><vComp>100.00</vComp></Comp>",
                                     ""}}),
                   true);
    Categoria(f, "25/01/2012", "43001");
    ASSERT_EQ(f.RxMemoryData.RecordCount(), 1);
    f.RxMemoryData.First();
    EXPECT_EQ(Texto("ProdutoDescricao"), "FRETE");
    EXPECT_DOUBLE_EQ(Numero("ProdutoQtde"), 1);
    // Equal to the two removed components, 900.01 + 100.00, though the value must now come from
    // elsewhere in the document.
    EXPECT_DOUBLE_EQ(Numero("ProdutoValor"), 1000.01);
}

}  // namespace
