#pragma once

// The recipient-manifest history of an access key: one row per event SEFAZ
// accepted, with its whole answer. Written so that it survives the caller's
// rollback (the authority keeps the event whatever the caller does); the key
// of the row is the database's, so a key's last event is its greatest row.

#include <string>

namespace velta::inbound {

// evento: "1" to "4" (NF-e), "X" or "CX" (CT-e); the justification null
// when empty.
void RegistraEventoManifesto(const std::string& chave, const std::string& evento,
                             const std::string& justificativa, const std::string& retorno,
                             double empresa);

// The database time as SEFAZ takes an event time: year-month-day "T" time.
std::string DataHoraEventoManifesto();

}  // namespace velta::inbound
