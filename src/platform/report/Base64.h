#pragma once

// Base64 for the pictures of the stored format (internal to the report engine).

#include <optional>
#include <string>
#include <string_view>

namespace velta::report {

std::string EncodeBase64(std::string_view bytes);
// Nothing when the text is not base64.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace velta::report
