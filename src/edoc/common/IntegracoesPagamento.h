#pragma once

// The payment services around the sending of a load's NF-e, as both
// electronic-document consoles run them on the selected invoices (key 1):
// Supplier Pay (pre-authorisations before the batch, the billing and the
// bank slips after it and after a resolve, the cancellation after an
// invoice is cancelled) and the card pre-authorisations checked and
// captured at the card checkout. Each step writes into the console's log
// through `log` (text, colour 0, 255 or 32768); an invoice whose step fails
// goes back to processing ("P").

#include <functional>
#include <string>

namespace velta::db {
class Query;
}

using LogIntegracao = std::function<void(const std::string& texto, int cor)>;

// The pre-authorisation of each selected invoice of Supplier Pay's clients
// revalidated; the first failure raises the database's wording.
void SupplierPayRevalidarPreAutorizacoes(velta::db::Query& clientes, const LogIntegracao& log);
// The billing of each authorised one (FS-DA ones in processing when the
// client's credit type lets them go); a failure logs and goes on.
void SupplierPayEnviarFaturamento(velta::db::Query& clientes, const LogIntegracao& log);
// The bank slips of the same invoices; a failure logs and goes on.
void SupplierPaySolicitarBoletos(velta::db::Query& clientes, const LogIntegracao& log);
// The cancellation of an invoice cancelled in the database whose order has
// a Supplier Pay transaction not yet cancelled (inside the caller's open
// transaction, else in its own); a failure raises the database's wording.
void SupplierPayCancelarFaturamento(velta::db::Query& nota, double id_nota_fiscal,
                                    const LogIntegracao& log);

// The card checkout's payment of each authorised card invoice read and its
// newest pre-authorisation checked: expired, in another status than paid or
// authorised, or below the invoice's value puts the invoice in processing.
// A plant without the checkout's address examines nothing.
void ValidarPreAutorizacoesCartao(velta::db::Query& vendas, velta::db::Query& historico,
                                  const LogIntegracao& log);
// The pre-authorised transaction of each authorised card invoice captured.
void CapturarTransacoesCartao(velta::db::Query& vendas, const LogIntegracao& log);
