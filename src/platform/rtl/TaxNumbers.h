#pragma once

// The registration numbers of the Brazilian tax registries: CNPJ (legal
// persons, 14 digits) and CPF (natural persons, 11 digits), each ending in
// two modulo-11 check digits.

#include <string_view>

namespace velta::rtl {

// The modulo-11 check digit of a run of digits: weights 2, 3, … up to
// maxWeight from the right, then 2 again; a remainder of 0 or 1 gives '0'.
// The access key's digit uses maxWeight 9, as does the CNPJ's; the CPF's
// weights never restart (maxWeight 11).
char Modulo11Digit(std::string_view digits, int maxWeight);

// Exactly 14 (CNPJ) or 11 (CPF) digits, not all one digit (00000000000000 is
// no number), whose two last digits are the check digits of those before.
bool IsValidCnpj(std::string_view cnpj);
bool IsValidCpf(std::string_view cpf);

}  // namespace velta::rtl
