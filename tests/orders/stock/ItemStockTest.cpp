// The item dialog's stock figures and expedition criteria.
#include <gtest/gtest.h>

#include <functional>

#include "ColdStoreFixture.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "support/ui/ScriptedUi.h"

namespace velta::test {
namespace {

// Drives the order item dialog against a small stock and compares its figures, refusals and saved
// rows with that stock. The constructor puts 100 kg of product 102 and 4 boxes of product 101 on
// one pallet, the amounts the stock tests count against. A test first writes its settings and
// items, then enters the dialog through NoItem, which runs the test's action inside the modal
// handler. Criterio nests the criteria form in the same way. Fields are checked inside the action,
// saved rows with SQL after NoItem has returned.
class ItemStock : public ColdStoreTest {
protected:
    ItemStock() {
        Exec("UPDATE VELTA_RH.FUNCIONARIO SET VISUALIZA_CRITERIO_EXPEDICAO = 1");
        Pallet(10);
        // Five boxes of 20 kg give the 100 kg. The box keys of the two loops must not overlap: 1
        // to 5 here, 6 to 9 below.
        for (int i = 1; i <= 5; ++i)
            Caixa(i, 10, 2, 48, 20);  // 100 kg of product 102
        for (int i = 6; i <= 9; ++i)
            Caixa(i, 10, 1);  // 4 boxes of product 101
    }
    // Opens item `item` of order 6001 in the dialog ("Altera") and runs `acao`.
    void NoItem(int item, const std::function<void(TF_DigitacaoPedidoDetalheProduto&)>& acao) {
        // The handler for the dialog is registered before B_Altera is clicked, because the click
        // is what opens the modal form and runs it. The cursor has to stand on the item first,
        // since the dialog opens for the current row.
        NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
            ASSERT_TRUE(d.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", item));
            ui->ExpectModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& f) {
                auto& dialogo = static_cast<TF_DigitacaoPedidoDetalheProduto&>(f);
                // Each action starts on TabSheet2; a test that needs another page switches to it
                // itself.
                dialogo.PageControl1.SetActivePage(&dialogo.TabSheet2);
                acao(dialogo);
                // A successful save may have closed the dialog already. If it is still open, a
                // pending edit or insert is cancelled before closing, so values an action typed
                // but did not save never reach the table.
                if (dialogo.Visible()) {
                    db::Query& q = *dialogo.MainTable;
                    if (q.State() == db::DatasetState::Edit ||
                        q.State() == db::DatasetState::Insert)
                        q.Cancel();
                    dialogo.Close();
                }
            });
            Click(d.B_Altera);
        });
    }
    // "Adiciona" of the criteria with `quantidade` typed and saved.
    // With `recusa`, the refusal's message (the start of it) is expected.
    void Criterio(TF_DigitacaoPedidoDetalheProduto& dialogo, double quantidade,
                  const std::string& recusa = {}) {
        // Runs inside the action given to NoItem, as a modal form on top of the item dialog. An
        // empty `recusa` registers no message, so the save is then expected to pass silently.
        ui->ExpectModal("TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao", [&](ui::Form& f) {
            auto& c = static_cast<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao&>(f);
            c.MainTable->FieldByName("QUANTIDADE").SetAsFloat(quantidade);
            if (!recusa.empty())
                ui->ExpectMessageContaining(recusa);
            c.B_Grava.Click();
            // After a refusal the form stays open with its unsaved row. Cancelling drops that row,
            // so a refused quantity does not count in the next call's sum.
            if (c.Visible()) {
                c.MainTable->Cancel();
                c.Close();
            }
        });
        Click(dialogo.B_Adiciona);
    }
    // Sums the saved criteria of the item; NVL turns the NULL that SUM gives for no rows into 0.
    double Criterios(int item) {
        return Num(
            "SELECT NVL(SUM(QUANTIDADE), 0) FROM VELTA_VEN.CRITERIO_EXPEDICAO WHERE "
            "SEQUENCIAL_ITEM_PEDIDO = " +
            std::to_string(item));
    }
};

