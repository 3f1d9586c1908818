#pragma once

// Base64 (RFC 4648, standard alphabet, "=" padding).

#include <optional>
#include <string>
#include <string_view>

namespace velta::rtl {

std::string EncodeBase64(std::string_view bytes);
// Nothing when the text is not base64.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace velta::rtl
