// Items posted on the header: a priced item is stored at once, the invoice
// takes the items' substitution tax, freight and mono-phase sums with its
// total, and its generated tax lines are made again (typed lines stay);
// ticking the selection column posts nothing further. The database rule
// that generates the tax lines, tax by tax.

#include <gtest/gtest.h>

#include <string>

#include "InboundFixture.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::test;

namespace {

class HeaderItemsTest : public InboundTest {
protected:
    // The invoice's tax lines as "tax/kind/CFOP/base/rate/value/origin;".
    std::string LinhasImposto(int nota) {
        return Scalar(
                   "SELECT GROUP_CONCAT(L, ';') FROM (SELECT CODIGO_TIPO_IMPOSTO || '/' ||"
                   " CODIGO_TIPO_TRIBUTACAO || '/' || CODIGO_NATUREZA_OPERACAO || '/' ||"
                   " BASE_CALCULO || '/' || ALIQUOTA || '/' || IMPOSTO_CREDITADO || '/' ||"
                   " ORIGEM L FROM VELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                   std::to_string(nota) +
                   " ORDER BY CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, ORIGEM,"
                   " CODIGO_NATUREZA_OPERACAO, BASE_CALCULO DESC)")
            .AsString();
    }
};

TEST_F(HeaderItemsTest, APostedItemRefreshesTheInvoiceSumsAndItsTaxLines) {
    Exec(
        "INSERT INTO VELTA_MAT.TRIBUTACAO_ENTRADA (ID_TRIBUTACAO_ENTRADA,"
        " SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO,"
        " CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA,"
        " IMPOSTO_CREDITADO, ORIGEM) VALUES (42001, 42001, 12001, 1, 2, 2102, 10, 0, 0, 'M'),"
        " (42002, 42002, 12001, 1, 1, 2102, 999, 18, 179.82, 'A')");
    AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
            auto& item = dynamic_cast<TF_Nota_Entrada_Detalhe_Item_Novo&>(f);
            Fill(item.DBEdit1, "12002");
            Focus(item.DBEdit13);
            Fill(item.DBEdit13, "100");
            Fill(item.DBEdit3, "5");
            Focus(item.DBEdit14);
            item.PageControl4.SetActivePage(&item.TSICMSST);
            Fill(item.DbEdtBaseCalculoSAproveitamentoICMSST, "600");
            Fill(item.DbEdtAliquotaSAproveitamentoICMSST, "18");
            Fill(item.DbEdtValorSAproveitamentoICMSST, "108");
            Focus(item.DbEdtBaseCalculoSAproveitamentoICMSST);
            item.MainTable->FieldByName("VALOR_FRETE").SetAsFloat(12.30);
            Click(item.B_Grava);
        });
        Click(d.b_add_item);
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("SUBSTITUICAO_ICMS").AsFloat(), 108);
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("FRETE").AsFloat(), 12.30);
    });
    EXPECT_EQ(Scalar("SELECT SUBSTITUICAO_ICMS || '/' || FRETE || '/' || VALOR_TOTAL FROM"
                     " VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 12001")
                  .AsString(),
              "108/12,3/" + Scalar("SELECT TO_CHAR(NVL(TOTAL_PRODUTOS, 0) + 120.3) FROM"
                                   " VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA ="
                                   " 12001")
                                .AsString());
    EXPECT_EQ(LinhasImposto(12001), "1/2/2102/10/0/0/M;1/3/2102/608/0/0/A;2/3/2102/608/0/0/A");
}

TEST_F(HeaderItemsTest, TickingTheSelectionPostsNothingElse) {
    Exec(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE, VALOR_UNITARIO_ITEM,"
        " VALOR_MERCADORIA, VALOR_TOTAL, VALOR_ICMS_ST) VALUES"
        " (42001, 12001, 11001, 11001, 10, 10, 100, 100, 5)");
    AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_EQ(d.Q_Item_Entrada.RecordCount(), 1);
        d.Q_Item_Entrada.Edit();
        d.Q_Item_Entrada.FieldByName("SELECIONADO").SetAsFloat(1);
        d.Q_Item_Entrada.Post();
        EXPECT_EQ(d.MainTable->FieldByName("SUBSTITUICAO_ICMS").AsFloat(), 0);
    });
    EXPECT_EQ(LinhasImposto(12001), "");
}

TEST_F(HeaderItemsTest, TheGeneratedTaxLinesFollowTheCredits) {
    // Credited ICMS at two rates, an uncredited item, credited IPI and PIS.
    Exec(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_NATUREZA_OPERACAO, VALOR_TOTAL,"
        " CREDITA_ICMS, BASE_CALCULO_ICMS, ICMS, VALOR_ICMS_NFE, CREDITA_IPI, BASE_CALCULO_IPI,"
        " IPI, VALOR_IPI_NFE, CREDITA_PIS, BASE_CALCULO_PIS, ALIQUOTA_PERCENTUAL_PIS,"
        " VALOR_PIS_NFE) VALUES"
        " (42011, 42003, 11001, 11001, 1102, 100, 1, 100, 12, 12, 1, 100, 5, 5, 1, 100, 1.65,"
        " 1.65),"
        " (42012, 42003, 11001, 11001, 1102, 200, 1, 200, 12, 24, 0, 0, 0, 0, 0, 0, 0, 0),"
        " (42013, 42003, 11001, 11001, 1102, 50, 1, 50, 18, 9.004, 0, 0, 0, 0, 0, 0, 0, 0),"
        " (42014, 42003, 11001, 11001, 1556, 30, 0, 30, 18, 5.4, 0, 0, 0, 0, 0, 0, 0, 0)");
    Exec("BEGIN VELTA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(42003); END;");
    EXPECT_EQ(LinhasImposto(42003),
              "1/1/1102/300/12/36/A;1/1/1102/50/18/9/A;1/3/1556/30/0/0/A;"
              "2/1/1102/100/5/5/A;2/3/1102/250/0/0/A;2/3/1556/30/0/0/A;"
              "3/1/1102/100/1,65/1,65/A");
    // Run again: the same lines, not twice.
    Exec("BEGIN VELTA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(42003); END;");
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA_MAT.TRIBUTACAO_ENTRADA WHERE"
                     " SEQUENCIAL_NOTA_ENTRADA = 42003")
                  .AsFloat(),
              7);
}

}  // namespace
