// The item entry dialog "Detalhe Itens" on the order detail: the product
// chain, the proposed price, the item total, saving once, the FIFO campaign
// and the commission permission.
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/db/dataset/Field.h"
#include "support/ui/ScriptedUi.h"

namespace velta::test {
namespace {

// NovoItem reaches the dialog through the detail's own button, and Campo reads the record behind
// the edits, not their text, so the tests check what the dialog's rules left in the item.
class ItemDialog : public ItemsTest {
protected:
    // Clicks "Adiciona" on the detail and runs `acao` in the dialog.
    void NovoItem(TF_DigitacaoPedidoDetalhe& d,
                  const std::function<void(TF_DigitacaoPedidoDetalheProduto&)>& acao) {
        // Queued before the click below, because the dialog is shown and handled while that click
        // runs.
        ui->ExpectModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& f) {
            auto& dialogo = static_cast<TF_DigitacaoPedidoDetalheProduto&>(f);
            acao(dialogo);
            // The action may have closed the dialog already. If it is still visible, a pending
            // insert or edit is cancelled before closing, so a test that does not save leaves no
            // item behind.
            if (dialogo.Visible()) {
                db::Query& item = *dialogo.MainTable;
                if (item.State() == db::DatasetState::Edit ||
                    item.State() == db::DatasetState::Insert)
                    item.Cancel();
                dialogo.Close();
            }
        });
        Click(d.B_Adiciona);
    }
    // Returns the raw Variant, so that a caller can test for null or empty as well as choose the
    // conversion.
    static rtl::Variant Campo(TF_DigitacaoPedidoDetalheProduto& d, const char* nome) {
        return d.MainTable->FieldByName(nome).Value();
    }
};

TEST_F(ItemDialog, ProductOutsideTheTableEmptySaveAndSavingOnce) {
    NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
        NovoItem(d, [&](TF_DigitacaoPedidoDetalheProduto& dialogo) {
            EXPECT_EQ(dialogo.Caption(), "Detalhe Itens");
            ui->ExpectMessage("Este produto não pertence à tabela de preço selecionada ! ");
            Fill(dialogo.Codigo_Produto, "999");
            // Leaves the code edit. The refused code must then be gone from the record, not merely
            // reported.
            Focus(dialogo.DBEdit3);
            EXPECT_TRUE(Campo(dialogo, "CODIGO_PRODUTO").IsNullOrEmpty());
            // With the code blank, saving must be refused while the dialog stays usable: the steps
            // below fill in and save the same item.
            ui->ExpectMessage("Informe os dados antes de gravar !");
            dialogo.Codigo_Produto.SetText("");
            dialogo.B_Grava.Click();
            // 10 units of a product sold by the kilo, 1.5 kg each, at 20.00.
            Fill(dialogo.Codigo_Produto, "102");
            Fill(dialogo.DBEdit3, "20");
            Fill(dialogo.DBEdit2, "10");
            // DBEdit5 may be hidden, and the focus then goes to the code edit. Either way the
            // quantity edit is left before the total is read.
            Focus(dialogo.DBEdit5.Visible() ? dialogo.DBEdit5 : dialogo.Codigo_Produto);
            // 10 units of 1.5 kg make 15 kg, and 15 x 20.00 = 300. Multiplying by units alone
            // would give 200.
            EXPECT_NEAR(Campo(dialogo, "VALOR_TOTAL").AsFloat(), 300, 1e-9);
            dialogo.B_Grava.Click();
            // The second click must not store the item again; the count of 1 below would become 2.
            dialogo.B_Grava.Click();
        });
    });
    EXPECT_EQ(Itens(), 1);
    // The stored price stays the price per kilo, 20, and not the 30 that one unit of 1.5 kg costs.
    EXPECT_EQ(Scalar("SELECT VALOR_UNITARIO FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = "
                     "6001")
                  .AsFloat(),
              20);
}

