#pragma once

// The kit's configuration file and its way to SEFAZ.

#include <string>

#include "platform/fiscalkit/Components.h"

namespace velta::fiscalkit {

// Reads the component's section ("NFe", "CTe", …) of the INI file into its
// settings. Raises Exception naming the file when it cannot be read.
void ApplyKitConfig(TspdComponent& component, const std::string& path, const std::string& section);

// The transport of a configured component: SOAP 1.2 over HTTPS to the
// address its servers file gives for the authoriser and service.
ServiceTransport DefaultTransport(TspdComponent& component, const std::string& kind);

// The IBGE code of a state ("SP" → "35"); empty for an unknown state.
std::string CodigoUF(const std::string& uf);
// The state of an IBGE code ("35" → "SP").
std::string SiglaUF(const std::string& codigo);

}  // namespace velta::fiscalkit
