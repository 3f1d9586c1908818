// Closing and reopening a load on its detail form: the seal, the freight
// closing, the weight and quantity of every item, the release stamp, and
// the refusal to reopen a billed load; a refusal changes nothing.

#include <gtest/gtest.h>

#include "DetalheFixture.h"

using namespace velta;
using namespace velta::test;

namespace {

// Each test closes or reopens load 300 through the button of the detail form and then compares the
// stored rows with what the form shows. The helpers reduce the release stamp and the shipped flags
// to short strings, so one comparison covers a whole outcome.
class DetalheEncerramentoTest : public DetalheTest {
protected:
    // With 25 kg per unit, the fixture's 300 kg of product 123 make exactly its 12 shipped units
    // (300 / 25 = 12). The bone-in item therefore passes the quantity check, and the refusals
    // below come from the boxes.
    void SetUp() override {
        DetalheTest::SetUp();
        Exec("UPDATE VELTA_VEN.PRODUTO SET PESO_LIQUIDO = 25 WHERE SEQUENCIAL_PRODUTO = 123");
        // The boxes: 10 shipped, 218 kg at 20 kg a box (10.9 expected).
        Exec(
            "UPDATE VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 10, QUANTIDADE_PESO = 218 "
            "WHERE SEQUENCIAL_ITEM_PEDIDO = " +
            std::to_string(kItemCaixa));
    }
    // Answers Yes to the closing question and, when `recusa` is given, expects that refusal after
    // it. The messages are registered before the click because the click itself raises them. An
    // empty `recusa` stands for a closing that goes through with no further message.
    void Fecha(TF_Faturamento_Detalhe_Romaneio& d, const std::string& recusa = {}) {
        ui->ExpectMessage("Deseja fechar o Romaneio? ").Answer(ui::mrYes);
        if (!recusa.empty())
            ui->ExpectMessage(recusa);
        Click(d.btnEncerrar);
        ui.Verify();
    }
    std::string Texto(const std::string& sql) { return Scalar(sql).AsString(); }
    // An order to bill that has no release user reads as "-", so a missing stamp can be compared
    // as text instead of as null.
    std::string Liberacao() {
        return Texto(
            "SELECT NVL(USUARIO_LIBERACAO_FATURAMENTO, '-') FROM VELTA_VEN.ROMANEIO WHERE "
            "SEQUENCIAL_ROMANEIO = 300");
    }
    // Gives "shipped items/all items" of order 3001: "0/2" when neither item is flagged and "2/2"
    // when both are. NVL counts a null flag as 0, so the sum stays a number even if no item has a
    // flag.
    std::string Expedidos() {
        return Texto(
            "SELECT SUM(NVL(EXPEDIDO, 0)) || '/' || COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO WHERE "
            "SEQUENCIAL_PEDIDO = 3001");
    }
};

TEST_F(DetalheEncerramentoTest, ClosingNeedsTheSealTheFreightAndAWeightForEveryItem) {
    Exec("UPDATE VELTA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1");
    // The fixture inserts both items as already shipped. Starting from 0 is what lets "0/2" after
    // a refusal and "2/2" after the closing tell the two outcomes apart.
    Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET EXPEDIDO = 0");
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        ASSERT_TRUE(d.btnEncerrar.Enabled());
        // Freight is still open at this point too, yet the message is about the seal: the seal is
        // checked before the freight.
        Fecha(d, "Atenção! É necessário informar o número do lacre!");
        // A seal of blanks is no seal.
        Campo("NUMERO_LACRE", "   ");
        Fecha(d, "Atenção! É necessário informar o número do lacre!");
        Campo("NUMERO_LACRE", "L-9");
        Fecha(d,
              "Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do "
              "lacre!");
        // A refused closing leaves the typed seal as a pending edit of the load row, so leaving
        // asks to save. Answering No drops it; a stored seal would make the next opening offer to
        // reopen the load instead of closing it.
        ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
        Click(d.B_Sair);
    });
    // Freight closed: the items are checked, a box missing its weight first.
    Exec("UPDATE VELTA_VEN.ROMANEIO SET DATA_FECHAMENTO_FRETE = SYSDATE");
    // Turns on the comparison of quantity with net weight that the 224 kg case below runs into.
    Exec("UPDATE VELTA_VEN.PARAMETROS SET CONSISTE_EXPED_PESO_LIQUIDO = 1");
    Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = " +
         std::to_string(kItemCaixa));
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        Campo("NUMERO_LACRE", "L-9");
        Fecha(d, "Atenção! Informe o Peso para o Produto 200 - Produto 200");
        ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
        Click(d.B_Sair);
    });
    // A weight for the box item and the refusal it leads to; an empty text means that the load
    // closes.
    struct Caso {
        double peso;
        const char* recusa;
    };
    // 224 kg at 20 kg a box is 11.2 boxes, reported as 12 expected against 10 shipped. 218 kg is
    // 10.9 boxes and passes with the same 10. The accepted weight has to come last, because it
    // leaves the load closed and the next pass could not close it again.
    for (const Caso& c :
         {Caso{224,
               "Atenção! Quantidade x Peso divergente. Pedido: 3001, Produto 200 - Produto "
               "200. Quantidade Prevista 12 quantidade informada 10"},
          Caso{218, ""}}) {
        Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = " + std::to_string(c.peso) +
             " WHERE SEQUENCIAL_ITEM_PEDIDO = " + std::to_string(kItemCaixa));
        Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
            Campo("NUMERO_LACRE", "L-9");
            Fecha(d, c.recusa);
            if (*c.recusa != 0) {
                // Nothing of the closing was written.
                EXPECT_EQ(Liberacao(), "-");
                EXPECT_EQ(Expedidos(), "0/2");
                EXPECT_EQ(d.btnEncerrar.Caption(), "&Fechar Romaneio");
                ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
            } else {
                // Closing stores the seal, the release stamp and the shipped flags by itself.
                // Nothing is left pending on the row, so this branch expects no save question on
                // leaving.
                EXPECT_NE(Liberacao(), "-");
                EXPECT_EQ(Texto("SELECT NUMERO_LACRE FROM VELTA_VEN.ROMANEIO"), "L-9");
                EXPECT_EQ(Expedidos(), "2/2");
                EXPECT_EQ(d.btnEncerrar.Caption(), "&Reabrir Romaneio");
                // The weights were checked for the closing, so their column can no longer be
                // edited while the load is closed.
                EXPECT_FALSE(
                    d.cxGridItensDBTableView1.ColumnByFieldName("QUANTIDADE_PESO")->Editing());
            }
            Click(d.B_Sair);
        });
    }
    // Closed, with plate and seal: the load is ready to bill.
    console->B_Localiza.Click();
    EXPECT_NE(Lista().find("300A"), std::string::npos) << Lista();
}

