// VELTA_MAT.CNPJ: the check digits of a CNPJ or a CPF.
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Routines.h"

namespace velta::database {

namespace {

// Modulus 11 over the digits before `position`, weights 2, 3, ... from the
// right, back to 2 after `limit`; a remainder below 2 gives 0.
int CheckDigit(const std::string& digits, std::size_t position, int limit) {
    int sum = 0;
    int weight = 2;
    for (std::size_t i = position; i-- > 0;) {
        sum += (digits[i] - '0') * weight;
        weight = weight == limit ? 2 : weight + 1;
    }
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

bool DigitsMatch(const std::string& digits, int limit) {
    const std::size_t n = digits.size();
    return CheckDigit(digits, n - 2, limit) == digits[n - 2] - '0' &&
           CheckDigit(digits, n - 1, limit) == digits[n - 1] - '0';
}

bool CnpjOrCpfDigitsValid(std::string_view text) {
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    if (digits.size() == 14)
        return DigitsMatch(digits, 9);
    if (digits.size() == 11)
        return DigitsMatch(digits, 11);
    return false;
}

}  // namespace

void RegisterMatCnpj() {
    // "S" when the text's digits are a CNPJ (14) or a CPF (11) with right
    // check digits, else "N".
    db::RoutineRegistry::Instance().Register(
        {"VELTA_MAT.CNPJ",
         {{"P_CNPJ", db::ParamDirection::Input, std::nullopt}},
         true,
         [](db::RoutineCall& call) {
             return rtl::Variant(CnpjOrCpfDigitsValid(rtl::VarToStr(call.Arg("P_CNPJ"))) ? "S"
                                                                                         : "N");
         }});
}

}  // namespace velta::database
