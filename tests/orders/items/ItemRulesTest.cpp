// The rule chain of an order item before and after post, run on the order
// detail's item list (the item dialog's own rules are in ItemDialogTest).
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/db/dataset/Field.h"
#include "support/ui/ScriptedUi.h"

namespace velta::test {
namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ItemRules : public ItemsTest {};

TEST_F(ItemRules, ChainOfRefusalsAndCorrections) {
    // Prices are tested just past the fixture's limits of 12 and 15: 11.99 and 15.0001 are
    // refused, while 12.5 is stored. A maximum of 0 counts as a real limit, not as "no limit", so
    // even 12.5 is refused there.
    struct Caso {
        const char* nome;
        const char* preparo;  // SQL run before the order opens, or ""
        const char* codigo;
        double quantidade, unitario;
        const char* mensagem;  // expected refusal, or "" when stored
    } casos[] = {
        {"stored at its table price", "", "101", 10, 12.5, ""},
        {"under the minimum", "", "101", 10, 11.99,
         "Valor unitário não pode ser menor que 12,0000 !"},
        {"a quantity of zero", "", "101", 0, 12.5,
         "Valor inválido para o campo quantidade.\rValor informado: 0"},
        {"above the maximum", "", "101", 10, 15.0001, "O valor máximo permitido é de R$ 15,0000"},
        {"a maximum of 0 refuses any price",
         "UPDATE VELTA_VEN.ITEM_PRECO SET PRECO_MAXIMO = 0 WHERE SEQUENCIAL_PRODUTO = 1", "101", 10,
         12.5, "O valor máximo permitido é de R$ 0,0000"},
        {"not released in the table",
         "UPDATE VELTA_VEN.ITEM_PRECO SET VENDA_LIBERADA = 0 WHERE SEQUENCIAL_PRODUTO = 1", "101",
         10, 12.5, "Este produto não está liberado na tabela de preço ! "},
        {"a line the agent does not sell",
         "UPDATE VELTA_VEN.PRODUTO SET SEQUENCIAL_LINHA = 2 WHERE SEQUENCIAL_PRODUTO = 1", "101",
         10, 12.5,
         "Este produto pertence a uma linha que não está liberada para o agente.\rVerifique as "
         "preferências do cadastro do agente."},
        {"no net weight",
         "UPDATE VELTA_VEN.PRODUTO SET PESO_LIQUIDO = 0 WHERE SEQUENCIAL_PRODUTO = 1", "101", 10,
         12.5, "Produto sem Peso Líquido Cadastrado!"},
        {"no net weight of a service material",
         "INSERT INTO VELTA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL, TIPO_MATERIAL) VALUES "
         "(9, 'Serviço', 'S'); UPDATE VELTA_VEN.PRODUTO SET PESO_LIQUIDO = 0, CODIGO_MATERIAL = 9 "
         "WHERE SEQUENCIAL_PRODUTO = 1",
         "101", 10, 12.5, ""},
        {"an invoiced order",
         "UPDATE VELTA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 6001", "101", 10,
         12.5, "Alteração não permitida! O Pedido já foi faturado!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so everything an earlier `preparo` may have changed is put
        // back first. A new case that alters another column or table needs its reset here too, or
        // the cases after it will run on altered data.
        Exec("DELETE FROM VELTA_VEN.ITEM_PEDIDO");
        Exec(
            "UPDATE VELTA_VEN.ITEM_PRECO SET PRECO_MAXIMO = 15, VENDA_LIBERADA = 1 WHERE "
            "SEQUENCIAL_PRODUTO = 1");
        // The product lets go of its material before material 9 is deleted below, so it never
        // points at a missing row.
        Exec(
            "UPDATE VELTA_VEN.PRODUTO SET SEQUENCIAL_LINHA = 1, PESO_LIQUIDO = 20, "
            "CODIGO_MATERIAL = NULL WHERE SEQUENCIAL_PRODUTO = 1");
        Exec("DELETE FROM VELTA_MAT.MATERIAL WHERE CODIGO_MATERIAL = 9");
        Exec("UPDATE VELTA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 6001");
        std::string preparo = c.preparo;
        // Runs the statements of `preparo` one at a time, split at "; ". The service material case
        // gives two: the INSERT, then the UPDATE. When no separator is left, substr takes the
        // whole rest and the string is emptied, which ends the loop. A "; " inside a quoted SQL
        // text would be split as well.
        for (std::size_t at; !preparo.empty();) {
            at = preparo.find("; ");
            Exec(preparo.substr(0, at));
            preparo = at == std::string::npos ? "" : preparo.substr(at + 2);
        }
        // Stays false if the detail is never shown, so a stored case then fails below.
        bool gravou = false;
        NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
            if (*c.mensagem)
                ui->ExpectMessage(c.mensagem);
            gravou = Insere(d, c.codigo, c.quantidade, c.unitario);
        });
        EXPECT_EQ(gravou, *c.mensagem == 0);
        // Checks the table as well as Insere's result: a refusal must leave no row, and an
        // accepted item exactly one.
        EXPECT_EQ(Itens(), *c.mensagem ? 0 : 1);
        ui.Verify();
    }
}

