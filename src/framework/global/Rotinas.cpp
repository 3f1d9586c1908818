/*
 * Formats, cleans and parses text, dates and amounts. The alignment functions all go through
 * `padded`, the accent and character replacements through `mapCharacters`, and the CNPJ and CPF
 * masks through `maskedNumber`, so a change in one of these helpers reaches its whole family.
 * Digits are picked out by `SomenteNumeros` from Text.h, which itself includes Rotinas.h, so the
 * two units lean on each other. No function keeps state between calls except the printers' table,
 * which is built once; `TextoParaValor` also depends on the current format settings.
 */
#include "framework/global/Rotinas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "framework/global/Text.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

namespace rtl = velta::rtl;

namespace {

constexpr std::array<const char*, 12> kMonthNames = {
    "Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
    "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

int characterCount(std::string_view text) {
    return static_cast<int>(rtl::Utf8Length(text));
}

std::string padded(std::string_view text, int width, char fill, bool inFront) {
    // The clamp at 0 keeps a text wider than the field from turning into a huge unsigned count.
    // For " 12 " and width 6 the count is 2, and with the text trimmed to "12" the result has 4
    // characters.
    const int count = std::max(0, width - characterCount(text));
    std::string result = rtl::Trim(text);
    if (inFront)
        result.insert(0, static_cast<std::size_t>(count), fill);
    else
        result.append(static_cast<std::size_t>(count), fill);
    return result;
}

// Copies the text, replacing each character for which `replace` answers a
// substitute; the bytes of every other character are kept as they are.
template <typename Replace>
std::string mapCharacters(std::string_view text, Replace replace) {
    std::string result;
    result.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        // `DecodeUtf8` moves `pos` past the character it read, which both advances the loop and
        // marks out the bytes from `start` to `pos` to be copied when there is no substitute.
        const char32_t c = rtl::DecodeUtf8(text, pos);
        if (const std::optional<char32_t> substitute = replace(c))
            rtl::AppendUtf8(result, *substitute);
        else
            result.append(text.substr(start, pos - start));
    }
    return result;
}

// The printers' table of RetiraAcentos: groups of characters and what each
// one becomes.
const std::unordered_map<char32_t, char32_t>& printerTable() {
    // Built on the first call and shared afterwards; the reference returned stays valid because
    // the table is static.
    static const std::unordered_map<char32_t, char32_t> table = [] {
        // One character maps to exactly one, so Æ gives "A" and not "AE"; fixed-width forms rely
        // on the count staying the same.
        const std::pair<std::u32string_view, char32_t> groups[] = {
            {U"\"'£¤©¬±¶¼½¾¿Þ÷þ\u201D\u2020\u2021", U' '},
            {U"ÀÁÂÃÄÅÆ", U'A'},
            {U"¦ªàáâãäåæ", U'a'},
            {U"Ç", U'C'},
            {U"¢ç", U'c'},
            {U"Ð", U'D'},
            {U"ÈÉÊË", U'E'},
            {U"èéêë", U'e'},
            {U"¡ÌÍÎÏ", U'I'},
            {U"ìíîï", U'i'},
            {U"Ñ", U'N'},
            {U"ñ", U'n'},
            {U"ÒÓÔÕÖØ", U'O'},
            {U"§°ºòóôõöø", U'o'},
            {U"ÙÚÛ", U'U'},
            {U"µùúû", U'u'},
            {U"ÝŸ", U'Y'},
            {U"¥ýÿ", U'y'},
            {U"ß", U'b'},
            {U"Œ", U'R'},
            {U"œŠ", U'S'},
            {U"Ž", U'Z'},
            {U"ž", U'z'},
            {U"ƒ", U'f'},
            {U"²", U'2'},
            {U"³", U'3'},
        };
        std::unordered_map<char32_t, char32_t> built;
        // `emplace` does not overwrite, so a character listed in two groups would keep the
        // replacement of the earlier group.
        for (const auto& [characters, replacement] : groups)
            for (char32_t c : characters)
                built.emplace(c, replacement);
        return built;
    }();
    return table;
}

// The base letter of the 48 accented letters of TrocaLetrasAcentuadas.
std::optional<char32_t> accentedBase(char32_t c) {
    // Latin-1 ranges, upper case; lower case sits 0x20 above.
    const struct {
        char32_t first;
        char32_t last;
        char32_t base;
    } ranges[] = {{U'À', U'Ä', U'A'}, {U'Ç', U'Ç', U'C'}, {U'È', U'Ë', U'E'}, {U'Ì', U'Ï', U'I'},
                  {U'Ñ', U'Ñ', U'N'}, {U'Ò', U'Ö', U'O'}, {U'Ù', U'Ü', U'U'}};
    // É (U+00C9) falls in È-Ë and gives "E"; é (U+00E9) falls in the same range shifted by 0x20
    // and gives "E" + 0x20, which is "e", since ASCII has the same distance between cases. Å and Ø
    // lie outside the ranges and stay.
    for (const auto& range : ranges) {
        if (c >= range.first && c <= range.last)
            return range.base;
        if (c >= range.first + 0x20 && c <= range.last + 0x20)
            return range.base + 0x20;
    }
    return std::nullopt;
}

// The digits of the text as a number written with at least `width` digits
// and laid out in groups from the right: the first group takes whatever is
// left, so nothing is lost.
std::string maskedNumber(std::string_view text, std::size_t width,
                         std::initializer_list<std::pair<std::size_t, char>> groupsFromRight) {
    // Going through an integer drops extra leading zeros before the width is applied, and is also
    // what makes a text without digits raise.
    std::string digits = std::to_string(rtl::StrToInt64(SomenteNumeros(text)));
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    std::string result;
    std::size_t end = digits.size();
    // `width` must be at least the sum of the group lengths, or `end - length` would wrap around.
    // For a CNPJ, "1234567890" is padded to "00001234567890"; the groups then take "90", "5678",
    // "234" and "001", leaving "00" in front: "00.001.234/5678-90".
    for (const auto& [length, separator] : groupsFromRight) {
        result.insert(0, digits.substr(end - length, length));
        result.insert(result.begin(), separator);
        end -= length;
    }
    // A number longer than the mask keeps its extra digits in the leading group: 12 digits in the
    // CPF mask, "123456789012", give "1234.567.890-12".
    return digits.substr(0, end) + result;
}

}  // namespace

