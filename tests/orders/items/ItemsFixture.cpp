/*
 * Sets up the price data that order items need and drives the order detail for the tests. The
 * constructor runs anew for each test, on top of the data of OrdersTest, and ends with order 6001
 * in place. NoDetalhe opens that order and runs the test's action while the detail is shown;
 * within it, Insere posts straight to the item list. Itens counts rows in the database, so it sees
 * posted items and not pending ones.
 */
#include "ItemsFixture.h"

#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"

namespace velta::test {

ItemsTest::ItemsTest() {
    for (const char* sql :
         {"UPDATE VELTA_VEN.PRODUTO SET SEQUENCIAL_LINHA = 1, DESCRICAO = NOME",
          "UPDATE VELTA_VEN.TABELA_PRECO SET TIPO_PRECO = 'UN' WHERE SEQUENCIAL_TABELA_PRECO = 30",
          "INSERT INTO VELTA_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA, CODIGO_REPRESENTANTE, "
          "DESCONTO) VALUES (1, 20, 0)",
          "INSERT INTO VELTA_VEN.ITEM_PRECO (SEQUENCIAL_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, "
          "SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO, PRECO_MAXIMO) VALUES (1, 30, 1, 12.5, 12, 15)",
          "INSERT INTO VELTA_VEN.ITEM_PRECO (SEQUENCIAL_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, "
          "SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO, PRECO_MAXIMO) VALUES (2, 30, 2, 20, 18, 25)",
          "INSERT INTO VELTA_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO) "
          "VALUES (10, 30)",
          "UPDATE VELTA.CONFIG_VELTA SET UTILIZA_TABELA_PRECO = 1",
          // Item rules apart from the agent's minimum order value (the order
          // detail's tests hold orders to it).
          "UPDATE VELTA_FIN.ESPECIE_COBRANCA_REPRES SET PEDIDO_MINIMO = 0"})
        Exec(sql);
    Pedido(6001, "A", 0);
}

void ItemsTest::NoDetalhe(const std::function<void(TF_DigitacaoPedidoDetalhe&)>& acao, int pedido) {
    ui->ExpectModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& form) {
        acao(static_cast<TF_DigitacaoPedidoDetalhe&>(form));
        // Leaving the order without saving its header.
        db::Query& pedido = F_DigitacaoPedido->MainTable;
        // Drops only the header's pending change; items the action has posted stay stored and can
        // be counted afterwards.
        if (pedido.State() == db::DatasetState::Edit || pedido.State() == db::DatasetState::Insert)
            pedido.Cancel();
        form.Close();
    });
    // The handler is queued first because the detail is shown during this call. A failed ASSERT
    // leaves only NoDetalhe, and the calling test goes on.
    ASSERT_TRUE(EditaPedidoDoRomaneio(nullptr, pedido));
}

bool ItemsTest::Insere(TF_DigitacaoPedidoDetalhe& d, const std::string& codigo, double quantidade,
                       double unitario, const std::string& tipo) {
    db::Query& q = d.Q_Item_Pedido;
    const int antes = Itens();
    q.Append();
    q.FieldByName("CODIGO_PRODUTO").SetAsString(codigo);
    q.FieldByName("QUANTIDADE").SetAsFloat(quantidade);
    q.FieldByName("VALOR_UNITARIO").SetAsFloat(unitario);
    q.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString(tipo);
    q.FieldByName("MODO_EMBARQUE").SetAsString("B");
    q.FieldByName("VALOR_TOTAL").SetAsFloat(quantidade * unitario);
    // A rule that refuses the item ends the post with EAbort. Cancelling takes the list out of
    // insert state, so the caller can go on using it; other exceptions pass through and fail the
    // test.
    try {
        q.Post();
    } catch (const rtl::EAbort&) {
        q.Cancel();
        return false;
    }
    return Itens() == antes + 1;
}

int ItemsTest::Itens(int pedido) {
    return static_cast<int>(
        Scalar("SELECT COUNT(*) FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
               std::to_string(pedido))
            .AsFloat());
}

}  // namespace velta::test
