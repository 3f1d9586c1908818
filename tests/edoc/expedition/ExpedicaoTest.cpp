// "Exportação de Produtos Expedidos": shipped, labelled boxes moved from the
// items of one order to those of another and back, the items' shipped
// quantities, the label control rows and the refusals.

#include <gtest/gtest.h>

#include "../KitConsoleFixture.h"
#include "edoc/expedition/U_ExportacaoProdutosExpedidos.h"
#include "platform/ui/Types.h"

using namespace velta;
using namespace velta::test;

namespace {

const char* const kTodas =
    "Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido "
    "origem/destino ?";

// Fixture with both orders in one database. Product 2 exists in order 10 but has no item in order
// 20, so box C3 has nowhere to go while C1 and C2 can move to item 201.
class ExpedicaoTest : public KitConsoleTest {
protected:
    void SetUp() override {
        KitConsoleTest::SetUp();
        Exec(
            "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, NOME) VALUES "
            "(1, '100', 'PICANHA'), (2, '200', 'MAMINHA')");
        Exec(
            "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, "
            "SITUACAO) VALUES (10, 1, 10, 'A'), (20, 1, 20, 'A')");
        // Order 10: two boxes of picanha, one of maminha; order 20 takes
        // picanha only.
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO) VALUES (101, 10, 1), (102, 10, 2), (201, 20, 1)");
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
            "SEQUENCIAL_PRODUTO, PESO, NUMERO_CAIXA) VALUES (1, 101, 1, 10, 'C1'), (2, 101, 1, "
            "12, 'C2'), (3, 102, 2, 9, 'C3')");
    }

    // The dialog with both orders typed and their items left blank (all
    // products), then `acao`, then closed.
    void Abre(const std::string& origem, const std::string& destino,
              std::function<void(TF_ExportacaoProdutosExpedidos&)> acao) {
        // Captured by copy because the script runs later, inside Roda, when the strings and the
        // function passed to Abre may already be gone.
        ui->ExpectModal("TF_ExportacaoProdutosExpedidos", [=](ui::Form& f) {
            auto& d = dynamic_cast<TF_ExportacaoProdutosExpedidos&>(f);
            Fill(d.edPedidoOrigem, origem);
            Focus(d.edItemOrigem);
            Fill(d.edPedidoDestino, destino);
            Focus(d.edItemDestino);
            // A call with {} gives an empty function, and calling that would throw; the refusal
            // cases rely on this test.
            if (acao)
                acao(d);
            d.Close();
        });
    }
    // Shows the dialog and lets the script registered by Abre drive it, so Abre has to come first.
    void Roda() {
        auto* d = ui::Create<TF_ExportacaoProdutosExpedidos>(nullptr);
        d->ShowModal();
        ui::Free(d);
    }

    std::int64_t CaixasDoItem(int item) {
        return Conta(
            "SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = " +
            std::to_string(item));
    }
    std::int64_t Controles() { return Conta("SELECT COUNT(1) FROM VELTA_VEN.CONTROLE_ETIQUETA"); }
};

}  // namespace

TEST_F(ExpedicaoTest, AllBoxesMoveToTheItemsThatTakeThemAndAMissingProductIsListedOnce) {
    // Three boxes are listed at first. C1 and C2 move from item 101 to item 201 and C3 stays on
    // 102, which leaves 1 row at the origin and 2 at the destination.
    Abre("10", "20", [this](TF_ExportacaoProdutosExpedidos& d) {
        Focus(d.edItemOrigem);
        EXPECT_EQ(d.Q_Origem.RecordCount(), 3);
        ASSERT_TRUE(d.btnInsereTodos.Enabled());
        ui->ExpectMessage(kTodas).Answer(ui::mrYes);
        // Expected after the confirmation, in the same click. Product code 200 appears padded with
        // zeros to eight digits.
        ui->ExpectMessage(
            "Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser "
            "transferidos.\r00000200 - MAMINHA");
        Click(d.btnInsereTodos);
        EXPECT_EQ(d.Q_Origem.RecordCount(), 1);
        EXPECT_EQ(d.Q_Destino.RecordCount(), 2);
    });
    Roda();
    EXPECT_EQ(CaixasDoItem(201), 2);
    EXPECT_EQ(CaixasDoItem(102), 1);
    // EXPEDIDO is 1 although two boxes arrived, so it does not count boxes. The weight below is
    // their sum: 10 + 12 = 22.
    EXPECT_EQ(
        Scalar("SELECT EXPEDIDO FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 201")
            .AsInteger(),
        1);
    EXPECT_EQ(Scalar("SELECT QUANTIDADE_PESO FROM VELTA_VEN.ITEM_PEDIDO WHERE "
                     "SEQUENCIAL_ITEM_PEDIDO = 201")
                  .AsFloat(),
              22);
    // A box left behind: no control rows.
    EXPECT_EQ(Controles(), 0);
}

TEST_F(ExpedicaoTest, EveryMovedBoxGetsItsControlRowAndTheMoveBackRemovesThem) {
    // Without C3 every box of order 10 can move, which is the case where control rows are written.
    Exec("DELETE FROM VELTA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = 3");
    Abre("10", "20", [this](TF_ExportacaoProdutosExpedidos& d) {
        Focus(d.edItemOrigem);
        ui->ExpectMessage(kTodas).Answer(ui::mrYes);
        Click(d.btnInsereTodos);
        // Checked while the dialog is still open, because the move back further down deletes these
        // rows again.
        EXPECT_EQ(Controles(), 2);
        EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.CONTROLE_ETIQUETA WHERE "
                        "SEQUENCIAL_PEDIDO_ORIGEM = 10 AND SEQUENCIAL_PEDIDO_DESTINO = 20 AND "
                        "NUMERO_CAIXA IN ('C1', 'C2') AND DATA_TRANSFERENCIA IS NOT NULL"),
                  2);
        // The move back asks the same question, so it needs an expectation of its own.
        ui->ExpectMessage(kTodas).Answer(ui::mrYes);
        Click(d.btnRetornaTodos);
    });
    Roda();
    EXPECT_EQ(CaixasDoItem(101), 2);
    EXPECT_EQ(CaixasDoItem(201), 0);
    EXPECT_EQ(Controles(), 0);
}

TEST_F(ExpedicaoTest, TheSameOrderOrAnUnknownOneIsRefused) {
    // Order 10 exists, so the first pair fails only for being equal; order 99 is never inserted,
    // so the second fails at the destination.
    const struct {
        const char* origem;
        const char* destino;
        const char* mensagem;
    } casos[] = {
        {"10", "10", "Pedido de Origem e Destino iguais, verifique!"},
        {"10", "99", "Pedido Inexistente, Cancelado ou já Faturado!"},
    };
    for (const auto& c : casos) {
        // No action is passed: typing the orders and moving the focus is enough to bring up the
        // refusal. The message is registered before Roda, as nothing runs until then.
        Abre(c.origem, c.destino, {});
        ui->ExpectMessage(c.mensagem);
        Roda();
        // Verifying inside the loop keeps an expectation left over from one case from being mixed
        // with the next.
        ui.Verify();
    }
}
