#include <random>

#include "framework/RolePassword.h"
#include "framework/global/FilesShell.h"
#include "platform/rtl/Exceptions.h"

namespace {

// The library's part of the scrambler's key: the deployment setting
// SCRAMBLER_KEY, by default the value the installations were given. Any text
// serves as long as the same one writes and reads: it keeps a configuration
// fingerprint whose change must be noticed, it protects no secret.
constexpr std::string_view kKeyTextPadrao = "VELTA-Embaralha-7Q2m9Xc4";

std::string KeyText() {
    const std::string configurada = ValorConfiguracaoVelta("SCRAMBLER_KEY");
    return configurada.empty() ? std::string(kKeyTextPadrao) : configurada;
}

constexpr char kHex[] = "0123456789ABCDEF";

void appendHex(std::string& out, unsigned value) {
    out += kHex[(value >> 4) & 0x0F];
    out += kHex[value & 0x0F];
}

unsigned hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    throw velta::rtl::EConvertError(std::string("'") + c + "' is not a valid hexadecimal digit");
}

// Each output byte: the input byte mixed with the key byte, then added to
// the previous output byte (the start value for the first one).
std::string scramble(std::string_view text, const std::string& key) {
    std::random_device random;
    unsigned previous = std::uniform_int_distribution<unsigned>(0, 255)(random);
    std::string out;
    out.reserve(2 + text.size() * 2);
    appendHex(out, previous);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned byte = static_cast<unsigned char>(text[i]);
        const unsigned keyByte = static_cast<unsigned char>(key[i % key.size()]);
        previous = ((byte ^ keyByte) + previous) & 0xFF;
        appendHex(out, previous);
    }
    return out;
}

std::string unscramble(std::string_view hex, const std::string& key) {
    if (hex.size() % 2 != 0)
        throw velta::rtl::EConvertError("'" + std::string(hex) + "' is not a scrambled text");
    std::string out;
    out.reserve(hex.size() / 2);
    unsigned previous = 0;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const unsigned value = hexValue(hex[i]) * 16 + hexValue(hex[i + 1]);
        if (i > 0) {
            const std::size_t index = i / 2 - 1;
            const unsigned keyByte = static_cast<unsigned char>(key[index % key.size()]);
            out += static_cast<char>(((value - previous) & 0xFF) ^ keyByte);
        }
        previous = value;
    }
    return out;
}

}  // namespace

std::string EmbaralhaTexto(std::string_view modo, std::string_view texto,
                           std::string_view prefixo) {
    const std::string key = std::string(prefixo) + KeyText();
    if (modo == "E")
        return scramble(texto, key);
    if (modo == "D")
        return texto.empty() ? std::string() : unscramble(texto, key);
    return {};
}
