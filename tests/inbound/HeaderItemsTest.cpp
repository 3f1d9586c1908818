// Items posted on the header: a priced item is stored at once, the invoice
// takes the items' substitution tax, freight and mono-phase sums with its
// total, and its generated tax lines are made again (typed lines stay);
// ticking the selection column posts nothing further. The database rule
// that generates the tax lines, tax by tax.

#include <gtest/gtest.h>

#include <string>

#include "InboundFixture.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::test;

namespace {

// Drives the invoice header form against the database and checks what posting, ticking, deleting
// and apportioning items leave in both. Rows are prepared by SQL, AbreNota opens an invoice and
// hands the form to a callback, and the callback works the controls or the item dataset. Messages
// and modal dialogs are announced through ui before the action that raises them, because they
// appear inside that action. Stored results are read back with Scalar, mostly once AbreNota has
// returned. This class is also the base of the later fixtures, which add their own rows in their
// constructors.
class HeaderItemsTest : public InboundTest {
protected:
    // The invoice's tax lines as "tax/kind/CFOP/base/rate/value/origin;".
    std::string LinhasImposto(int nota) {
        // The inner query makes one text per tax line in a fixed order and GROUP_CONCAT joins
        // them, so a test can compare the whole set with one string. Within a tax and kind the
        // order is origin, CFOP, then the larger base first. An invoice with no lines gives an
        // empty string.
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
    // One typed line (origin M) and one generated line (origin A) with a base of 999 that no item
    // supports: the first must survive the post and the second must disappear.
    Exec(
        "INSERT INTO VELTA_MAT.TRIBUTACAO_ENTRADA ("
        "SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO,"
        " CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA,"
        " IMPOSTO_CREDITADO, ORIGEM) VALUES (42001, 12001, 1, 2, 2102, 10, 0, 0, 'M'),"
        " (42002, 12001, 1, 1, 2102, 999, 18, 179.82, 'A')");
    AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The handler is registered before the click on b_add_item, since the dialog opens and is
        // worked inside that click.
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
            auto& item = dynamic_cast<TF_Nota_Entrada_Detalhe_Item_Novo&>(f);
            Fill(item.DBEdit1, "12002");
            // Leaving the material field lets its exit handling run before the amounts are typed.
            Focus(item.DBEdit13);
            Fill(item.DBEdit13, "100");
            Fill(item.DBEdit3, "5");
            Focus(item.DBEdit14);
            // The ST fields sit on this page, so it is made active before they are filled.
            item.PageControl4.SetActivePage(&item.TSICMSST);
            Fill(item.DbEdtBaseCalculoSAproveitamentoICMSST, "600");
            Fill(item.DbEdtAliquotaSAproveitamentoICMSST, "18");
            Fill(item.DbEdtValorSAproveitamentoICMSST, "108");
            Focus(item.DbEdtBaseCalculoSAproveitamentoICMSST);
            // The freight is written straight to the dataset instead of through a control; it has
            // to happen before the save button posts the item.
            item.MainTable->FieldByName("VALOR_FRETE").SetAsFloat(12.30);
            Click(item.B_Grava);
        });
        Click(d.b_add_item);
        // Read while the form is still open: the header's own dataset must already show the sums,
        // without reopening the invoice.
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("SUBSTITUICAO_ICMS").AsFloat(), 108);
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("FRETE").AsFloat(), 12.30);
    });
    // The total is the products total plus 120.30, that is 108 of ST and 12.30 of freight. The
    // products total is read from the same row, so only the amount added on top of it is fixed
    // here. Joining with || writes decimals with a comma, hence 12,3.
    EXPECT_EQ(Scalar("SELECT SUBSTITUICAO_ICMS || '/' || FRETE || '/' || VALOR_TOTAL FROM"
                     " VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 12001")
                  .AsString(),
              "108/12,3/" + Scalar("SELECT TO_CHAR(NVL(TOTAL_PRODUTOS, 0) + 120.3) FROM"
                                   " VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA ="
                                   " 12001")
                                .AsString());
    // The typed line of base 10 is still there and the 999 line is gone. The new item credits
    // neither tax 1 nor tax 2, so each gets a kind 3 line without rate or value. Its base of 608
    // is 100 times 5 plus the 108 of ST; the freight of 12.30 is not in it.
    EXPECT_EQ(LinhasImposto(12001), "1/2/2102/10/0/0/M;1/3/2102/608/0/0/A;2/3/2102/608/0/0/A");
}