TEST_F(DetalheEncerramentoTest, ACancelledItemIsMarkedOnClosingAndGetsItsQuantityBackOnReopening) {
    // The cancelled item has zero weight and zero shipped boxes, and the closing below still meets
    // no refusal. Zeroing these columns leaves QUANTIDADE_ORIGINAL, 10 in the fixture, as the
    // place where the item's former quantity survives.
    Exec(
        "UPDATE VELTA_VEN.ITEM_PEDIDO SET CANCELADO = 1, QUANTIDADE = 0, QUANTIDADE_PESO = 0, "
        "QUANTIDADE_EXPEDIDO = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = " +
        std::to_string(kItemCaixa));
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        Campo("NUMERO_LACRE", "L-10");
        Fecha(d);
        EXPECT_EQ(Texto("SELECT ROTULO FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = " +
                        std::to_string(kItemCaixa)),
                  "CANCELADO");
        EXPECT_EQ(Expedidos(), "2/2");

        ui->ExpectMessage("Deseja reabrir o romaneio? ").Answer(ui::mrYes);
        Click(d.btnEncerrar);
        ui.Verify();
        EXPECT_EQ(d.btnEncerrar.Caption(), "&Fechar Romaneio");
        // Reopening undoes what closing wrote: seal, release stamp, shipped flags and the
        // cancelled item's label all go back, within the same opening of the form.
        EXPECT_TRUE(Scalar("SELECT NUMERO_LACRE FROM VELTA_VEN.ROMANEIO").IsNull());
        EXPECT_EQ(Liberacao(), "-");
        EXPECT_EQ(Expedidos(), "0/2");
        EXPECT_EQ(Scalar("SELECT QUANTIDADE FROM VELTA_VEN.ITEM_PEDIDO WHERE "
                         "SEQUENCIAL_ITEM_PEDIDO = " +
                         std::to_string(kItemCaixa))
                      .AsInteger(),
                  10);
        EXPECT_TRUE(Scalar("SELECT ROTULO FROM VELTA_VEN.ITEM_PEDIDO WHERE "
                           "SEQUENCIAL_ITEM_PEDIDO = " +
                           std::to_string(kItemCaixa))
                        .IsNull());
        Click(d.B_Sair);
    });
}

TEST_F(DetalheEncerramentoTest, ABilledLoadIsNotReopenedAndABilledDateDisablesTheButton) {
    // A stored seal is enough for the form to treat the load as closed and offer to reopen it.
    Exec("UPDATE VELTA_VEN.ROMANEIO SET NUMERO_LACRE = 'L-1'");
    Exec("UPDATE VELTA_VEN.PEDIDO SET DATA_FATURAMENTO = TRUNC(SYSDATE)");
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        EXPECT_EQ(d.btnEncerrar.Caption(), "&Reabrir Romaneio");
        ui->ExpectMessage("Deseja reabrir o romaneio? ").Answer(ui::mrYes);
        // The refusal comes after the user has confirmed, so the question has to be expected
        // first.
        ui->ExpectMessage("Atenção romaneio já faturado! Não é permitido desfazer o encerramento!");
        Click(d.btnEncerrar);
        ui.Verify();
        EXPECT_EQ(Texto("SELECT NUMERO_LACRE FROM VELTA_VEN.ROMANEIO"), "L-1");
        EXPECT_EQ(d.btnEncerrar.Caption(), "&Reabrir Romaneio");
        // "No" keeps the load as it is.
        ui->ExpectMessage("Deseja reabrir o romaneio? ").Answer(ui::mrNo);
        Click(d.btnEncerrar);
        EXPECT_EQ(d.btnEncerrar.Caption(), "&Reabrir Romaneio");
        Click(d.B_Sair);
    });
    // With an invoice for the order, the button is already disabled when the form opens; with just
    // the billing date above it could be pressed and the refusal came on the click.
    Nota(1, kPedido, kRomaneio, "A");
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        EXPECT_FALSE(d.btnEncerrar.Enabled());
        Click(d.B_Sair);
    });
}

}  // namespace
