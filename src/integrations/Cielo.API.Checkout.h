#pragma once

// The card checkout of sales orders: payment links of an order's
// pre-authorised amount at the checkout service, their payments, the
// capture of the invoiced amount and the void. Every operation takes the
// order's SEQUENCIAL_PEDIDO as text, reads the order and its collection
// species itself, calls the service through its own checkout connection
// with a bearer token it renews when expired, stores what the service
// answered on the order and in VELTA_VEN.HISTORICO_TRANSACAO_CARTAO, and
// answers "OK" or the text of the refusal or error; nothing is raised. The
// service's reply body goes to AJsonRetorno.

#include <string>
#include <string_view>

class TTavoroniCheckoutConn;

class TCieloCheckout {
public:
    std::string CriarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string AtualizarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ConsultarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ExcluirLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ConsultarPagamentoIDLink(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ConsultarPagamentoCheckoutOrderNumber(const std::string& AIdPedido,
                                                      std::string& AJsonRetorno);
    std::string CapturarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string CancelarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno);

    // The value (as text) of the first pair of that name (any case) in the
    // JSON object, searching nested objects and the first element of arrays
    // depth first; empty when absent or when the text is not a JSON object.
    static std::string getCamposJsonString(std::string_view json, std::string_view value);

    // The service's payment status text as a code: 1 pending, 2 paid,
    // 3 denied, 4 expired, 5 cancelled, 6 not finished, 7 authorised,
    // 8 chargeback, 0 anything else.
    static int CodigoStatusPagamento(std::string_view status);

    enum class Operacao {
        CriarLink,
        AtualizarLink,
        ConsultarLink,
        ExcluirLink,
        PagamentosLink,
        PagamentoPedido,
        Captura,
        Cancelamento
    };

private:
    std::string Executa(Operacao operacao, const std::string& AIdPedido, std::string& AJsonRetorno);
};
