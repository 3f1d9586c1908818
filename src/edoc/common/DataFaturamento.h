#pragma once

// The billing-date control of the electronic-document consoles: when the
// opener imposes a billing date, every invoice of the load list sent in the
// normal form must leave on that date, and the date must be open for the
// company.

#include <string>

namespace velta::db {
class Query;
}

// The billing date (short date text) open for the company, and the
// invoice's exit date (text) that very day (an invoice without one does
// not belong to it); else the error box and an abort.
void ValidarDataFaturamento(const std::string& dataFaturamento, const std::string& dataSaida,
                            int codigoEmpresa);

// With the control on (`parametro` 1), the check for each row of the load
// list whose FORMA_EMISSAO is 1 against its DATA_SAIDA_ENTRADA; the list is
// left on its first row.
void ControlarDataFaturamentoRomaneio(velta::db::Query& romaneio, int parametro,
                                      const std::string& dataFaturamento, int codigoEmpresa);