TEST_F(ItemStock, CommercialStockFollowsTheConfiguredVersion) {
    Item(7001, 6001);  // 10 boxes of 101, shipped by reader
    Pedido(6002, "A", 0);
    // The order is open and its 3 boxes are only ordered, not shipped, so the boxes on the pallet
    // remain 4. The difference between the versions below rests on this.
    Item(7002, 6002, "QUANTIDADE = 3");  // another open order takes 3 of the 4 boxes
    struct Caso {
        int versao;
        int linhas;
        double caixas;
    };
    // Version 1 counts the boxes on the pallet: 4. Version 2 also takes off what open orders ask
    // for, the edited item included: 4 - 3 - 10 = -9, so a negative figure is a valid result.
    // Versions 0 and 3 give no row at all, yet the query must still be open.
    for (const Caso& c : {Caso{1, 1, 4}, Caso{2, 1, 4 - 3 - 10}, Caso{0, 0, 0}, Caso{3, 0, 0}}) {
        Exec("UPDATE VELTA.CONFIG_VELTA SET VERSAO_ESTOQUE_COMERCIAL = " +
             std::to_string(c.versao));
        // The dialog is opened anew in each pass, after the setting has been written, so no pass
        // depends on a figure loaded under the version before it.
        NoItem(7001, [&](TF_DigitacaoPedidoDetalheProduto& dialogo) {
            EXPECT_TRUE(dialogo.gbEstoqueVirtual.Visible());
            // A failing ASSERT leaves just this lambda, so NoItem still closes the dialog and the
            // loop goes on. The version streamed after it tells which pass failed.
            ASSERT_TRUE(dialogo.Q_Estoque_venda.Active()) << c.versao;
            EXPECT_EQ(dialogo.Q_Estoque_venda.RecordCount(), c.linhas) << c.versao;
            // With no row there is no figure to compare, so the field is read only when one is
            // expected.
            if (c.linhas) {
                EXPECT_EQ(dialogo.Q_Estoque_venda.FieldByName("DISPONIVEL_CAIXA").AsFloat(),
                          c.caixas)
                    << c.versao;
            }
        });
    }
}

TEST_F(ItemStock, AShortfallOfStockBecomesACutNotice) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET VERSAO_ESTOQUE_COMERCIAL = 1");
    Exec("UPDATE VELTA_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 1");
    // The item is sold by weight and starts at quantity 0, so the whole shortfall comes from the
    // amount typed below.
    Item(7001, 6001,
         "SEQUENCIAL_PRODUTO = 2, TIPO_UNIDADE_MEDIDA = 'P', QUANTIDADE = 0, "
         "QUANTIDADE_ORIGINAL = 0, VALOR_UNITARIO = 20");
    NoItem(7001, [&](TF_DigitacaoPedidoDetalheProduto& dialogo) {
        dialogo.PageControl1.SetActivePage(&dialogo.TabSheet1);
        ASSERT_TRUE(dialogo.Q_Estoque_venda.Active());
        EXPECT_EQ(dialogo.Q_Estoque_venda.FieldByName("DISPONIVEL_PESO").AsFloat(), 100);
        // 120 kg against 100 available leaves 20 short. Focus then moves to DBEdit3, so the typed
        // field has been left before the save is clicked.
        Fill(dialogo.DBEdit2, "120");
        Focus(dialogo.DBEdit3);
        ui->ExpectMessage(
            "Estoque disponível insuficiente, a quantidade remanescente será incluída no corte "
            "de pedidos!");
        dialogo.B_Grava.Click();
    });
    // The notice does not stop the save or trim the amount: the row holds the full 120, not the
    // 100 in stock.
    EXPECT_EQ(Num("SELECT QUANTIDADE FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = "
                  "7001"),
              120);
}

TEST_F(ItemStock, CriteriaStayWithinTheItemsUnits) {
    Item(7001, 6001);  // 10 units
    NoItem(7001, [&](TF_DigitacaoPedidoDetalheProduto& dialogo) {
        // The limit applies to the running total, not to a single criterion. 4 + 5 = 9 passes, 2
        // more would make 11 and is refused with that total in the message, and 1 more makes
        // exactly 10, which is still allowed.
        Criterio(dialogo, 4);
        Criterio(dialogo, 5);
        Criterio(
            dialogo, 2,
            "Quantidade do critério(11) deve ser menor ou igual a quantidade do Pedido(10)!!\r\r"
            "Obs: Aqui é considerado a quantidade da composição do produto.");
        Criterio(dialogo, 1);
        // A date criterion locks the kind.
        EXPECT_FALSE(dialogo.RBDataProducao.Enabled());
        EXPECT_TRUE(dialogo.RBDataProducao.Checked());
    });
    // 4 + 5 + 1: the refused 2 left nothing behind.
    EXPECT_EQ(Criterios(7001), 10);
    // Three rows for four attempts, each of kind 'P', stamped with the user and without a lot
    // number.
    EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.CRITERIO_EXPEDICAO WHERE CRITERIO = 'P' AND "
                  "USUARIO_CRIACAO = 'TESTE' AND NUMERO_LOTE IS NULL"),
              3);
}

