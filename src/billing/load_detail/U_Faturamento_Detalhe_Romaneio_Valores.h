#pragma once

// The value rules the load detail shares among its items, the credit checks
// and the queries: the closing value of an order item, money rounding, and
// the reading of numbers typed or stored as text.

#include <string>

#include "platform/rtl/Variant.h"

namespace detalhe_romaneio {

// The SQL expression of an item's closing value, rounded to 2 decimals: for
// an item sold per unit of a "KG" product, (weight, or quantity x the
// product's net weight when the weight is empty or 0) x unit price; for
// other items sold per unit, (shipped quantity, or ordered quantity when it
// is 0) x unit price; for items sold by weight, (weight, or ordered quantity
// when the weight is 0) x unit price. `ip` and `pr` are the aliases of
// VELTA_VEN.ITEM_PEDIDO and VELTA_VEN.PRODUTO.
std::string ValorFechamentoSql(const std::string& ip, const std::string& pr);

// The value of an item not yet shipped: ordered quantity x price (x the
// product's net weight for items sold per unit of a "KG" product).
std::string ValorPedidoNaoExpedidoSql(const std::string& ip, const std::string& pr);

// Rounds a quantity to 2 decimals: x 100 to the nearest integer, halves to
// the even neighbour, divided by 100 (amounts round as rtl::Currency).
double Arredonda2(double quantidade);

// The number of a value; 0 for Null, blank or text that is not a number
// (text is read with "." or "," as its decimal separator).
double Numero(const velta::rtl::Variant& v);

}  // namespace detalhe_romaneio