TEST_F(ItemDialog, ProposedPriceHasFourPlacesHalfToEven) {
    Exec(
        "INSERT INTO VELTA_VEN.TIPO_TABELA (ID_TIPO_TABELA, DESCRICAO, PERMITIR_ALTERAR_PRECO) "
        "VALUES (1, 'Contrato', 0)");
    Exec("UPDATE VELTA_VEN.TABELA_PRECO SET ID_TIPO_TABELA = 1 WHERE SEQUENCIAL_TABELA_PRECO = 30");
    // 0.03125 is 1/32, which a double holds exactly, so the tie between 0.0312 and 0.0313 is real:
    // half to even gives 0.0312, half up would give 0.0313. The limits are cleared because the
    // fixture's range of 18 to 25 does not hold such a price.
    Exec(
        "UPDATE VELTA_VEN.ITEM_PRECO SET PRECO = 0.03125, PRECO_MINIMO = NULL, PRECO_MAXIMO = NULL "
        "WHERE SEQUENCIAL_PRODUTO = 2");
    NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
        NovoItem(d, [&](TF_DigitacaoPedidoDetalheProduto& dialogo) {
            Fill(dialogo.Codigo_Produto, "102");
            Focus(dialogo.DBEdit2);
            // No price was typed, so this is the one the dialog proposed.
            EXPECT_DOUBLE_EQ(Campo(dialogo, "VALOR_UNITARIO").AsFloat(), 0.0312);
        });
    });
    EXPECT_EQ(Itens(), 0);  // left without saving
}

TEST_F(ItemDialog, CampaignOutOfItsValidityIsRefused) {
    // Validity is counted from the database's current date: on whatever day the test runs,
    // campaign 9 ended yesterday and campaign 10 spans yesterday to tomorrow.
    Exec(
        "INSERT INTO VELTA_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, CODIGO_EMPRESA, DESCRICAO, "
        "DATA_VIGENCIA_INICIAL, DATA_VIGENCIA_FINAL) VALUES (9, 1, 'Giro', TRUNC(SYSDATE) - 30, "
        "TRUNC(SYSDATE) - 1)");
    Exec(
        "INSERT INTO VELTA_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, CODIGO_EMPRESA, DESCRICAO, "
        "DATA_VIGENCIA_INICIAL, DATA_VIGENCIA_FINAL) VALUES (10, 1, 'Vigente', TRUNC(SYSDATE) - 1, "
        "TRUNC(SYSDATE) + 1)");
    Exec(
        "INSERT INTO VELTA_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO, "
        "PRECO_CAMPANHA) VALUES (9, 1, 11)");
    Exec(
        "INSERT INTO VELTA_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO, "
        "PRECO_CAMPANHA) VALUES (10, 1, 12.25)");
    NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
        NovoItem(d, [&](TF_DigitacaoPedidoDetalheProduto& dialogo) {
            Fill(dialogo.Codigo_Produto, "101");
            Focus(dialogo.DBEdit2);
            // No campaign of the order's agent and table: no panel.
            EXPECT_FALSE(dialogo.PnlItemPedidoCampanhaFIFO.Visible());
            // With the panel hidden, the test sets the field and calls the edit's exit handler
            // itself instead of typing.
            dialogo.MainTable->FieldByName("ID_CAMPANHA_FIFO").SetAsInteger(9);
            ui->ExpectMessage(
                "Data de vigência da campanha 9 está fora da data de emissão deste pedido!");
            dialogo.edtI_CamanhaFIFOExit(&dialogo.edtI_CamanhaFIFO);
            // The same unsaved item accepts a valid campaign after the refusal, and the campaign's
            // 12.25 takes the place of the table price 12.50.
            dialogo.MainTable->FieldByName("ID_CAMPANHA_FIFO").SetAsInteger(10);
            dialogo.edtI_CamanhaFIFOExit(&dialogo.edtI_CamanhaFIFO);
            EXPECT_EQ(Campo(dialogo, "DESCRICAO_CAMPANHA").AsString(), "Vigente");
            EXPECT_DOUBLE_EQ(Campo(dialogo, "VALOR_UNITARIO").AsFloat(), 12.25);
        });
    });
}

