#include "platform/rtl/TaxNumbers.h"

#include <algorithm>

namespace velta::rtl {

namespace {

bool HasValidDigits(std::string_view number, std::size_t length, int maxWeight) {
    if (number.size() != length ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    if (number.find_first_not_of(number.front()) == std::string_view::npos)
        return false;
    return Modulo11Digit(number.substr(0, length - 2), maxWeight) == number[length - 2] &&
           Modulo11Digit(number.substr(0, length - 1), maxWeight) == number[length - 1];
}

}  // namespace

char Modulo11Digit(std::string_view digits, int maxWeight) {
    int sum = 0;
    int weight = 2;
    for (std::size_t i = digits.size(); i-- > 0;) {
        sum += (digits[i] - '0') * weight;
        weight = weight == maxWeight ? 2 : weight + 1;
    }
    const int rest = sum % 11;
    return rest < 2 ? '0' : static_cast<char>('0' + (11 - rest));
}

bool IsValidCnpj(std::string_view cnpj) {
    return HasValidDigits(cnpj, 14, 9);
}

bool IsValidCpf(std::string_view cpf) {
    return HasValidDigits(cpf, 11, 11);
}

}  // namespace velta::rtl
