/*
 * Small text and Variant helpers that return new values and leave their arguments unchanged; month
 * names come from Rotinas, which in turn uses `SomenteNumeros` from here.
 */
#include "framework/global/Text.h"

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variant.h"

std::string SomenteNumeros(std::string_view texto) {
    std::string digits;
    for (char c : texto)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

std::string NomeMes(int mes) {
    return MesPorExtenso(mes);
}

velta::rtl::Variant NvlVariant(const velta::rtl::Variant& valor,
                               const velta::rtl::Variant& padrao) {
    // Only Null is replaced; an empty text or a zero is kept.
    return valor.IsNull() ? padrao : valor;
}

std::string ApagaTrecho(std::string_view texto, int posicao, int quantidade) {
    std::string result(texto);
    velta::rtl::Delete(result, posicao, quantidade);
    return result;
}

std::string CodificaURL(std::string_view texto) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // Three bytes per input byte is the worst case, so the text never has to grow.
    encoded.reserve(texto.size() * 3);
    for (const char c : texto) {
        // A plain `char` may be negative above 0x7F, which would break the table index; "ç" (C3
        // A7) gives "%C3%A7".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                                byte == '_' || byte == '~';
        if (unreserved) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}
