#pragma once

// The order screens' side of the card checkout: undoing the payment of an
// order that has a live payment link at the checkout service.

#include <string>

namespace velta::orders {

// Steps of the cancellation of a card order with a live link: the order
// number is read from the link's payments when unknown, the transaction is
// voided, the link deleted. True when the order may be cancelled. A refusal
// or error of a step raises "Erro cancelamento Cielo (<operation>) " + "\r"
// + its text, and the order stays as it is; a transaction the service has
// cancelled already counts as voided.
bool CancelaPagamentoCartaoPedido(const std::string& sequencialPedido,
                                  const std::string& orderNumber);

}  // namespace velta::orders
