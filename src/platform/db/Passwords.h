#pragma once

#include <string>
#include <string_view>

namespace velta::db {

// The stored form of a password: PBKDF2-HMAC-SHA256 of the password with
// `salt` over `iterations` rounds, as lower-case hex.
std::string HashPassword(std::string_view password, std::string_view salt, int iterations);
// A new random salt (hex).
std::string NewSalt();
// Compares two hashes in constant time.
bool SameHash(std::string_view a, std::string_view b);

}  // namespace velta::db