TEST_F(HeaderItemsTest, TickingTheSelectionPostsNothingElse) {
    // The item carries 5 of ST but is inserted by SQL, so the header has not summed it. Had the
    // tick refreshed the invoice, SUBSTITUICAO_ICMS would become 5 and tax lines would appear.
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
    // The package is called directly, with no form open, so this checks the database rule alone.
    Exec("BEGIN VELTA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(42003); END;");
    // Credited items are grouped by tax, CFOP and rate: ICMS at 12% joins 100 and 200 into base
    // 300 and value 36, while the 18% item stays apart and its 9.004 is rounded to 9. Uncredited
    // items go to kind 3 with their total as base and no rate or value: for IPI, 200 and 50 make
    // 250 although their IPI bases are 0. PIS (tax 3) gets only its credited line.
    EXPECT_EQ(LinhasImposto(42003),
              "1/1/1102/300/12/36/A;1/1/1102/50/18/9/A;1/3/1556/30/0/0/A;"
              "2/1/1102/100/5/5/A;2/3/1102/250/0/0/A;2/3/1556/30/0/0/A;"
              "3/1/1102/100/1,65/1,65/A");
    // Run again: the same lines, not twice.
    Exec("BEGIN VELTA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(42003); END;");
    // The second run has to replace the generated lines; adding to them would give 14.
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA_MAT.TRIBUTACAO_ENTRADA WHERE"
                     " SEQUENCIAL_NOTA_ENTRADA = 42003")
                  .AsFloat(),
              7);
}

}  // namespace

