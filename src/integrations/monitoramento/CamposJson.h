#pragma once

// The console's JSON value look-up on a parsed reply (the sources of this
// folder only: it carries the JSON library's header).

#include <nlohmann/json.hpp>
#include <string>

namespace velta::integrations::monitoramento {

// The text of the first scalar member named `nome` (any case, trimmed)
// with a non-empty text, depth first; arrays are searched in their first
// element only. Strings give their content, other scalars their JSON text.
bool BuscaCampoJson(const nlohmann::json& objeto, const std::string& nome, std::string& valor);
std::string CampoJson(const nlohmann::json& objeto, const std::string& nome);

}  // namespace velta::integrations::monitoramento