std::string AlinhaDireita(std::string_view texto, int largura) {
    return padded(texto, largura, ' ', true);
}

std::string AlinhaEsquerda(std::string_view texto, int largura) {
    return padded(texto, largura, ' ', false);
}

// A sign gets no special treatment: "-5" with width 4 gives "00-5".
std::string AlinhaDireitaZeros(std::string_view texto, int largura) {
    return padded(texto, largura, '0', true);
}

std::string AparaEspacos(std::string_view texto) {
    return AparaEspacosEsquerda(AparaEspacosDireita(texto));
}

std::string AparaEspacosEsquerda(std::string_view texto) {
    const auto first = texto.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(texto.substr(first));
}

std::string AparaEspacosDireita(std::string_view texto) {
    const auto last = texto.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(texto.substr(0, last + 1));
}

// The character is encoded first, so one that takes several bytes is repeated whole.
std::string ReplicaCaracter(char32_t caracter, int quantidade) {
    std::string one;
    rtl::AppendUtf8(one, caracter);
    return ReplicaTexto(one, quantidade);
}

std::string ReplicaTexto(std::string_view texto, int quantidade) {
    return velta::rtl::DupeString(texto, quantidade);
}

std::string Espacos(int quantidade) {
    // A negative count would otherwise convert to an enormous unsigned length.
    return std::string(quantidade > 0 ? quantidade : 0, ' ');
}

std::string MesPorExtenso(int mes) {
    // The check must come before the lookup, because indexing the array does not test its bounds.
    if (mes < 1 || mes > 12)
        throw rtl::Exception("Mês inválido: " + std::to_string(mes));
    return kMonthNames[mes - 1];
}

