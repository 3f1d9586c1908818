#pragma once

// The writes of a received document's complete XML into the register: the
// XML row of a key tied to its register row, and the company's CNPJ the
// register's documents are addressed to.

#include <optional>
#include <string>

#include "platform/rtl/Variant.h"

namespace velta::inbound {

// The digits of the company's CNPJ; "" when the company does not exist.
std::string CnpjDaEmpresa(double empresa);

// The register row of a key (its ID_MDECONSULTARETORNO), null when none.
velta::rtl::Variant RegistroDaChave(const std::string& chave);

// The stored XML of a key; none when the register holds no XML row for it.
std::optional<std::string> XmlArmazenado(const std::string& chave);

// Inserts the XML row of a key for its register row; the database supplies
// its own key.
void GravaXmlRecebido(const std::string& chave, const velta::rtl::Variant& registro,
                      const std::string& especie, const std::string& xml);

}  // namespace velta::inbound
