#pragma once

// The SQL pieces both the advance dialog and the header's reimbursement
// read of a supplier advance: its open value, the open value of its
// reimbursement receivables, and the supplier and company families whose
// advances count. They name the payable title T and its advance row A.

#include <string>

namespace velta::inbound {

// T.VALOR less what invoices paid with it, what was offset and what was
// reimbursed.
std::string SqlValorAbertoAdiantamento();

// The open value of the receivables that reimburse advance A (0 when none).
std::string SqlRessarcimentoAbertoAdiantamento();

// "T.CODIGO_FORNECEDOR IN (...)": the supplier group of :CGC_FORNECEDOR
// (the one the purchase orders use, CNPJs compared by their digits).
std::string SqlFamiliaFornecedorAdiantamento();

// "(T.CODIGO_EMPRESA = :CODIGO_EMPRESA OR ...)": the company, its head
// offices, its branches and the branches of its head offices.
std::string SqlFamiliaEmpresaAdiantamento();

// From "FROM" on: the advance and contract titles T (with their supplier F
// and advance row A) of the supplier group of :CGC_FORNECEDOR and the company
// group of :CODIGO_EMPRESA that invoices have not used up: no instalment
// paid with them and no invoice, or worth more than what was paid with them
// and reimbursed.
std::string SqlTitulosAdiantamentoAbertos();

}  // namespace velta::inbound
