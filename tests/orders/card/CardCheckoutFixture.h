#pragma once

// Orders paid by card through the checkout stand-in: the console API of the
// checkout with a resource per operation (its path the resource's service),
// a card species integrated with it, and order 1 of that species with one
// item worth 1.234,50 (100 kg at 12,345) for a client with an e-mail.

#include <string>

#include "../OrdersFixture.h"
#include "integrations/Cielo.API.Checkout.h"
#include "support/checkout/CheckoutPeer.h"

namespace velta::test {

class CardCheckoutTest : public OrdersTest {
protected:
    CardCheckoutTest();

    // The API's token, valid until `minutos` from now (negative: expired).
    void TokenValido(const std::string& token, int minutos);
    // Drops the console resource of that name.
    void SemRecurso(const std::string& recurso);
    // A link live at the peer for order `pedido`, as the closing makes it.
    std::string LinkCriado(int pedido = 1);
    std::string Texto(const std::string& sql) { return rtl::VarToStr(Scalar(sql)); }
    double Numero(const std::string& sql) { return Scalar(sql).AsFloat(); }
    // The order's card columns "ID_LINK|URL_LINK|SITUACAO|CARTAO_SITUACAO|ORDER_NUMBER_LINK".
    std::string Cartao(int pedido = 1);
    // The order's history rows "op status valor; " in order.
    std::string Historico(int pedido = 1);

    testing::CheckoutPeer peer;
};

}  // namespace velta::test
