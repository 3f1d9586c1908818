// Leaving "Categoria de Entrada" fills the grid once: one line per det of the
// NF-e from the supplier-item link and the category's DE-PARA tables (IPI
// codes padded to three digits, net value with discount, expenses and IPI,
// PIS/COFINS default rates), one "FRETE" line for a CT-e; under automatic
// entry taxation from the entry rules, whose ids the rule viewer shows.

#include <gtest/gtest.h>

#include "ImportacaoFixture.h"
#include "inbound/rules/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::test;

namespace {

// The sample with its first item at vProd 100, vDesc 10, vOutro 2 and a
// taxed IPI of CST 50 worth 5, re-signed.
std::string NfeItemAjustado(const AssinadorTeste& assinador) {
    // The starting document is addressed to the test company. The figures are chosen so that net
    // value, bases and rates each give a different number in the tests.
    std::string xml = NfeAlimentosPara(kCnpjEmpresaTeste);
    // Replaces the first occurrence only, which is how the changes stay within the first item. A
    // text that is not found is recorded by EXPECT_NE, and replace then throws std::out_of_range
    // on npos, so a changed sample cannot slip through.
    const auto troca = [&](const std::string& de, const std::string& para) {
        const std::size_t p = xml.find(de);
        EXPECT_NE(p, std::string::npos) << de;
        xml.replace(p, de.size(), para);
    };
    troca("<vProd>42.93</vProd>", "<vProd>100.00</vProd>");
    // The freight tag serves as the anchor and stays as it was; discount and expenses are added
    // right after it.
    troca("<vFrete>7.67</vFrete>",
          "<vFrete>7.67</vFrete><vDesc>10.00</vDesc><vOutro>2.00</vOutro>");
    // The searched text includes the sample's line breaks and indentation, so reformatting the
    // sample file breaks this match.
    troca("<IPINT>\n              <CST>53</CST>\n            </IPINT>",
          "<IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>5.0000</pIPI><vIPI>5.00</vIPI></IPITrib>");
    // Signing comes last, because the signature covers the content of infNFe and any later change
    // would invalidate it.
    return assinador.Assina(xml, "infNFe");
}

// Gives every test the supplier link and the DE-PARA rows of category 43001, from which the fill
// takes the own codes. Tests that need other conditions change these rows before they load a
// document, as the lookups happen when the category field is left.
class PreenchimentoTest : public ImportacaoXmlTest {
protected:
    // In the DEPARA rows the second value is the category, followed by the document's code and the
    // own one. The IPI row is keyed '050', while the document writes 50. For PIS/COFINS situation
    // 50 the non-cumulative rates (1.65 and 7.6) differ from the cumulative ones (0.65 and 3), so
    // a test sees which pair was taken.
    PreenchimentoTest() {
        for (
            const char* sql : {
                "INSERT INTO VELTA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, "
                "CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) VALUES "
                "(43001, 43001, 43001, '1208')",
                "INSERT INTO VELTA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (43001, 43001, '6101', "
                "'1101')",
                "INSERT INTO VELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA VALUES (43001, 43001, '000', "
                "'090')",
                "INSERT INTO VELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI VALUES (43001, 43001, '050', "
                "'002')",
                "INSERT INTO VELTA_MAT.DEPARA_ST_PIS_COFINS VALUES (43001, 43001, '01', '50')",
                "INSERT INTO VELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, "
                "OPERACAO, ALIQ_PIS_NAO_CUMULATIVO, ALIQ_COFINS_NAO_CUMULATIVO, "
                "ALIQ_PIS_CUMULATIVO, ALIQ_COFINS_CUMULATIVO) VALUES ('50', 'E', 1.65, 7.6, "
                "0.65, 3)",
            })
            Exec(sql);
    }
    // The grid line of the item.
    db::MemTable& Linha(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f, int item) {
        // The result is the form's own table with its cursor moved, not a copy of the line. A
        // second call therefore also moves any reference kept from the first; read one line
        // completely before asking for the next.
        EXPECT_TRUE(f.RxMemoryData.Locate("id_item", rtl::Variant(item))) << item;
        return f.RxMemoryData;
    }
};

TEST_F(PreenchimentoTest, TheCategoryFillsOneMappedLinePerItem) {
    const AssinadorTeste& assinador = Assinador();
    auto& f = Carrega(NfeItemAjustado(assinador), "NFE");
    // The hint is shown until a category has filled the grid, so its visibility tells whether the
    // fill took place.
    EXPECT_TRUE(f.lbPreenchimento.Visible());
    Categoria(f, "10/08/2018", "43001");
    EXPECT_FALSE(f.lbPreenchimento.Visible());
    EXPECT_EQ(f.lblCategoria.Caption(), "COMPRA DE INSUMOS");
    EXPECT_EQ(f.RxMemoryData.RecordCount(), 6);
    // old_Categoria keeps the category that filled the grid and is what later blocks a second
    // fill.
    EXPECT_EQ(f.old_Categoria, 43001);
    EXPECT_EQ(f.V_Categoria_CreditaICMS, 1);
    // This fixture sets no start date for automatic entry taxation, so the DE-PARA tables are used
    // and the rule viewer stays hidden.
    EXPECT_FALSE(f.vImpostoEntradaAutomatico);
    EXPECT_FALSE(f.btnVisualizaRegrasImpostos.Visible());

    db::MemTable& l = Linha(f, 1);
    EXPECT_EQ(l.FieldByName("ProdutoDe").AsString(), "1208");
    EXPECT_EQ(l.FieldByName("ProdutoPara").AsString(), "43001");
    EXPECT_EQ(l.FieldByName("DescricaoProdutoPara").AsString(), "QUINOA EM GRAOS");
    EXPECT_EQ(l.FieldByName("CfopDe").AsString(), "6101");
    EXPECT_EQ(l.FieldByName("CfopPara").AsString(), "1101");
    EXPECT_EQ(l.FieldByName("IcmsDe").AsString(), "000");
    EXPECT_EQ(l.FieldByName("IcmsPara").AsString(), "090");
    // IpiDe keeps the two digits of the document; the padding to 050 serves only to find the
    // mapping, which gives 002.
    EXPECT_EQ(l.FieldByName("IpiDe").AsString(), "50");
    EXPECT_EQ(l.FieldByName("IpiPara").AsString(), "002");
    EXPECT_EQ(l.FieldByName("CofinsDe").AsString(), "01");
    EXPECT_EQ(l.FieldByName("CofinsPara").AsString(), "50");
    EXPECT_DOUBLE_EQ(l.FieldByName("ProdutoValor").AsFloat(), 100);
    // 100 - 10 discount + 2 expenses + 5 IPI = 97. The freight of 7.67 is not part of it.
    EXPECT_DOUBLE_EQ(l.FieldByName("ProdutoValorLiquido").AsFloat(), 97);
    EXPECT_DOUBLE_EQ(l.FieldByName("ValorIPI").AsFloat(), 5);
    EXPECT_DOUBLE_EQ(l.FieldByName("AliquotaIcms").AsFloat(), 12);
    // Taken from the document, not recalculated: 12% of the changed 100.00 would be 12.00.
    EXPECT_DOUBLE_EQ(l.FieldByName("ValorIcms").AsFloat(), 6.07);
    // The category's default PIS/COFINS rates replace the document's; the
    // value follows the document's base, which then takes the IPI.
    EXPECT_DOUBLE_EQ(l.FieldByName("AliquotaPis").AsFloat(), 1.65);
    // The sample's base of 42.93 stayed in the PIS group when vProd was changed: 42.93 x 1.65% =
    // 0.71. Only afterwards is the IPI added to the base, 42.93 + 5 = 47.93. In the other order
    // the value would be 0.79.
    EXPECT_DOUBLE_EQ(l.FieldByName("ValorPIS").AsFloat(), 0.71);
    EXPECT_DOUBLE_EQ(l.FieldByName("BaseCalculoPIS").AsFloat(), 47.93);
    EXPECT_DOUBLE_EQ(l.FieldByName("AliquotaCofins").AsFloat(), 7.6);
    // Same base before the IPI: 42.93 x 7.6% = 3.26.
    EXPECT_DOUBLE_EQ(l.FieldByName("ValorCofins").AsFloat(), 3.26);
    EXPECT_TRUE(f.permiteAlterarAliqPISCOFINS);

    db::MemTable& sem = Linha(f, 2);
    EXPECT_EQ(sem.FieldByName("ProdutoDe").AsString(), "1210");
    EXPECT_EQ(sem.FieldByName("ProdutoPara").AsString(), "");
    EXPECT_EQ(sem.FieldByName("IpiDe").AsString(), "53");
    EXPECT_EQ(sem.FieldByName("IpiPara").AsString(), "");
    // This item has no discount, expenses or taxed IPI, so nothing separates net from gross.
    EXPECT_DOUBLE_EQ(sem.FieldByName("ProdutoValorLiquido").AsFloat(),
                     sem.FieldByName("ProdutoValor").AsFloat());

    // A second category re-reads its flags but fills nothing more.
    f.edt_CategoriaEntrada.SetText("43002");
    // Setting the text does not leave the field, so the exit handler is called by hand. The flags
    // then follow category 43002, while old_Categoria still names 43001, the one that filled the
    // lines.
    f.edt_CategoriaEntradaExit(&f.edt_CategoriaEntrada);
    EXPECT_EQ(f.RxMemoryData.RecordCount(), 6);
    EXPECT_EQ(f.old_Categoria, 43001);
    EXPECT_FALSE(f.permiteAlterarAliqPISCOFINS);
    EXPECT_TRUE(f.Coluna("QuantidadeCompra")->Editing());
}

// The link is searched by the code as written and by its digits. AB-123 finds the stored 123,
// 00123 matches itself with its leading zeros, and ABC has no digits and must not find anything.
TEST_F(PreenchimentoTest, ASupplierCodeIsFoundAgainByItsDigits) {
    struct Caso {
        const char* guardado;
        const char* documento;
        bool encontrado;
    };
    for (const Caso c :
         {Caso{"123", "AB-123", true}, Caso{"00123", "00123", true}, Caso{"123", "ABC", false}}) {
        SCOPED_TRACE(c.documento);
        // The stored code is changed before the document is loaded, and every case loads a new
        // form, because a filled grid would not be filled again.
        Exec(
            std::string("UPDATE VELTA_MAT.MATERIAL_FORNECEDOR SET CODIGO_MATERIAL_FORNECEDOR = '") +
            c.guardado + "' WHERE SEQUENCIAL_MATERIAL_FORNECEDOR = 43001");
        std::string xml = NfeAlimentosPara(kCnpjEmpresaTeste);
        xml.replace(xml.find("<cProd>1208</cProd>"), 19,
                    std::string("<cProd>") + c.documento + "</cProd>");
        auto& f = Carrega(Assinador().Assina(xml, "infNFe"), "NFE");
        Categoria(f, "10/08/2018", "43001");
        EXPECT_EQ(Linha(f, 1).FieldByName("ProdutoPara").AsString(), c.encontrado ? "43001" : "");
    }
}

// With no IPI situation in the document there is nothing to map, so the situation comes from an
// earlier entry of the same goods.
TEST_F(PreenchimentoTest, WithoutAnIpiGroupTheLatestEntryGivesTheIpiSituation) {
    // Dates are day numbers. The latest, 43300, belongs to the middle entry 43011, so picking by
    // highest id or by insertion order would give 052 instead of the expected 003.
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
        "CODIGO_FORNECEDOR, DATA_ENTRADA) VALUES (43010, 1, 43001, 43000), "
        "(43011, 1, 43001, 43300), (43012, 1, 43001, 43100)");
    Exec(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_MATERIAL, CODIGO_NATUREZA_OPERACAO, SITUACAO_TRIBUTARIA_IPI) VALUES "
        "(43010, 43010, 43001, 1101, '049'), (43011, 43011, 43001, 1101, '003'), "
        "(43012, 43012, 43001, 1101, '052')");
    std::string xml = NfeAlimentosPara(kCnpjEmpresaTeste);
    const std::string ipi =
        "<IPI>\n            <cEnq>999</cEnq>\n            <IPINT>\n"
        "              <CST>53</CST>\n            </IPINT>\n          </IPI>";
    // Removes the whole group from the first item only. If the sample's layout changes, find
    // returns npos and erase throws, so the test cannot run on an unchanged document.
    xml.erase(xml.find(ipi), ipi.size());
    const AssinadorTeste& assinador = Assinador();
    auto& f = Carrega(assinador.Assina(xml, "infNFe"), "NFE");
    Categoria(f, "10/08/2018", "43001");
    db::MemTable& l = Linha(f, 1);
    EXPECT_EQ(l.FieldByName("IpiDe").AsString(), "");
    EXPECT_EQ(l.FieldByName("IpiPara").AsString(), "003");
}