TPartesDataHora DecompoeDataHora(rtl::TDateTime dataHora) {
    const rtl::DateParts date = rtl::DecodeDate(dataHora);
    const rtl::TimeParts time = rtl::DecodeTime(dataHora);
    // The values are placed by position, so their order must match the fields of
    // `TPartesDataHora`; returning 16 bits here keeps the braces from rejecting a narrowing
    // conversion.
    const auto word = [](int value) { return static_cast<std::uint16_t>(value); };
    return {word(date.year),   word(date.month),  word(date.day),        word(time.hour),
            word(time.minute), word(time.second), word(time.millisecond)};
}

rtl::TDateTime PrimeiroDiaMes(rtl::TDateTime data) {
    const rtl::DateParts date = rtl::DecodeDate(data);
    return rtl::EncodeDate(date.year, date.month, 1);
}

std::string RetiraAcentos(std::string_view texto) {
    const auto& table = printerTable();
    return mapCharacters(texto, [&table](char32_t c) -> std::optional<char32_t> {
        const auto found = table.find(c);
        if (found == table.end())
            return std::nullopt;
        return found->second;
    });
}

std::string TrocaLetrasAcentuadas(std::string_view texto) {
    return mapCharacters(texto, accentedBase);
}

std::string TrocaCaracter(std::string_view texto, char32_t de, char32_t para) {
    // Whole characters are compared, not bytes, so the result may have another byte length, as
    // when "ç" becomes "c".
    return mapCharacters(texto, [de, para](char32_t c) -> std::optional<char32_t> {
        if (c != de)
            return std::nullopt;
        return para;
    });
}

std::string FormataNumero15Digitos(std::string_view texto) {
    std::string digits = SomenteNumeros(texto);
    // With nothing but zeros, or no digits, the search gives npos, `min` turns it into the full
    // length and the text empties; the padding then writes 15 zeros. No integer is involved, so
    // more than 15 significant digits stay whole.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.size() < 15)
        digits.insert(0, 15 - digits.size(), '0');
    return digits;
}

std::string FormataCNPJ(std::string& texto) {
    // The explicit view selects the other overload; passing `texto` itself would call this
    // function again without end. When the conversion raises, the variable keeps its old text.
    texto = FormataCNPJ(std::string_view(texto));
    return texto;
}

std::string FormataCNPJ(std::string_view texto) {
    return maskedNumber(texto, 14, {{2, '-'}, {4, '/'}, {3, '.'}, {3, '.'}});
}

std::string FormataCPF(std::string& texto) {
    texto = FormataCPF(std::string_view(texto));
    return texto;
}

std::string FormataCPF(std::string_view texto) {
    return maskedNumber(texto, 11, {{2, '-'}, {3, '.'}, {3, '.'}});
}

double TextoParaValor(std::string_view texto, double padrao) {
    // With the decimal comma the dots are thousands separators; with a
    // decimal point the commas are.
    const char thousands = rtl::FormatSettings().DecimalSeparator == ',' ? '.' : ',';
    std::string text(texto);
    // Separators go wherever they stand: with a decimal comma, "1.234,56" reads as 1234.56 and
    // "1.5" as 15.
    std::erase(text, thousands);
    return rtl::StrToFloatDef(text, padrao);
}

double ArredondaDecimais(double numero, int casas) {
    const double factor = std::pow(10.0, casas);
    // The tie rule sees the binary product: 1.015 x 100 falls just below 101.5 and gives 1.01,
    // where an exact half would give 1.02.
    return static_cast<double>(rtl::Round(numero * factor)) / factor;
}

std::int64_t ArredondaInteiro(rtl::Currency valor) {
    // The amount's integer count of ten-thousandths.
    const std::int64_t scaled = valor.Raw();
    const std::int64_t whole = scaled / 10000;
    // Integer division already truncates toward zero, so negatives need no step of their own:
    // 2.4999 is 24999, remainder 4999, and gives 2; -2.9 is -29000 and gives -2.
    return scaled > 0 && scaled % 10000 >= 5000 ? whole + 1 : whole;
}
