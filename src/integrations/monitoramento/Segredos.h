#pragma once

// Secrets of the trip-monitoring calls kept out of the log and the screen.

#include <string>

namespace velta::integrations::monitoramento {

// A JSON text with the values of its secret members ("uuid", "token",
// "access_token", "refresh_token", "password", any case, at any depth)
// replaced by "***"; any other text, and JSON without such members, as it is.
std::string MascaraSegredos(const std::string& texto);

}  // namespace velta::integrations::monitoramento
