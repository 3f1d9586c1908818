#pragma once

// The SQL texts of the payable-title detail, each with named parameters.

#include <string>

namespace velta::payables {

// The company's minimum term (:empresa) and the days between
// :data_emissao and :data_vencimento.
std::string SqlPrazoMinimo();
// The smallest minimum term of the title's commitments, -1 without one
// (:sequencial_titulo_pagar, :codigo_empresa).
std::string SqlPrazoMinimoEmpenho();
// The stored title with its species code and amounts
// (:sequencial_titulo_pagar).
std::string SqlRecarregaTitulo();
// The updated value of the stored title (:sequencial_titulo_pagar).
std::string SqlValorAtualizado();

// The payment history: five branches, the marker /*FILTRO*/ in the first
// (:sequencial, :HOJE).
std::string SqlBaixa();
// The first two foreign currencies of the bank payments
// (:sequencial_titulo_pagar).
std::string SqlConfigVelta();
// The settled totals per currency (:sequencial, :moeda_internacional1,
// :moeda_internacional2).
std::string SqlResumo();
// The currency symbols of the history's captions (:sequencial_titulo_pagar).
std::string SqlCifrasHistorico();

// The views of the other tabs (:sequencial_titulo_pagar unless said).
std::string SqlNotaEntrada();       // :SEQUENCIAL_TITULO_PAGAR
std::string SqlConversao();         // :SEQUENCIAL_TITULO_PAGAR
std::string SqlConversaoOrigem();   // :SEQUENCIAL_CONVERSAO
std::string SqlConversaoDestino();  // :SEQUENCIAL_CONVERSAO
std::string SqlTitulosAdiantamento();
std::string SqlTipoBaixa();  // :CHAVE
// The compensation of an advance title (:CHAVE).
std::string SqlTotal();
std::string SqlHistoricoCancelamentoPagFor();
std::string SqlHistoricoAprovacao();
std::string SqlParametros();  // :codigo_empresa
std::string SqlAux();         // :TIPO_ENTIDADE
std::string SqlCotacao();     // :ORIGEM, :VALOR, :CODIGO_INDICE, :HOJE
std::string SqlCustoTitulo();
std::string SqlTotalModalidade();
std::string SqlOcorrencias();
std::string SqlAnexos();
// The title's cancelled settlements, newest first (`sequencial_titulo`).
std::string SqlHistoricoCancelamentoBaixa();
// The invoices of an inbound invoice's payable titles (:SEQUENCIAL_NOTA_ENTRADA).
std::string SqlVencimentosNotaEntrada();
// The receivable settlements that used the title (:sequencial_titulo_pagar)
// as compensation, counted per title and payment transaction
// (QTDE_TITULOS_COMPENSADOS).
std::string SqlTitulosCompensados();

}  // namespace velta::payables