TEST_F(ItemRules, LimitOfItemsAllowsChangingTheStoredOnes) {
    // Fills the order right up to the limit of 5 set below, so one more item is too many while
    // changing a stored one adds none.
    for (int i = 1; i <= 5; ++i)
        Item(i, 6001);
    NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
        d.limite_itens_pedido = 5;
        ui->ExpectMessage("Quantidade de itens maior que a quantidade permitida.");
        EXPECT_FALSE(Insere(d, "101", 1, 12.5));
        // Insere cancelled its refused row, so the list is free to move to a stored item and edit
        // it.
        db::Query& q = d.Q_Item_Pedido;
        q.First();
        q.Edit();
        q.FieldByName("QUANTIDADE").SetAsFloat(12);
        // The list is edited without the dialog, so the total is set along with the quantity: 12 x
        // 12.50 = 150.
        q.FieldByName("VALOR_TOTAL").SetAsFloat(150);
        q.Post();
    });
    EXPECT_EQ(Itens(), 5);
    // Reads item 1, which is expected to be the row that First() landed on.
    EXPECT_EQ(
        Scalar("SELECT QUANTIDADE FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 1")
            .AsFloat(),
        12);
}

TEST_F(ItemRules, CampaignItemIsRaisedToItsPriceAndTotalsFollow) {
    Exec(
        "INSERT INTO VELTA_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, CODIGO_EMPRESA, DESCRICAO, "
        "DATA_VIGENCIA_INICIAL, DATA_VIGENCIA_FINAL) VALUES (9, 1, 'Giro', TRUNC(SYSDATE) - 5, "
        "TRUNC(SYSDATE) + 5)");
    Exec(
        "INSERT INTO VELTA_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO, "
        "PRECO_CAMPANHA) VALUES (9, 1, 12.3456)");
    double totalAntes = 0, totalDepois = 0;
    NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
        // The order total is read before and after the post while the detail is still open,
        // because NoDetalhe cancels a pending header edit on the way out.
        totalAntes = F_DigitacaoPedido->MainTable.FieldByName("VALOR_TOTAL").AsFloat();
        db::Query& q = d.Q_Item_Pedido;
        q.Append();
        q.FieldByName("CODIGO_PRODUTO").SetAsString("101");
        q.FieldByName("QUANTIDADE").SetAsFloat(10);
        q.FieldByName("VALOR_UNITARIO").SetAsFloat(12.34555);  // 0.00005 under the campaign
        q.FieldByName("ID_CAMPANHA_FIFO").SetAsInteger(9);
        q.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString("KG");
        // 10 x 12.3456 = 123.456, which is 123.46 to two places.
        q.FieldByName("VALOR_TOTAL").SetAsFloat(123.46);
        q.Post();
        totalDepois = F_DigitacaoPedido->MainTable.FieldByName("VALOR_TOTAL").AsFloat();
    });
    // The comparison is strict enough to tell the campaign's 12.3456 from the 12.34555 that was
    // typed.
    EXPECT_DOUBLE_EQ(
        Scalar("SELECT VALOR_UNITARIO FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 6001")
            .AsFloat(),
        12.3456);
    // The unit was entered as "KG" but must be stored as "P".
    EXPECT_EQ(Scalar("SELECT TIPO_UNIDADE_MEDIDA FROM VELTA_VEN.ITEM_PEDIDO WHERE "
                     "SEQUENCIAL_PEDIDO = 6001")
                  .AsString(),
              "P");
    // Compares the difference, so the test does not depend on the total the order started with.
    EXPECT_NEAR(totalDepois - totalAntes, 123.46, 1e-9);
}

}  // namespace
}  // namespace velta::test
