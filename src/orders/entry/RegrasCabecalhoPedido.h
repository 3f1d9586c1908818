#pragma once

// Look-ups of the order header rules that every screen posting an order
// header applies the same way (the order list's header rules and the return
// order of a goods return): each screen keeps its own messages.

#include <string>

#include "platform/rtl/Variant.h"

namespace velta::orders {

// The client's latest block history row (greatest date) is a block ("B").
bool ClienteBloqueado(const rtl::Variant& cliente);
// The client is tied to the agent (VELTA_FIN.CLIENTE_REPRESENTANTE).
bool ClienteDoRepresentante(const rtl::Variant& cliente, const rtl::Variant& agente);
// The client's entity (code) is a client of the agent.
bool EntidadeClienteDoRepresentante(const rtl::Variant& entidade, const rtl::Variant& agente);
// The client's own sales region (Null when it has none).
rtl::Variant RegiaoVendaCliente(const rtl::Variant& cliente);
// The key of price table number `numero` (of company `empresa` only when the
// tables are decentralised); Null when there is none.
rtl::Variant TabelaPrecoPorNumero(const rtl::Variant& numero, bool descentralizada,
                                  const rtl::Variant& empresa);
// The client has commercial sections, and section `secao` is one of them.
bool ClienteTemSecoes(const rtl::Variant& cliente);
bool SecaoDoCliente(const rtl::Variant& cliente, const rtl::Variant& secao);
// The condition on a category aliased C that filter `filtro` (0 the agent's,
// 1 the client's, 2 and 3 either) and the company permission ask for, with
// the parameters :AGENTE, :CLIENTE and :EMPRESA; empty for another filter.
std::string SqlCategoriaPermitida(int filtro);

}  // namespace velta::orders
