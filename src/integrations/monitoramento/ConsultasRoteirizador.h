#pragma once

// The SQL texts of the route planner's passes (named parameters only).

#include <string>

namespace velta::integrations::monitoramento {

// The orders under key 1 of the key list.
std::string SqlPedidosRoteirizacao();
// :CODIGO_EMPRESA, :SEQUENCIAL_PEDIDO: the order with its client (the
// remittance client when it has one) and delivery place.
std::string SqlPedidoRavex();
// :CODIGO_CLIENTE: the client's and its type's planner ids.
std::string SqlClienteRavex();
// :CODIGO_EMPRESA, :SEQUENCIAL_PEDIDO: the order's items with their products.
std::string SqlItemPedidoRavex();
// :CODIGO_EMPRESA, :SEQUENCIAL_PEDIDO: the order's total weight (PESO).
std::string SqlPesoPedido();
// :SEQUENCIAL_PEDIDO
std::string SqlPedidoIntegracao();
// :PLACA (without hyphens and blanks): the active vehicle of that plate.
std::string SqlVeiculoPlaca();
// :SEQUENCIAL_PEDIDO, :CODIGO_EMPRESA: the order and whether it is on a load.
std::string SqlPedidoRota();

}  // namespace velta::integrations::monitoramento
