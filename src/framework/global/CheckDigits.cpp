/*
 * Computes modulus 10 and modulus 11 check digits and compares them with the digits a code
 * carries. The public routines turn the text into a vector of integers, either strictly or
 * skipping what is no digit, and hand it to shared sums that weight it from the right. The two
 * validators test the length ahead of the strict conversion, so an overlong text answers false
 * without raising. Nothing is kept between calls.
 */
#include "framework/global/CheckDigits.h"

#include "framework/global/CodigoBarrasFebraban.h"

#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

namespace {

// Each character converted as an integer of its own, as the routines read
// their codes; the conversion error names the offending character.
std::vector<int> digitsStrict(std::string_view text) {
    std::vector<int> digits;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        // Moves pos past one whole character, so the error message shows an accented letter intact
        // instead of its first byte.
        velta::rtl::DecodeUtf8(text, pos);
        const std::string_view character = text.substr(start, pos - start);
        if (character.size() != 1 || character[0] < '0' || character[0] > '9')
            throw velta::rtl::EConvertError("'" + std::string(character) +
                                            "' is not a valid integer value");
        digits.push_back(character[0] - '0');
    }
    return digits;
}

std::vector<int> digitsOnly(std::string_view text) {
    std::vector<int> digits;
    // Going byte by byte is enough: no byte of a multi-byte UTF-8 character falls between '0' and
    // '9'.
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits.push_back(c - '0');
    return digits;
}

// Sum of the digits weighted 2, 3, ... up to `limit` from the right, then
// starting again at 2.
int weightedSum(const std::vector<int>& digits, int limit) {
    int sum = 0;
    int weight = 2;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += *it * weight;
        // With a limit of 3 the digits 4, 5, 6 give 6 * 2 + 5 * 3 + 4 * 2 = 35.
        weight = weight >= limit ? 2 : weight + 1;
    }
    return sum;
}

// Weights 2, 1, 2, ... from the right, the two decimal digits of each
// product added.
int modulus10Sum(const std::vector<int>& digits) {
    int sum = 0;
    int weight = 2;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        const int product = *it * weight;
        // A product is at most 18, so two digits cover it: 7 * 2 = 14 adds 1 + 4 = 5.
        sum += product / 10 + product % 10;
        weight = 3 - weight;
    }
    return sum;
}

int modulus10Digit(const std::vector<int>& digits) {
    // A sum of 27 leaves 7 and gives 3; a remainder of 0 needs its own case because 10 is not a
    // single digit.
    const int remainder = modulus10Sum(digits) % 10;
    return remainder == 0 ? 0 : 10 - remainder;
}

// 11 - remainder, with a remainder of 0 or 1 giving 0.
int modulus11Digit(const std::vector<int>& digits, int limit) {
    // A sum of 35 leaves 2 and gives 9. A remainder of 1 would give 10, which does not fit in one
    // digit.
    const int remainder = weightedSum(digits, limit) % 11;
    return remainder <= 1 ? 0 : 11 - remainder;
}

// Digit at 1-based `position`, 0 past the end.
int digitAt(const std::vector<int>& digits, std::size_t position) {
    return position <= digits.size() ? digits[position - 1] : 0;
}

}  // namespace

void ConfereDigitos(std::string_view texto) {
    // The digits are discarded, as the exception is the only result wanted; an empty text passes.
    digitsStrict(texto);
}

bool ValidaCodigoBarras(std::string_view codigo) {
    constexpr std::size_t kLength = 44;
    constexpr std::size_t kCheckPosition = 5;
    if (velta::rtl::Utf8Length(codigo) > kLength)
        return false;
    const std::vector<int> digits = digitsStrict(codigo);
    if (digits.size() < kCheckPosition)
        return false;
    std::vector<int> others;
    // The check digit is left out of its own sum. Running to 44 whatever the length keeps each
    // digit at the weight of its position.
    for (std::size_t position = 1; position <= kLength; ++position)
        if (position != kCheckPosition)
            others.push_back(digitAt(digits, position));
    const int remainder = weightedSum(others, 9) % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so they become 1.
    // The expected digit is therefore never 0.
    const int expected = (remainder == 0 || remainder == 1 || remainder == 10) ? 1 : 11 - remainder;
    return expected == digits[kCheckPosition - 1];
}

bool ValidaLinhaDigitavel(std::string_view linha) {
    constexpr std::size_t kLength = 47;
    if (velta::rtl::Utf8Length(linha) > kLength)
        return false;
    const std::vector<int> digits = digitsStrict(linha);
    // Each field: its first and last position, its check digit after it.
    for (const CampoLinhaDigitavel& field : kCamposLinhaDigitavel) {
        const std::size_t checkPosition = static_cast<std::size_t>(field.fim) + 1;
        // A text that ends before the check digit of a field fails.
        if (checkPosition > digits.size())
            return false;
        std::vector<int> fieldDigits;
        for (std::size_t position = static_cast<std::size_t>(field.inicio);
             position <= static_cast<std::size_t>(field.fim); ++position)
            fieldDigits.push_back(digits[position - 1]);
        if (modulus10Digit(fieldDigits) != digits[checkPosition - 1])
            return false;
    }
    // Only the field digits were compared; ConfereLinhaBoleto tests the general digit on the
    // rebuilt barcode.
    return true;
}

std::string DigitoAgenciaConta(std::string_view numero) {
    constexpr std::size_t kWidth = 7;
    std::vector<int> digits = digitsStrict(numero);
    // Must come before the padding, where the unsigned subtraction would wrap around for a longer
    // number.
    if (digits.size() > kWidth)
        throw velta::rtl::EConvertError("Número de agência ou conta com mais de 7 dígitos: " +
                                        std::string(numero));
    // The zeros add nothing to the sum: 123 gives 3 * 2 + 2 * 3 + 1 * 4 = 16, remainder 5, digit
    // 6.
    digits.insert(digits.begin(), kWidth - digits.size(), 0);
    // 2, 7, 6, 5, 4, 3, 2 from the left are 2 to 7 from the right, then 2.
    return std::to_string(modulus11Digit(digits, 7));
}

std::string DigitoAgenciaConta(std::string_view numero, std::string& resultado) {
    resultado = DigitoAgenciaConta(numero);
    return resultado;
}

std::string DigitoModulo11(std::string_view numero, int limite, bool bruto) {
    const std::vector<int> digits = digitsStrict(numero);
    // The raw remainder can be 10, so this result may have two characters.
    if (bruto)
        return std::to_string(weightedSum(digits, limite) % 11);
    return std::to_string(modulus11Digit(digits, limite));
}

int DigitoVerificadorModulo(std::string_view numero, int modulo) {
    const std::vector<int> digits = digitsOnly(numero);
    if (modulo == 10)
        return modulus10Digit(digits);
    if (modulo == 11)
        return modulus11Digit(digits, 9);
    // This 0 looks the same as a computed digit of 0, so callers should pass 10 or 11.
    return 0;
}
