#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace velta::os {

// The SHA-1 digest (FIPS 180) of the bytes, through the system's crypto
// library.
std::array<std::uint8_t, 20> Sha1(std::string_view bytes);

}  // namespace velta::os