TEST_F(ItemDialog, CampaignOfTheAgentAndTableIsOffered) {
    Exec(
        "INSERT INTO VELTA_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, CODIGO_EMPRESA, DESCRICAO, "
        "DATA_VIGENCIA_INICIAL, DATA_VIGENCIA_FINAL) VALUES (10, 1, 'Vigente', TRUNC(SYSDATE) - 1, "
        "TRUNC(SYSDATE) + 1)");
    Exec(
        "INSERT INTO VELTA_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO, "
        "PRECO_CAMPANHA) VALUES (10, 1, 12.25)");
    // This link to agent 20 and the next one to table 30 make the difference from the previous
    // test, where campaign 10 existed but the panel stayed hidden.
    Exec(
        "INSERT INTO VELTA_VEN.CAMPANHA_FIFO_REPRESENTANTE (ID_CAMPANHA_FIFO, "
        "CODIGO_REPRESENTANTE) VALUES (10, 20)");
    Exec(
        "INSERT INTO VELTA_VEN.CAMPANHA_FIFO_TABELA_PRECO (ID_CAMPANHA_FIFO, "
        "SEQUENCIAL_TABELA_PRECO) VALUES (10, 30)");
    NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
        NovoItem(d, [&](TF_DigitacaoPedidoDetalheProduto& dialogo) {
            Fill(dialogo.Codigo_Produto, "101");
            Focus(dialogo.DBEdit2);
            EXPECT_TRUE(dialogo.PnlItemPedidoCampanhaFIFO.Visible());
            // Another product of no campaign hides the panel again.
            Fill(dialogo.Codigo_Produto, "102");
            Focus(dialogo.DBEdit2);
            EXPECT_FALSE(dialogo.PnlItemPedidoCampanhaFIFO.Visible());
        });
    });
}

TEST_F(ItemDialog, AShippedItemKeepsAtLeastItsShippedQuantity) {
    // 8 units of this item are already shipped, so the 5 typed below falls under the limit and
    // must bring up the message.
    Item(1, 6001, "QUANTIDADE_EXPEDIDO = 8, EXPEDIDO = 1");
    NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
        ui->ExpectModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& f) {
            auto& dialogo = static_cast<TF_DigitacaoPedidoDetalheProduto&>(f);
            EXPECT_FALSE(dialogo.Codigo_Produto.Enabled());  // an existing item
            ui->ExpectMessageContaining(
                "Este Item está Expedido. Somente quantidades maiores do que a expedida (8,000) "
                "serão aceitas.");
            Fill(dialogo.DBEdit2, "5");
            Focus(dialogo.DBEdit3);
            // This handler is registered without NovoItem, so it has to drop the pending edit and
            // close the dialog itself.
            dialogo.MainTable->Cancel();
            dialogo.Close();
        });
        Click(d.B_Altera);
    });
    // The stored quantity is still the 10 the item was created with; the 5 never reached the
    // database.
    EXPECT_EQ(
        Scalar("SELECT QUANTIDADE FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 1")
            .AsFloat(),
        10);
}

TEST_F(ItemDialog, CommissionChangesFollowTheUsersMode) {
    // Measured from a commission of 5: mode 0 lets it rise to 6 but not fall to 4, and mode 1 does
    // the reverse. An empty message marks a change that is allowed.
    struct Caso {
        int modo;
        double nova;
        const char* mensagem;
    } casos[] = {
        {0, 4, "Usuário não possui permissão para reduzir o percentual de comissão!"},
        {0, 6, ""},
        {1, 6, "Usuário não possui permissão para aumentar o percentual de comissão!"},
        {1, 4, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo);
        // Without a WHERE clause the mode applies to every employee, so it holds for whichever one
        // the test's user is. It is set before the dialog opens.
        Exec(
            "UPDATE VELTA_RH.FUNCIONARIO SET PERMITE_VISUALIZAR_COMISSAO = 1, "
            "MODO_ALTERACAO_COMISSAO = " +
            std::to_string(c.modo));
        NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
            NovoItem(d, [&](TF_DigitacaoPedidoDetalheProduto& dialogo) {
                // The new item has no earlier commission, so the value to compare with is set by
                // hand and the check is called directly.
                dialogo.OldComissao = 5;
                if (*c.mensagem)
                    ui->ExpectMessage(c.mensagem);
                EXPECT_EQ(dialogo.ValidaPermissaoUsuario(c.nova), *c.mensagem == 0);
            });
        });
        // Verified inside the loop, so that a message that did not appear is reported under its
        // own case.
        ui.Verify();
    }
}

}  // namespace
}  // namespace velta::test
