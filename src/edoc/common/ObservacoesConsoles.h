#pragma once

// The observations dialog of the electronic-document consoles: the query
// of a document's observation (inbound or outbound note, CT-e, MDF-e), the
// check of an invoice selection and the dialog opened on one document.

#include <string>

class IImplementsEdoc;
namespace velta::db {
class DataSource;
class Dataset;
class Query;
}  // namespace velta::db
namespace velta::ui {
class Component;
}

// The observation of one document, by its parameter (ID_NOTA_FISCAL,
// ID_CTE or ID_MDFE; the others unset), kind first ("ne", "ns", "ct", "mdf").
void sqlObservacoes(velta::db::Query& q);

// The invoices may have their observations edited: every one in typing, or
// some cancelled (shown read-only); else the warning, false.
bool SelecaoObservacoesPermitida(velta::db::Dataset& selecao);

// Freight bills and manifests may have their observations edited only in
// typing: no row gives the warning `semSelecao`, a row whose `campoSituacao`
// is not "D" the warning `foraDigitacao`; false then.
bool SelecaoObservacoesDigitacaoPermitida(velta::db::Dataset& selecao, const char* campoSituacao,
                                          const char* semSelecao, const char* foraDigitacao);

// Reopens the observation of one document and shows it in the dialog,
// handed the document's situation, the query's database, its data source and
// the console; the dialog's pending edits are dropped when it closes.
void AbreObservacoes(velta::ui::Component* dono, velta::db::Query& q, velta::db::DataSource& ds,
                     IImplementsEdoc* console, const char* parametro, double id,
                     const std::string& situacao);
