// The export tab of an item of an indirect-export order: the referenced
// inbound invoices and their quantities.
#include <gtest/gtest.h>

#include <functional>

#include "ColdStoreFixture.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "support/ui/ScriptedUi.h"

namespace velta::test {
namespace {

// Puts order item 7001 into a state where the export tab applies and can be satisfied, and opens
// its dialog. Tests differ in the references they store beforehand or enter on screen.
class Export : public ColdStoreTest {
protected:
    Export() {
        Exec(
            "UPDATE VELTA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', "
            "VENDA_EXPORTACAO_INDIRETA = 1");
        Exec("UPDATE VELTA.CONFIG_VELTA SET UTILIZA_EXPORTACAO = 0");
        // 1 000 kg of product 102 (material 502), sold by the kilo.
        Item(7001, 6001,
             "SEQUENCIAL_PRODUTO = 2, TIPO_UNIDADE_MEDIDA = 'P', QUANTIDADE = 1000, "
             "QUANTIDADE_ORIGINAL = 1000, VALOR_UNITARIO = 20, MODO_EMBARQUE = 'B'");
        // Inbound invoice 1 bought for export (CFOP 1501), invoice 2 not.
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, SERIE, "
            "DATA_ENTRADA) VALUES (1, 501, '1', SYSDATE)");
        // Material 502 belongs to product 2 (2 + 500), which ties the invoice line to the order
        // item. Its 2000 covers the 1000 ordered. The invoices' own numbers 501 and 502 are
        // unrelated to the material codes.
        Exec(
            "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, "
            "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE, CODIGO_NATUREZA_OPERACAO) "
            "VALUES (1, 1, 502, 2000, 1501.01)");
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, SERIE, "
            "DATA_ENTRADA) VALUES (2, 502, '1', SYSDATE)");
        // Same material and quantity as the line of invoice 1, so the operation code 1102 is what
        // sets this invoice apart.
        Exec(
            "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, "
            "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE, CODIGO_NATUREZA_OPERACAO) "
            "VALUES (2, 2, 502, 2000, 1102)");
    }
    // Stores a reference straight in the table without going through the dialog. Item, invoice and
    // material are fixed and tests vary the quantity; the id must be new for each row.
    void Referencia(int id, double quantidade) {
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, "
            "SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
            "QUANTIDADE_EXPORTADA, NUMERO_RE) VALUES (" +
            std::to_string(id) + ", 7001, 1, 502, " + std::to_string(quantidade) + ", 'RE1')");
    }
    // Runs acao inside the item dialog. The modal handler is registered before B_Altera is
    // clicked, since the click opens the dialog and the handler runs while it is open.
    void NoItem(const std::function<void(TF_DigitacaoPedidoDetalheProduto&)>& acao) {
        NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
            ASSERT_TRUE(d.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", 7001));
            ui->ExpectModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& f) {
                auto& dialogo = static_cast<TF_DigitacaoPedidoDetalheProduto&>(f);
                acao(dialogo);
                // After a refused save, or an action that doesn't save, the dialog is still open.
                // The edit is then cancelled before closing, so the attempt isn't stored with the
                // item.
                if (dialogo.Visible()) {
                    dialogo.Q_ItemPedidoExportacao.Close();  // leaves without the check
                    dialogo.TabSheetExport.SetTabVisible(false);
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
};

TEST_F(Export, ReferencedQuantitiesMustMatchTheItem) {
    struct Caso {
        std::vector<double> referencias;
        const char* mensagem;
    };
    int id = 100;
    // The references are added up and must equal the item's 1000: none gives 0 and 600 is too
    // little, 600 + 500 = 1100 is too much, 600 + 400 fits. A null message stands for a save that
    // goes through.
    for (const Caso& c :
         {Caso{{},
               "está menor que a quantidade do item do Pedido! Quantidade exportada:0, "
               "Quantidade do pedido:1000."},
          Caso{{600},
               "está menor que a quantidade do item do Pedido! Quantidade exportada:600, "
               "Quantidade do pedido:1000."},
          Caso{{600, 500},
               "está maior que a quantidade do item do Pedido! Quantidade "
               "exportada:1100, Quantidade do pedido:1000."},
          Caso{{600, 400}, nullptr}}) {
        Exec("DELETE FROM VELTA_VEN.ITEM_PEDIDO_EXPORTACAO");
        for (double q : c.referencias)
            Referencia(++id, q);
        NoItem([&](TF_DigitacaoPedidoDetalheProduto& dialogo) {
            EXPECT_TRUE(dialogo.TabSheetExport.TabVisible());
            EXPECT_TRUE(dialogo.GroupBoxExp.Visible());
            EXPECT_FALSE(dialogo.AdrockDBRadioGroup2.Enabled());
            if (c.mensagem) {
                ui->ExpectMessageContaining(c.mensagem);
                EXPECT_THROW(dialogo.B_Grava.Click(), rtl::EAbort);
            } else {
                dialogo.B_Grava.Click();
            }
            // A refused save keeps the item in edit.
            EXPECT_EQ(dialogo.MainTable->State() == db::DatasetState::Edit, c.mensagem != nullptr);
        });
    }
    // A closed order skips the check.
    Exec("DELETE FROM VELTA_VEN.ITEM_PEDIDO_EXPORTACAO");
    Exec("UPDATE VELTA_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 6001");
    // There are no references now, 0 against 1000, which was refused while the order was open.
    // Here the check must return without a message or exception.
    NoItem(
        [&](TF_DigitacaoPedidoDetalheProduto& dialogo) { dialogo.validaQuantidadeExpIndireta(); });
}

TEST_F(Export, AReferenceNeedsItsRegistrationAQuantityAndAnInvoiceForExport) {
    NoItem([&](TF_DigitacaoPedidoDetalheProduto& dialogo) {
        dialogo.PageControl1.SetActivePage(&dialogo.TabSheetExport);
        ui->ExpectModal("TF_DigitacaoPedidoDetalheProdutoExportacao", [&](ui::Form& f) {
            auto& e = static_cast<TF_DigitacaoPedidoDetalheProdutoExportacao&>(f);
            db::Query& q = *e.MainTable;
            ui->ExpectMessage(
                "Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste "
                "item! Por favor verifique!");
            // Invoice 2 has the material but not an export code, so it is treated as not found and
            // NOTA_ENTRADA stays empty. The test calls the field's exit handler directly instead
            // of moving the focus.
            q.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetAsInteger(2);
            EXPECT_THROW(e.DBEditnotaExit(&e.DBEditnota), rtl::EAbort);
            EXPECT_TRUE(q.FieldByName("NOTA_ENTRADA").IsNull());
            q.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetAsInteger(1);
            e.DBEditnotaExit(&e.DBEditnota);
            EXPECT_EQ(q.FieldByName("NOTA_ENTRADA").AsInteger(), 501);
            // Without R.E. the quantity is not looked at.
            ui->ExpectMessage(
                "Atenção! É obrigatório informar o Número Registro de Exportação "
                "(R.E.)! Por favor verifique!");
            EXPECT_THROW(e.B_Grava.Click(), rtl::EAbort);
            q.FieldByName("NUMERO_RE").SetAsString("2312345678");
            ui->ExpectMessage(
                "Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!");
            EXPECT_THROW(e.B_Grava.Click(), rtl::EAbort);
            // 1000 is the whole item quantity, which the item's own save below needs to get past
            // the sum check.
            q.FieldByName("QUANTIDADE_EXPORTADA").SetAsFloat(1000);
            e.B_Grava.Click();
        });
        // This click opens the reference dialog and runs the handler set up above, so the count on
        // the next line already includes the new row.
        dialogo.btnincluiNEEXP.Click();
        EXPECT_EQ(dialogo.Q_ItemPedidoExportacao.RecordCount(), 1);
        // The reference is kept with the item.
        dialogo.B_Grava.Click();
    });
    // Read back from the table after the item was saved. The test never sets CODIGO_MATERIAL in
    // the dialog, so finding the row under 502 shows that it was filled in along the way.
    EXPECT_EQ(Num("SELECT SUM(QUANTIDADE_EXPORTADA) FROM VELTA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE "
                  "SEQUENCIAL_ITEM_PEDIDO = 7001 AND NUMERO_RE = '2312345678' AND "
                  "CODIGO_MATERIAL = 502"),
              1000);
}

}  // namespace
}  // namespace velta::test