TEST_F(ItemStock, CompositionsWeightAndCampaignsChangeTheLimit) {
    // 101 is made of two components of one unit each: 10 units allow 20.
    Exec(
        "INSERT INTO VELTA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO, "
        "SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (1, 1, 2, 1)");
    Exec(
        "INSERT INTO VELTA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO, "
        "SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (2, 1, 3, 1)");
    Item(7001, 6001);
    // Sold by weight: the unit limit is not applied to this item, so 5000 is accepted below
    // without a message.
    Item(7002, 6001, "SEQUENCIAL_PRODUTO = 2, TIPO_UNIDADE_MEDIDA = 'P', VALOR_UNITARIO = 20");
    // Belongs to a campaign, which blocks adding criteria by hand.
    Item(7003, 6001, "ID_CAMPANHA_FIFO = 5");
    NoItem(7001, [&](TF_DigitacaoPedidoDetalheProduto& dialogo) {
        // 10 units times the two components of 1 each make 20, so the limit itself passes and the
        // next single unit gives 21 and is refused.
        Criterio(dialogo, 20);
        Criterio(dialogo, 1, "Quantidade do critério(21)");
    });
    EXPECT_EQ(Criterios(7001), 20);
    NoItem(7002, [&](TF_DigitacaoPedidoDetalheProduto& dialogo) { Criterio(dialogo, 5000); });
    EXPECT_EQ(Criterios(7002), 5000);
    // No criteria form is expected here: the notice takes the place of the form that B_Adiciona
    // opens for the other items.
    NoItem(7003, [&](TF_DigitacaoPedidoDetalheProduto& dialogo) {
        ui->ExpectMessage(
            "Para a campanha FIFO o critério de Expedição será incluido automaticamente!");
        Click(dialogo.B_Adiciona);
    });
    // An automatic criterion can be neither changed nor deleted.
    Exec(
        "INSERT INTO VELTA_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, "
        "SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, AUTOMATICO, CRITERIO) VALUES (900, 7003, 10, 1, 'P')");
    // The automatic row was inserted while the dialog was closed, so this new opening finds it.
    // Each message is registered just before the click that must raise it, which ties the two
    // refusals to their buttons.
    NoItem(7003, [&](TF_DigitacaoPedidoDetalheProduto& dialogo) {
        ui->ExpectMessage(
            "Critério de Expedição incluido automaticamente, não será possível Alterar !");
        Click(dialogo.B_Altera);
        ui->ExpectMessage(
            "Critério de Expedição incluido automaticamente, não será possível Excluir !");
        Click(dialogo.B_Exclui);
    });
    // Still the 10 of row 900: neither button touched it, and the earlier attempt to add saved no
    // quantity of its own.
    EXPECT_EQ(Criterios(7003), 10);
}

TEST_F(ItemStock, TheBillingCriterionTakesOnlyTheProductsConversions) {
    Exec("UPDATE VELTA_VEN.PARAMETROS SET HABILITA_CRITERIO_FATURAMENTO = 1");
    // Both units are registered, but just 'FD' gets a conversion for the material. The refusal of
    // 'PC' below is therefore about the missing conversion and not about an unknown code.
    Exec(
        "INSERT INTO VELTA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) "
        "VALUES ('FD', 'Fardo')");
    Exec(
        "INSERT INTO VELTA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) "
        "VALUES ('PC', 'Peca')");
    Exec(
        "INSERT INTO VELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, "
        "FATOR) VALUES (501, 'FD', 2)");
    Item(7001, 6001);
    NoItem(7001, [&](TF_DigitacaoPedidoDetalheProduto& dialogo) {
        EXPECT_EQ(dialogo.vVisualizaCriterioFat, 1);
        EXPECT_TRUE(dialogo.TabSheet3.TabVisible());
        // The field is moved onto the billing page when the parameter is on, so its parent is
        // checked as well as the page's visibility.
        EXPECT_EQ(dialogo.DBEdit6.Parent(), &dialogo.TabSheet3);
        dialogo.PageControl1.SetActivePage(&dialogo.TabSheet3);
        db::Query& q = *dialogo.MainTable;
        // Field values can be set only while the row is in edit. Nothing is saved in this test;
        // NoItem cancels the edit at the end.
        q.Edit();
        // A unit the product's material does not convert to is refused.
        q.FieldByName("UNIDADE_MEDIDA_FATURAMENTO").SetAsString("PC");
        ui->ExpectMessage(
            "Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas "
            "conversões de unidade do cadastro de produto.");
        // The exit handler is called directly so that its EAbort, which stops the step after the
        // message was shown, reaches the test.
        EXPECT_THROW(dialogo.DBEdit6Exit(&dialogo.DBEdit6), rtl::EAbort);
        EXPECT_EQ(q.FieldByName("DESC_UNIDADE_MEDIDA_FAT").AsString(), "");
        // One of its conversions shows its name.
        q.FieldByName("UNIDADE_MEDIDA_FATURAMENTO").SetAsString("FD");
        dialogo.DBEdit6Exit(&dialogo.DBEdit6);
        EXPECT_EQ(q.FieldByName("DESC_UNIDADE_MEDIDA_FAT").AsString(), "Fardo");
        // The billing total follows quantity and unit value.
        q.FieldByName("QUANTIDADE_FATURAMENTO").SetAsFloat(3);
        // 3 x 2.5 = 7.5. The total is worked out by the explicit call that follows, once both
        // factors are set.
        q.FieldByName("VALOR_UNITARIO_FATURAMENTO").SetAsFloat(2.5);
        dialogo.CalculaValorFaturamento();
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_TOTAL_FATURAMENTO").AsFloat(), 7.5);
        // The billing product's name comes with its code.
        q.FieldByName("CODIGO_PRODUTO_FATURAMENTO").SetAsString("102");
        dialogo.DBEdit4Exit(&dialogo.DBEdit4);
        EXPECT_EQ(q.FieldByName("NOME_PRODUTO_FATURAMENTO").AsString(), "Picanha Resfriada");
    });
}

}  // namespace
}  // namespace velta::test
