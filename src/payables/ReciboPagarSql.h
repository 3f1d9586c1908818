#pragma once

// The SQL texts of the payment receipts of the payable-title list. The
// titles of a run are the key list's key 0; a title's creditor is its
// client when it has one, else its supplier.

#include <string>

namespace velta::payables {

// The paying company (:CODIGO_EMPRESA): letterhead columns, with the
// formatted tax id and state registration when `formatados`.
std::string SqlEmpresaRecibo(bool formatados);
// One row per creditor, company and settled state of the selected titles
// (:data, :LISTA_VALOR_LIQUIDADO).
std::string SqlRecibo();
// The payments of a creditor's selected titles on a day (:Data,
// :CODIGO_FORNECEDOR, :BAIXA_LIQUIDADA as below), with their descriptions.
std::string SqlHistoricoPagamentoRecibo();
// One row per selected title (layout A).
std::string SqlReciboLayoutA();
// The payment lines of a creditor's selected titles, by date
// (:codigo_fornecedor, :lista_valor_liquidado; :baixa_liquidada 1 or 0
// keeps the settled or the open titles, the titles of one receipt).
std::string SqlFormaPagamentoRecibo();
// The total of those lines, VALOR_PAGO (:codigo_fornecedor,
// :baixa_liquidada).
std::string SqlPagamentoRecibo();
// The latest day a title (:SEQUENCIAL_TITULO_PAGAR) was paid, DATA_PAGAMENTO.
std::string SqlUltimoPagamentoRecibo();

}  // namespace velta::payables
