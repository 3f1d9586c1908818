#pragma once

// The messages of the synchronous CT-e and MDF-e reception services: the
// document compressed in the gzip format and encoded in Base64.

#include <string>
#include <string_view>

namespace velta::fiscalkit {

std::string CompressMessage(std::string_view xml);
// Raises Exception when the text is not Base64 of a gzip stream.
std::string DecompressMessage(std::string_view base64);

}  // namespace velta::fiscalkit
