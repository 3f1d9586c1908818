#pragma once

// The bank slips of billed invoices as both electronic-document consoles
// make them: the remittance kind of the titles' default account chooses the
// engine ("SM": the library's slip screen; "PM", "PA", "PG": the PlugBoleto
// service; any other: none); after a send only titles without a stored
// slip are made; every slip account must be homologated first. PlugBoleto
// titles get their bank numbers (each in its own transaction, under the
// numbering lock), are registered at the bank-collection service, their
// PDFs stored with the titles and the first one shown.

#include <string>

#include "edoc/common/IntegracoesPagamento.h"
#include "edoc/kit/GeradorBoletos.h"

namespace velta::db {
class Dataset;
class Query;
}  // namespace velta::db
namespace velta::ui {
class RichEdit;
}

// A console's queries of its slip runs and its log.
struct ConsultasBoletosConsole {
    // The outbound notes of the invoices under key 7 (SqlDocumentosFinanceiros).
    velta::db::Query& documentosFinanceiros;
    // The PlugBoleto titles of the invoices under key 7, its text kept in
    // sqlPlugBoleto; the bank's observation; the registered titles.
    velta::db::Query& parametrosPlugBoleto;
    const std::string& sqlPlugBoleto;
    velta::db::Query& obsBancos;
    velta::db::Query& solicitaPlugBoleto;
    velta::ui::RichEdit& progresso;
    LogIntegracao log;
};

// The texts of the four queries above (the PlugBoleto titles' text is the
// one to keep as sqlPlugBoleto).
void MontarConsultasBoletos(ConsultasBoletosConsole& c);
// One row per outbound note of the invoices under key 7, newest first:
// company, the load's distribution and marchant count, the load, DUPLICATA
// ("S" for a collection of kind "CA", by the order's species else the
// note's), the note and the invoice's ORIGEM.
std::string SqlDocumentosFinanceiros();

// The remittance kind of the default account of the first PlugBoleto title
// of the invoices under key 7: "PG" for an account of the service, else its
// TIPO_REMESSA, "SM" when empty or without titles.
std::string TipoRemessaContaPadrao(ConsultasBoletosConsole& c);
// "PM", "PA" and "PG": the PlugBoleto service's accounts.
bool RemessaPlugBoleto(const std::string& tipo);
// The company generates slips for its return entries (DEVOLUCAO_ENTRADA_BOLETO
// of its materials parameters is 1).
bool DevolucaoEntradaGeraBoleto(double codigoEmpresa);
// The current invoice of `query` (ID_NOTA_FISCAL) is not a client's return
// ("DE"), or is one of a company that makes slips for returns.
bool NotaEntraNosBoletos(velta::db::Dataset& query);
// Every open collection title of the notes under key 9 is on an account
// homologated for its species (a Supplier Pay authorisation passes); the
// first that is not shows the homologation message, false. False without
// any such title (no slip to make).
bool ContasBoletosHomologadas();
// No open title left among those of the notes under key 9.
bool TitulosNotasBaixados();

// After a send: the authorised invoices of `query` (reopened) under key 7;
// PlugBoleto accounts register their titles, "SM" makes the slips
// (opReenviar when the first invoice has a typed line already).
// `devolucoes`: invoices of origin "DE" only when the company generates
// slips for returns (the last one shown rather than sent). Errors logged.
void GerarBoletosAposEnvio(ConsultasBoletosConsole& c, velta::db::Query& query, bool devolucoes);
// The slips of the authorised invoices of `query` under the operation,
// between the console's log lines; keys 7 and 9 cleared after. Errors logged.
void GerarBoletosNotas(ConsultasBoletosConsole& c, velta::db::Dataset& query,
                       TOperacaoBoletoEdoc operacao, bool devolucoes);
// The PlugBoleto run of the invoices under key 7.
void GerarBoletosPlugBoleto(ConsultasBoletosConsole& c);