namespace {

class DeleteItemsTest : public HeaderItemsTest {
protected:
    // Two items on invoice 42003, each with one addition row under the same key, so a deletion can
    // be checked on the items and on their dependent rows.
    DeleteItemsTest() {
        Exec(
            "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
            " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE, VALOR_UNITARIO_ITEM,"
            " VALOR_MERCADORIA, VALOR_TOTAL) VALUES (42021, 42003, 11001, 11001, 1, 10, 10, 10),"
            " (42022, 42003, 11002, 11001, 1, 20, 20, 20)");
        Exec(
            "INSERT INTO VELTA_MAT.ITEM_ENTRADA_ADICAO (ID_ITEM_ENTRADA_ADICAO,"
            " SEQUENCIAL_ITEM_ENTRADA, NUMERO_ADICAO) VALUES (42021, 42021, 1), (42022, 42022, 1)");
    }
    // Ticks the items of those keys.
    static void Marca(TF_Nota_Entrada_Detalhe_Novo& d, std::initializer_list<int> itens) {
        // Ticks the way the selection column does, one edit and post per row. An ASSERT that fails
        // here leaves only this helper; the calling test goes on.
        for (int item : itens) {
            ASSERT_TRUE(d.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", item));
            d.Q_Item_Entrada.Edit();
            d.Q_Item_Entrada.FieldByName("SELECIONADO").SetAsFloat(1);
            d.Q_Item_Entrada.Post();
        }
    }
    // Works for the item table and for its dependent tables alike, since each one queried has the
    // item's key column. Only the fixture's two items are counted.
    double Conta(const char* tabela) {
        return Scalar(std::string("SELECT COUNT(1) FROM ") + tabela +
                      " WHERE SEQUENCIAL_ITEM_ENTRADA IN (42021, 42022)")
            .AsFloat();
    }
};

TEST_F(DeleteItemsTest, AnImportedInvoiceDeletesAllItsItemsOrNone) {
    Exec("UPDATE VELTA_MAT.NOTA_ENTRADA SET IMPORTADA = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 42003");
    AbreNota(42003, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // Enabled by hand, so the click reaches the deletion whatever state the form left the
        // button in.
        d.b_exclui_item.SetEnabled(true);
        Marca(d, {42021});
        ui->ExpectMessage(
            "Atenção! \r\nSelecione Todos os itens para realizar a exclusão.\r\nNão é permitido "
            "excluir itens individuais quando a Nota Fiscal for importada por XML");
        Click(d.b_exclui_item);
        // The refusal must leave both rows, the ticked one included. That tick also stays, so
        // marking 42022 next completes the selection.
        EXPECT_EQ(d.Q_Item_Entrada.RecordCount(), 2);
        Marca(d, {42022});
        // With both items ticked the import rule is met and the ordinary confirmation follows; yes
        // deletes them from the dataset and, as the counts below show, from the database with
        // their additions.
        ui->ExpectMessage("Deseja excluir todos os registros selecionados?").Answer(ui::mrYes);
        Click(d.b_exclui_item);
        EXPECT_TRUE(d.Q_Item_Entrada.IsEmpty());
    });
    EXPECT_EQ(Conta("VELTA_MAT.ITEM_ENTRADA"), 0);
    EXPECT_EQ(Conta("VELTA_MAT.ITEM_ENTRADA_ADICAO"), 0);
}

TEST_F(DeleteItemsTest, NothingTickedOrALabelQuestionAnsweredNoDeletesNothing) {
    // Only item 42021 has a printed label, yet the question it raises decides for the whole
    // selection.
    Exec(
        "INSERT INTO VELTA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA,"
        " ETIQUETA_IMPRESSA) VALUES (42021, 42021, 1)");
    AbreNota(42003, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.b_exclui_item.SetEnabled(true);
        ui->ExpectMessage("Não há ítens selecionados!");
        Click(d.b_exclui_item);
        Marca(d, {42021, 42022});
        // Two questions in a row: the general confirmation is accepted, then the label warning is
        // declined. The second answer must stop the deletion before any row goes, including item
        // 42022, which has no label.
        ui->ExpectMessage("Deseja excluir todos os registros selecionados?").Answer(ui::mrYes);
        ui->ExpectMessage(
              "Atenção!Existem etiquetas impressas para o lote de validade!Se confirmar a "
              "exclusão as etiquetas deverão ser substituídas!Deseja continuar?")
            .Answer(ui::mrNo);
        Click(d.b_exclui_item);
        EXPECT_EQ(d.Q_Item_Entrada.RecordCount(), 2);
    });
    EXPECT_EQ(Conta("VELTA_MAT.ITEM_ENTRADA"), 2);
    EXPECT_EQ(Conta("VELTA_MAT.ITEM_ENTRADA_ADICAO"), 2);
    EXPECT_EQ(Conta("VELTA_MAT.LOTE_VALIDADE"), 1);
}

}  // namespace

