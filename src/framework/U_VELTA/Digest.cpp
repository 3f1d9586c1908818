#include "framework/U_VELTA/Digest.h"

#include "platform/os/Digest.h"
#include "platform/rtl/Encoding.h"

namespace {

// The library's 64 symbols of CodificaRadix64.
constexpr std::string_view kRadix64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// One byte per character: its Windows-1252 code.
std::string characterBytes(std::string_view text) {
    return velta::rtl::Utf8ToWin1252(text);
}

}  // namespace

TSHA1Digest CalculaSHA1(std::string_view texto) {
    return velta::os::Sha1(characterBytes(texto));
}

void CalculaSHA1(std::string_view texto, TSHA1Digest& digest) {
    digest = CalculaSHA1(texto);
}

std::string SHA1Hexadecimal(const TSHA1Digest& digest) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (const std::uint8_t byte : digest) {
        hex += kHex[byte >> 4];
        hex += kHex[byte & 0x0F];
    }
    return hex;
}

std::string CodificaRadix64(std::string_view texto) {
    const std::string bytes = characterBytes(texto);
    std::string encoded;
    encoded.reserve(bytes.size() * 4 / 3 + 2);
    unsigned int buffer = 0;
    int bits = 0;
    for (const char c : bytes) {
        buffer = ((buffer << 8) | static_cast<unsigned char>(c)) & 0xFFFF;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            encoded += kRadix64Alphabet[(buffer >> bits) & 0x3F];
        }
    }
    if (bits > 0)
        encoded += kRadix64Alphabet[(buffer << (6 - bits)) & 0x3F];
    return encoded;
}
