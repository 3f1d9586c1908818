#pragma once

// An open order (6001, no items) of the order screens' fixture with the
// prices its items need: table 30 holds products 101 (a unit product of
// 20 kg boxes, 12.50) and 102 (1.5 kg, sold by the kilo, 20.00), both of
// line 1, which agent 20 sells.

#include <functional>
#include <string>

#include "OrdersFixture.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto.h"

namespace velta::test {

class ItemsTest : public OrdersTest {
protected:
    ItemsTest();

    // Opens order `pedido` in its detail (as billing's "Editar Pedido" does)
    // and runs `acao` on it while it is shown.
    void NoDetalhe(const std::function<void(TF_DigitacaoPedidoDetalhe&)>& acao, int pedido = 6001);
    // Posts a new item of product `codigo` on the detail's item list without
    // the dialog; true when it was stored.
    bool Insere(TF_DigitacaoPedidoDetalhe& d, const std::string& codigo, double quantidade,
                double unitario, const std::string& tipo = "U");
    int Itens(int pedido = 6001);
};

}  // namespace velta::test