namespace {

// A stored item of invoice 12001 changed and posted on the header's dataset.
class ItemChecksTest : public HeaderItemsTest {
protected:
    // The category is found through the invoice, so the ESTOQUE flag changes for all invoices of
    // that category, not just 12001.
    ItemChecksTest() {
        ItemDeTempero(42031, false);
        Exec(
            "UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET ESTOQUE = 1 WHERE"
            " SEQUENCIAL_CATEGORIA_ENTRADA = (SELECT SEQUENCIAL_CATEGORIA_ENTRADA FROM"
            " VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 12001)");
    }
};

TEST_F(ItemChecksTest, EachCheckRefusesWithItsBoxAndKeepsTheRowInEdit) {
    struct Caso {
        const char* campo;
        const char* valor;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"QUANTIDADE_UND", "0",
         "Quantidade de estoque deve ser maior que ZERO!\rVerifique a quantidade de compra ou o "
         "fator de conversão(Cadastro do Material) da unidade de medida informada!"},
        {"ICMS_DIFERIDO", "120",
         "Atenção! O Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!"},
        {"ICMS_DIFERIDO", "-1",
         "Atenção! O Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor "
         "verifique!"},
        {"IMPRIME_OBS_LIVROS", "1",
         "Após marcar a opção \"Imprime na OBS. dos Livros\" é obrigatório preencher os campos "
         "referente ao ICMS da nota do fornecedor!"},
    };
    AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", 42031));
        // The item is edited on the header's dataset without opening the item dialog, so F_Item
        // has to be pointed at that dataset by hand, and the edit must not count as a selection
        // tick.
        d.vSelecao = false;
        d.F_Item->MainTable = &d.Q_Item_Entrada;
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.campo);
            d.Q_Item_Entrada.Edit();
            // Read before the bad value is written, so that it can be put back after the refusal.
            const rtl::Variant antes = d.Q_Item_Entrada.FieldByName(c.campo).Value();
            d.Q_Item_Entrada.FieldByName(c.campo).SetAsString(c.valor);
            ui->ExpectMessage(c.mensagem);
            // The refusal shows its box and then aborts the post. The row stays in edit with the
            // typed value, so the user can correct it.
            EXPECT_THROW(d.Q_Item_Entrada.Post(), rtl::EAbort);
            EXPECT_EQ(d.Q_Item_Entrada.State(), db::DatasetState::Edit);
            EXPECT_EQ(d.Q_Item_Entrada.FieldByName(c.campo).AsString(), c.valor);
            d.Q_Item_Entrada.FieldByName(c.campo).SetValue(antes);
            // With the old value back the same row must post, which shows that the value alone was
            // refused. It also ends the edit, so the next case starts from a stored row.
            d.Q_Item_Entrada.Post();
        }
        // Importing several CT-e, a marked check raises instead of showing.
        importacaoMultiCTeEmAndamento = true;
        d.Q_Item_Entrada.Edit();
        d.Q_Item_Entrada.FieldByName("ICMS_DIFERIDO").SetAsFloat(120);
        // No message is expected here: during such an import the check must raise an error with a
        // text. EAbort is caught first, so that a silent abort counts as a failure instead of
        // reaching the text comparison.
        try {
            d.Q_Item_Entrada.Post();
            ADD_FAILURE() << "no refusal";
        } catch (const rtl::EAbort&) {
            ADD_FAILURE() << "silent refusal";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Multi CTe importado com inconsistências.");
        }
        // Put back so that later refusals show their boxes again. The refused row is then
        // cancelled, and F_Item lets go of the form's dataset before the form is closed.
        importacaoMultiCTeEmAndamento = false;
        d.Q_Item_Entrada.Cancel();
        d.F_Item->MainTable = nullptr;
    });
}

}  // namespace

