#pragma once

// The key list VELTA.CLAUSULA_IN: a screen writes the keys of the rows it
// selected under an agreed integer key, and the reader's SQL takes the rows
// whose identifier is "in ( SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE
// CHAVE = k )" (CARACTER or DATA for lists of texts or dates).
//
// Keys that cross screens (all numeric identifiers in NUMERO):
//   0  outbound invoices to print (SEQUENCIAL_NOTA_SAIDA)
//   1  outbound invoices of a trade-bill print
//   7  NF-e (ID_NOTA_FISCAL)
//   9  outbound invoices whose bank slips are handled
//  10  receivable titles (SEQUENCIAL_TITULO_RECEBER) whose bank slips are handled
//  14  loads (SEQUENCIAL_ROMANEIO) for the e-document consoles or a merge
//  16  MDF-e (ID_MDFE) for the consoles; CT-e (ID_CTE) for the print models
// Every other key is written and read inside one screen.
//
// A writer clears its key, inserts one value per selected row, then opens
// the reader. Readers never delete.

#include <vector>

namespace velta::rtl {
class Variant;
}
namespace velta::db {
class Database;
}

// Deletes every row of the key.
void LimpaClausulaIn(int chave);

// Adds one row under the key with the value in the column of its kind:
// numbers (integers of 32 bits and floating point) in NUMERO, date-times in
// DATA, texts in CARACTER. Any other value (Boolean, Null, Unassigned, an
// integer beyond 32 bits) raises "Tipo de dado inválido!" and sends nothing.
void InsereClausulaIn(int chave, const velta::rtl::Variant& valor);
// The same on `database` (a routine handed its connection writes its list
// there, in its own transaction).
void InsereClausulaIn(velta::db::Database& database, int chave, const velta::rtl::Variant& valor);

// The whole list of a key at once: clears the key and inserts every value,
// one prepared statement per value kind, inside one transaction (or the
// caller's, when one is open). The kinds are checked first: one invalid
// value raises "Tipo de dado inválido!" and nothing is written; a write that
// fails half-way leaves the former list (a savepoint inside the caller's
// transaction, which goes on).
void GravaClausulaIn(int chave, const std::vector<velta::rtl::Variant>& valores);