// A CT-e has no items, so the own codes of its line come from the category's parameter row, and a
// DE-PARA mapping replaces them where one exists.
TEST_F(PreenchimentoTest, ACteGivesOneFreightLineFromTheCategorysParameters) {
    Exec(
        "INSERT INTO VELTA_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, "
        "SEQUENCIAL_CATEGORIA_ENTRADA, MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, UNIDADE_MEDIDA, "
        "CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI, CST_PIS_COFINS, ALIQUOTA_PIS, "
        "ALIQUOTA_COFINS) VALUES (43001, 43001, 'Frete', 43002, 'SV', '041', 0, '049', 0, "
        "'70', 0, 0)");
    // Added because the fixture maps only operation 6101, while this CT-e carries 6353.
    Exec("INSERT INTO VELTA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (43002, 43001, '6353', '1353')");
    const AssinadorTeste& assinador = Assinador();
    std::string cte = AmostraCteRecebida("43120178408960000182570010000000041000000047-cte.xml");
    // Everything before the CTe element is dropped, so that it can be wrapped in a new cteProc
    // element and signed again.
    cte.erase(0, cte.find("<CTe"));
    auto& f = Carrega(assinador.Assina("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" "
                                       "versao=\"3.00\">" +
                                           cte + "</cteProc>",
                                       "infCte"),
                      "CTE");
    Categoria(f, "10/01/2012", "43001");
    // An assertion, as the checks below read the first row.
    ASSERT_EQ(f.RxMemoryData.RecordCount(), 1);
    db::MemTable& l = f.RxMemoryData;
    l.First();
    // FRETE is the line's fixed description. The mixed-case Frete next to it is the parameter's
    // text, so the two show which source each field has.
    EXPECT_EQ(l.FieldByName("ProdutoDescricao").AsString(), "FRETE");
    EXPECT_EQ(l.FieldByName("DescricaoProdutoPara").AsString(), "Frete");
    EXPECT_EQ(l.FieldByName("ProdutoPara").AsString(), "43002");
    // The freight counts as one unit, so the full 2300 is the line's value.
    EXPECT_DOUBLE_EQ(l.FieldByName("ProdutoQtde").AsFloat(), 1);
    EXPECT_DOUBLE_EQ(l.FieldByName("ProdutoValorLiquido").AsFloat(), 2300);
    // The document's unit stays empty even though the parameter row names SV.
    EXPECT_EQ(l.FieldByName("UnidadeMedida").AsString(), "");
    EXPECT_EQ(l.FieldByName("CfopDe").AsString(), "6353");
    EXPECT_EQ(l.FieldByName("CfopPara").AsString(), "1353");
    // The document's 00 is not the fixture's mapping key 000, so that row does not apply to this
    // line.
    EXPECT_EQ(l.FieldByName("IcmsDe").AsString(), "00");
    // No ICMS mapping: the parameter's CST stays.
    EXPECT_EQ(l.FieldByName("IcmsPara").AsString(), "041");
    EXPECT_EQ(l.FieldByName("IpiPara").AsString(), "049");
    EXPECT_EQ(l.FieldByName("CofinsPara").AsString(), "70");
}