namespace {

// Three items of 10,00, 10,00 and 10,01 on invoice 42003; the third has two
// cost-distribution rows.
class ApportionmentTest : public HeaderItemsTest {
protected:
    // The figures agree with each other: the items add up to the 30.01 of the header, and the two
    // cost rows, 5 and 5.01, add up to the third item's 10.01. Cost rows are tied to their item by
    // invoice, material and warehouse, not by the item's key.
    ApportionmentTest() {
        Exec(
            "UPDATE VELTA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 30.01, VALOR_TOTAL = 30.01"
            " WHERE SEQUENCIAL_NOTA_ENTRADA = 42003");
        Exec(
            "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
            " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE, QUANTIDADE_UND,"
            " VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL, TRIBUTACAO_ALTERADA_MANUAL,"
            " CODIGO_TIPO_TRIBUTACAO) VALUES (42041, 42003, 11001, 11001, 1, 1, 10, 10, 10, 0, 3),"
            " (42042, 42003, 11002, 11001, 1, 1, 10, 10, 10, 0, 3),"
            " (42043, 42003, 12002, 11001, 1, 1, 10.01, 10.01, 10.01, 0, 3)");
        Exec(
            "INSERT INTO VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA,"
            " SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, VALOR) VALUES"
            " (42041, 42003, 12002, 11001, 5), (42042, 42003, 12002, 11001, 5.01)");
    }
    std::string Coluna(const char* sql) { return Scalar(sql).AsString(); }
};

TEST_F(ApportionmentTest, ANewDiscountGivesTheMissingCentToTheHighestItem) {
    AbreNota(42003, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.MainTable->Edit();
        Fill(d.DBEdit8, "1");
        // Leaving the discount field is what spreads it over the items; the header is never posted
        // in this test.
        Focus(d.DBEdit9);
        EXPECT_EQ(d.old_descontos, rtl::Currency::FromCents(100));
        // Cancels the header's edit. The shares checked below are still in the database, so they
        // were stored when the field was left.
        d.Cancela();
    });
    // Each share of 1.00 over 30.01 rounds to 0.33, which adds up to 0.99; the missing 0.01 goes
    // to the 10.01 item, making 0.34. GROUP_CONCAT over the bare number keeps the decimal point,
    // unlike the comma that || gives.
    EXPECT_EQ(Coluna("SELECT GROUP_CONCAT(DESCONTO_NOTA, ';') FROM (SELECT DESCONTO_NOTA FROM"
                     " VELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 42003 ORDER BY"
                     " SEQUENCIAL_ITEM_ENTRADA)"),
              "0.33;0.33;0.34");
    // The third item's 0.34 comes off its last cost row, 5.01 to 4.67, so the rows add up to 9.67,
    // the item's value after the discount.
    EXPECT_EQ(Coluna("SELECT GROUP_CONCAT(VALOR, ';') FROM (SELECT VALOR FROM"
                     " VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 42003"
                     " ORDER BY ID_OBJETO_CUSTO_ITEM_ENTRADA)"),
              "5;4.67");
}

TEST_F(ApportionmentTest, ExpensesWithoutProductsAreRefused) {
    AbreNota(42003, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.MainTable->Edit();
        Fill(d.DBEdit7, "0");
        // Leaves the products field first, so that its zero is in place when the expenses are
        // checked.
        Focus(d.DBEdit9);
        ui->ExpectMessage(
            "Para informar despesas acessórias o campo Valor Produtos deve ser maior que zero!");
        Fill(d.DBEdit9, "5");
        Focus(d.DBEdit8);
        // The refusal sends the user back to the products value, keeps the header in edit and
        // apportions nothing.
        EXPECT_TRUE(d.DBEdit7.Focused());
        EXPECT_EQ(d.MainTable->State(), db::DatasetState::Edit);
        EXPECT_EQ(Coluna("SELECT NVL(SUM(ACRESCIMO_NOTA), 0) FROM VELTA_MAT.ITEM_ENTRADA"
                         " WHERE SEQUENCIAL_NOTA_ENTRADA = 42003"),
                  "0");
        // With the products value the expenses go over the items, to the cent.
        Fill(d.DBEdit7, "30,01");
        // The 5 typed earlier is not typed again: leaving the corrected products field is enough
        // to spread it.
        Focus(d.DBEdit8);
        d.Cancela();
    });
    // Rounded alone, the three shares of 5 would be 1.67 each, 5.01 in all, so a cent has to come
    // off. Only the sums are checked, not which item gives up the cent.
    EXPECT_EQ(Coluna("SELECT SUM(ACRESCIMO_NOTA) || '/' || SUM(DESPESAS_ACESSORIAS) FROM"
                     " VELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 42003"),
              "5/5");
}

}  // namespace
