#pragma once

// The SQL the inbound header and its purchase-order dialog share: the
// supplier group of an invoice, the payment terms of an order and what
// makes an order open for delivery.

#include <string>

namespace velta::inbound {

// The suppliers of the CNPJ in `parametro`, of its head office and of the
// head office's branches (a subquery of CODIGO_FORNECEDOR). A supplier's
// CNPJ is its own or, when empty, its entity's.
std::string GrupoFornecedorSql(const std::string& parametro = ":FORNECEDOR");

// The joins of the payment condition of order `oc` (its quotation, the
// quotation's row of the order's supplier, the condition) and the payment
// terms, at most 40 characters, as PRAZO_PAGAMENTO.
std::string JuncoesPrazoPagamento(const std::string& oc);
std::string PrazoPagamento(const std::string& oc);

// The conditions of an open order `oc` of the supplier group: sent,
// approved, not written off, with an approved item `ic` still to be
// received whose material `ma` has its group `gr` (the joins with them).
std::string JuncoesItemAberto(const std::string& oc);
std::string CondicoesOrdemAberta(const std::string& oc);

// The order's total times its index at the invoice's issue (:DATA_EMISSAO;
// 1 when the index has no value), in the database's amount mask.
std::string ValorIndexado(const std::string& valor, const std::string& oc);

}  // namespace velta::inbound
