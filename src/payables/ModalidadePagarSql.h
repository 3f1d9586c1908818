#pragma once

// The SQL texts of a title's payment-modality rows: the query with its
// derived columns and the statements that write a row.

#include <string>

namespace velta::payables {

// The rows of the title (:SEQUENCIAL_TITULO_PAGAR) with the payee account
// proposed from the supplier, the bank names, the social-security code,
// the title's settled, rejected and posted totals and the typed line's
// four blocks.
std::string SqlTituloModalidade();
// Update, insert and delete of one row (":OLD_" the stored key).
std::string SqlAlteraModalidade();
std::string SqlInsereModalidade();
std::string SqlExcluiModalidade();

}  // namespace velta::payables
