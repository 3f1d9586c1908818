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

}  // namespace velta::inbound
