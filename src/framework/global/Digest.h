#pragma once

// SHA-1 digest with its hexadecimal and 6-bit text forms; the e-document
// consoles chain them for the CT-e technical-responsible hash:
// CodificaRadix64(SHA1Hexadecimal(CalculaSHA1(text))).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

using TSHA1Digest = std::array<std::uint8_t, 20>;

// The SHA-1 digest (FIPS 180-1) of the text, each character taken as one
// byte (its Windows-1252 code).
TSHA1Digest CalculaSHA1(std::string_view texto);
void CalculaSHA1(std::string_view texto, TSHA1Digest& digest);

// The digest as 40 lower-case hexadecimal digits, high half of each byte first.
std::string SHA1Hexadecimal(const TSHA1Digest& digest);

// The text's characters read as 8-bit values into a bit stream, most
// significant bit first, written six bits at a time with the library's
// alphabet (A-Z, a-z, 0-9, "+", "/"); a last group of fewer than six bits is
// filled with zero bits on the right; no padding symbols.
std::string CodificaRadix64(std::string_view texto);
