#pragma once

// One inbound invoice per access key of a company: the invoice that holds a
// key (one not cancelled: a cancelled or deleted invoice frees its key), and
// the import's save of a received document, inside its transaction, with
// the inbound invoices locked and the key looked for again, so that two
// workstations importing one document never make two invoices of it.

#include <optional>
#include <string>

#include "platform/rtl/Variant.h"

namespace velta::db {
class Database;
}

namespace velta::inbound {

struct TNotaDaChave {
    rtl::Variant sequencial, nota, dataEntrada;
};

// The company's inbound invoice of access key `chave` (trimmed) that is not
// cancelled; none for an empty key.
std::optional<TNotaDaChave> NotaEntradaDaChave(db::Database& base, double empresa,
                                               const std::string& chave);

// The import's own words for such an invoice: "Uma nota de entrada com esta
// chave de acesso já existe cadastrada no sistema", its number and entry
// date, then the key when `chave` is given.
std::string TextoChaveCadastrada(const TNotaDaChave& nota, const std::string& chave);

// Takes the lock of VELTA_MAT.NOTA_ENTRADA (held until the save's
// transaction ends) and refuses, with the words of the import's own check,
// when the company has an invoice of access key `chave` already (one that
// another workstation saved since the document was read). An empty key
// checks nothing.
void ConfereChaveNaGravacao(db::Database& base, double empresa, const std::string& chave);

}  // namespace velta::inbound
