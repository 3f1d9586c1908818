#include "framework/global/Digest.h"

#include "platform/os/Digest.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/Encoding.h"

namespace {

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
    // Base64 of the Windows-1252 bytes, without the "=" padding.
    std::string encoded = velta::rtl::EncodeBase64(characterBytes(texto));
    while (!encoded.empty() && encoded.back() == '=')
        encoded.pop_back();
    return encoded;
}
