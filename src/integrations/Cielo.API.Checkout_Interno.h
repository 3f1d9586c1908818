#pragma once

// The card checkout's inner steps, shared by its operations and its
// storing of the service's replies.

#include <cstdint>
#include <string>

class TTavoroniCheckoutConn;

namespace velta::integrations::checkout {

// The order as the operations read it (amounts in cents, weight in grams).
struct DadosPedido {
    double sequencial = 0;
    std::string numero;
    std::string idLink;
    std::string orderNumber;
    std::string cartaoSituacao;
    int tipoIntegracao = 0;
    std::string idApi;
    std::int64_t valorTotal = 0;
    std::int64_t valorEnviado = 0;
    std::int64_t valorTotalNota = 0;
    std::int64_t peso = 0;
    std::string descricaoProdutos;
};

// Each writes in one transaction of the checkout connection, or nothing.
void GravaRetornoLink(TTavoroniCheckoutConn& conn, const DadosPedido& pedido,
                      const std::string& retorno, char operacao);
void GravaRetornoPagamentosLink(TTavoroniCheckoutConn& conn, const DadosPedido& pedido,
                                const std::string& retorno);
void GravaRetornoPagamentoPedido(TTavoroniCheckoutConn& conn, const DadosPedido& pedido,
                                 const std::string& retorno);
void GravaRetornoTransacao(TTavoroniCheckoutConn& conn, const DadosPedido& pedido,
                           const std::string& retorno, bool captura);

}  // namespace velta::integrations::checkout
