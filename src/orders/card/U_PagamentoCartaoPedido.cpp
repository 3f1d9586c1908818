/*
 * Undoes a card payment in up to three checkout calls, each with its own client and answer. The
 * first unaccepted status throws, so the later calls are not made, but what earlier ones did at
 * the service remains. If neither the argument nor the link's answer gives an order number,
 * voiding is skipped and only the link is deleted.
 */
#include "orders/card/U_PagamentoCartaoPedido.h"

#include "integrations/Cielo.API.Checkout.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace velta::orders {

namespace {

// Compared whole with the returned status, so it must keep the client's exact wording.
constexpr const char* kJaCancelada = "A Transação já está cancelado no sistema Cielo, Verifique.";

[[noreturn]] void Recusa(const char* operacao, const std::string& texto) {
    throw rtl::Exception(std::string("Erro cancelamento Cielo") + operacao + " \r" + texto);
}

}  // namespace

bool CancelaPagamentoCartaoPedido(const std::string& sequencialPedido,
                                  const std::string& orderNumber) {
    std::string numero = rtl::Trim(orderNumber);
    if (numero.empty()) {
        TCieloCheckout checkout;
        std::string retorno;
        const std::string status = checkout.ConsultarPagamentoIDLink(sequencialPedido, retorno);
        if (status != "OK")
            Recusa(" (ConsultarPagamentoIDLink)", status);
        numero = rtl::Trim(TCieloCheckout::getCamposJsonString(retorno, "orderNumber"));
    }
    if (!numero.empty()) {
        TCieloCheckout checkout;
        std::string retorno;
        const std::string status = checkout.CancelarTransacao(sequencialPedido, retorno);
        if (status != "OK" && status != kJaCancelada)
            Recusa(" (CancelarTransacao)", status);
    }
    TCieloCheckout checkout;
    std::string retorno;
    const std::string status = checkout.ExcluirLinkPagamento(sequencialPedido, retorno);
    if (status != "OK")
        Recusa("(ExcluirLinkPagamento)", status);
    // Refusals leave by exception, so false is never returned.
    return true;
}

}  // namespace velta::orders
