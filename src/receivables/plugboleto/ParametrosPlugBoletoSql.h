#pragma once

// The SQL texts of the titles a slip run registers at the bank-collection
// service, one text for every screen that registers: the title with the
// columns of the registration map (its client, postal-code city, company,
// bank, accounts, species and wallet, invoice and order), the bank's slip
// observation that follows the current title, and the registered titles
// whose PDFs are requested.

#include <string>

namespace velta::db {
class Dataset;
class Query;
}  // namespace velta::db

enum class TConsultaPlugBoleto {
    // One title (:TITULO_RECEBER) with the value option (:OPCAO_VALOR) and
    // the base date (:DATA_BASE), the bank code padded to three digits and
    // the title's homologation state (conta_homologada).
    TituloDialogo,
    // As TituloDialogo for a generated title: the bank code as it is, only
    // collection species of type "CO", no conta_homologada.
    TituloComplementar,
    // The open collection titles of the invoices under key 7, at their own
    // value and due date.
    NotasConsole,
};

std::string SqlParametrosPlugBoleto(TConsultaPlugBoleto consulta);

// OBSERVACAO_BOLETO: the account's (:SEQUENCIAL_CONTA_CORRENTE) when it
// uses its own, else the bank's (:BANCO).
std::string SqlObservacaoBancoPlugBoleto();
// Gives Observacao that text, its parameters taken before every opening
// from the current row of Titulos (CODIGO_BANCO, SEQ_CONTA_CORRENTE_DEFAULT).
void LigaObservacaoBanco(velta::db::Query& Observacao, velta::db::Dataset& Titulos);

// SEQUENCIAL_TITULO_RECEBER, VALOR, ID_INTEGRACAO_PLUGBOLETO and CNPJ (the
// cedente the title was registered with: its company) of the title
// :TITULO_RECEBER.
std::string SqlSolicitaPlugBoleto();
