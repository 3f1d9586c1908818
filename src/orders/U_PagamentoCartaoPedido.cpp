#include "orders/U_PagamentoCartaoPedido.h"

#include "platform/rtl/Exceptions.h"

namespace velta::orders {

bool CancelaPagamentoCartaoPedido(const std::string& sequencialPedido,
                                  const std::string& orderNumber) {
    (void)sequencialPedido;
    (void)orderNumber;
    // The checkout client is not part of this installation: an order whose
    // pre-authorisation lives at the service is not cancelled here.
    throw rtl::Exception(
        "Erro cancelamento Cielo (ConsultarPagamentoIDLink) \rIntegração Checkout Cielo não "
        "disponível nesta instalação.");
}

}  // namespace velta::orders
