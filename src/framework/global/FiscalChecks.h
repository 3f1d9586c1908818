#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"

namespace velta::rtl {
class Variant;
}

// Checks an NF-e access key against the data typed for the invoice and
// appends what disagrees to `erros` (the caller refuses when it is not
// empty):
// - a key that is not 44 characters long, or whose check digit (modulus 11
//   of the first 43, DigitoModulo11) is wrong, gives one line and nothing
//   more is compared (a non-digit among the first 43 raises EConvertError);
// - without a CNPJ or CPF only length and digit are checked;
// - otherwise the state code, issue month and year, model, series and number
//   are compared with the key (numbers by value, "001" equals 1), and the
//   issuer's CNPJ or CPF only when a second accepted one is given, the key
//   holds neither and its series is not 890 to 899; the lines of this step
//   are framed by the divergence header and the request to correct them.
void ValidaChaveAcesso(std::string_view chave, const velta::rtl::Variant& uf,
                       std::string_view cnpjCpf, std::string& erros, std::string_view cnpjCpf2,
                       const velta::rtl::Variant& numero, const velta::rtl::Variant& serie,
                       const velta::rtl::Variant& modelo, velta::rtl::TDateTime dataEmissao);

// The check digits of a CNPJ (14 digits) or a CPF (11 digits). Mask
// characters (".", "/", "-", blanks, ...) are skipped; any other count of
// digits, or one digit repeated throughout, is not valid. This is the arithmetic behind the
// database function VELTA_MAT.CNPJ.
bool DigitosCNPJValidos(std::string_view cnpj);
bool DigitosCPFValidos(std::string_view cpf);
