#pragma once

// The carrier's registration as the Belgarin and Aldroveno forms print it:
// the CNPJ (entity of kind "J") or CPF of the carrier's entity; without a
// carrier or an entity row, the invoice's carrier document with the CNPJ
// mask (its separators alone when it has no digits).

#include <string>

namespace velta::db {
class Dataset;
}

namespace velta::printing {

// `nota`'s current row gives SEQUENCIAL_TRANSPORTADORA and
// CGC_TRANSPORTADORA; `tag` marks the statement.
std::string DocumentoDoTransportador(const db::Dataset& nota, const std::string& tag);

}  // namespace velta::printing
