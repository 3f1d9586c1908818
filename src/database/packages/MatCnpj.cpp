// VELTA_MAT.CNPJ: the check digits of a CNPJ or a CPF.
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Routines.h"
#include "platform/rtl/TaxNumbers.h"

namespace velta::database {

namespace {

bool CnpjOrCpfDigitsValid(std::string_view text) {
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    return digits.size() == 14 ? rtl::IsValidCnpj(digits) : rtl::IsValidCpf(digits);
}

}  // namespace

void RegisterMatCnpj() {
    // "S" when the text's digits are a CNPJ (14) or a CPF (11) with right
    // check digits, else "N" (a number of one repeated digit is none).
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