// The refusal is raised before anything is recorded: the grid is empty and old_Categoria is still
// 0, so a valid category can fill the document afterwards.
TEST_F(PreenchimentoTest, AnUnknownCategoryIsRefusedAndFillsNothing) {
    const AssinadorTeste& assinador = Assinador();
    auto& f = Carrega(assinador.Assina(NfeAlimentosPara(kCnpjEmpresaTeste), "infNFe"), "NFE");
    try {
        Categoria(f, "10/08/2018", "43999");
        // Reached only when the category is accepted; without it the test would pass if no
        // exception came.
        ADD_FAILURE() << "aceita";
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.what(), "Categoria de entrada não cadastrada");
    }
    EXPECT_EQ(f.RxMemoryData.RecordCount(), 0);
    EXPECT_EQ(f.old_Categoria, 0);
    // Category 0 or empty: nothing checked, the hint stays.
    Categoria(f, "10/08/2018", "");
    EXPECT_TRUE(f.lbPreenchimento.Visible());
    EXPECT_EQ(f.RxMemoryData.RecordCount(), 0);
}

// Adds automatic taxation on top of the DE-PARA rows, which the base constructor has already
// inserted. Both sources therefore exist and the start date decides between them. ICMS and
// PIS/COFINS have a rule here, IPI has none, so a test that needs a complete set must add it.
class TributacaoAutomaticaTest : public PreenchimentoTest {
protected:
    TributacaoAutomaticaTest() {
        // From 01/08/2018 (TDateTime 43313).
        Exec("UPDATE VELTA.CONFIG_VELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = 43313");
        // The rule differs from the mappings on purpose: operation 1102 and situation 020 against
        // 1101 and 090, so a result shows which source was used.
        Exec(
            "INSERT INTO VELTA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, "
            "SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO, CODIGO_NATUREZA_OPERACAO, "
            "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ALIQUOTA_REDUCAO) VALUES (43071, 43001, "
            "'SP', 'SP', 1102, '020', 12, 33.33)");
        Exec(
            "INSERT INTO VELTA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, "
            "SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, "
            "ALIQUOTA_COFINS) VALUES (43073, 43001, '50', 1.65, 7.6)");
    }
};

