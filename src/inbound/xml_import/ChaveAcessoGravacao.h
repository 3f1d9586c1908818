#pragma once

// The import's save of a received NF-e, inside its transaction: the inbound
// invoices locked and the access key looked for again, so that two
// workstations importing one document never make two invoices of it.

#include <string>

namespace velta::db {
class Database;
}

namespace velta::inbound {

// Takes the lock of VELTA_MAT.NOTA_ENTRADA (held until the save's
// transaction ends) and refuses, with the words of the import's own check,
// when the company has an invoice of access key `chave` already (one that
// another workstation saved since the document was read). An empty key
// checks nothing.
void ConfereChaveNaGravacao(db::Database& base, double empresa, const std::string& chave);

}  // namespace velta::inbound