// Completes the rules with one for IPI, then checks the same item as the mapping test, with
// different results.
TEST_F(TributacaoAutomaticaTest, TheEntryRulesReplaceTheMappingFromTheStartDate) {
    Exec(
        "INSERT INTO VELTA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, "
        "SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) VALUES "
        "(43072, 43001, '049', 0)");
    const AssinadorTeste& assinador = Assinador();
    auto& f = Carrega(NfeItemAjustado(assinador), "NFE");
    // The start day itself is covered.
    Categoria(f, "01/08/2018", "43001");
    EXPECT_TRUE(f.vImpostoEntradaAutomatico);
    EXPECT_TRUE(f.btnVisualizaRegrasImpostos.Visible());
    db::MemTable& l = Linha(f, 1);
    // The operation comes from the ICMS rule as well; the mapping would give 1101.
    EXPECT_EQ(l.FieldByName("CfopPara").AsString(), "1102");
    EXPECT_EQ(l.FieldByName("IcmsPara").AsString(), "020");
    EXPECT_DOUBLE_EQ(l.FieldByName("ReducaoIcms").AsFloat(), 33.33);
    EXPECT_EQ(l.FieldByName("IpiPara").AsString(), "049");
    // Rule and mapping both give 50, so this check does not tell the two sources apart.
    EXPECT_EQ(l.FieldByName("CofinsPara").AsString(), "50");
    // The document's bases and values stay out of a line filled by rules.
    EXPECT_TRUE(l.FieldByName("ValorIcms").IsNull());
    // 100 - 10 discount + 2 expenses = 92. The document's IPI of 5 is left out here, whereas the
    // mapped line includes it and reaches 97.
    EXPECT_DOUBLE_EQ(l.FieldByName("ProdutoValorLiquido").AsFloat(), 92);
    // The viewer is modal, so its checks run inside the callback, registered before the click.
    // Closing the form there is what lets the click return. The three ids are those of the rules
    // seeded for ICMS, IPI and PIS/COFINS.
    ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_RegrasImposto", [](ui::Form& v) {
        auto& regras = dynamic_cast<TF_Nota_Entrada_Detalhe_Item_RegrasImposto&>(v);
        EXPECT_EQ(regras.vID_ParametroICMS, 43071);
        EXPECT_EQ(regras.vID_ParametroIPI, 43072);
        EXPECT_EQ(regras.vID_ParametroPISCOFINS, 43073);
        v.Close();
    });
    f.btnVisualizaRegrasImpostosClick(&f.btnVisualizaRegrasImpostos);
}

// No IPI rule is inserted, so the fill fails after the category was accepted. Unlike an unknown
// category, this leaves old_Categoria set, and the document counts as already filled.
TEST_F(TributacaoAutomaticaTest, AMissingRuleStopsTheFillWithItsText) {
    const AssinadorTeste& assinador = Assinador();
    auto& f = Carrega(NfeItemAjustado(assinador), "NFE");
    try {
        Categoria(f, "10/08/2018", "43001");
        ADD_FAILURE() << "preenchida";
    } catch (const rtl::Exception& e) {
        const std::string texto = e.what();
        // rfind with start 0 compares only the beginning, so whatever follows the fiscal
        // classification is left unchecked. The message pairs the own material code 43001 with a
        // description other than the material's name, QUINOA EM GRAOS.
        EXPECT_EQ(texto.rfind("Ocorreu um erro ao buscar as Regras de Impostos de IPI: \r"
                              "Não foi encontrado uma Regra de impostos de IPI para entrada "
                              "desse produto: \r Produto: 43001 - QUINOA 100G (2X50G)\r "
                              "Categoria: 43001 - COMPRA DE INSUMOS\r Fornecedor: 43001 - "
                              "Alimentos Ltda.\r Data Entrada: 10/08/2018\r"
                              "Classificação Fiscal: 43001",
                              0),
                  0u)
            << texto;
    }
    // The guard holds: leaving the field again fills nothing more.
    EXPECT_EQ(f.old_Categoria, 43001);
}

// 31/07/2018 is day 43312, one below the configured start 43313, so this and the test on
// 01/08/2018 fix both sides of the limit.
TEST_F(TributacaoAutomaticaTest, AnEntryDateBeforeTheStartKeepsTheMapping) {
    const AssinadorTeste& assinador = Assinador();
    auto& f = Carrega(NfeItemAjustado(assinador), "NFE");
    Categoria(f, "31/07/2018", "43001");
    EXPECT_FALSE(f.vImpostoEntradaAutomatico);
    EXPECT_EQ(Linha(f, 1).FieldByName("IcmsPara").AsString(), "090");
    // A later date switches it on, without refilling.
    f.edt_Data.SetDate(rtl::StrToDate("02/08/2018"));
    // Changing the date alone re-evaluates the flag, without leaving the category field. The line
    // keeps 090 from the mapping, so flag and contents can belong to different sources from here
    // on.
    EXPECT_TRUE(f.vImpostoEntradaAutomatico);
    EXPECT_EQ(Linha(f, 1).FieldByName("IcmsPara").AsString(), "090");
}

}  // namespace
