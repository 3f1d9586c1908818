#pragma once

// The 44-digit access key of NF-e, NFC-e, CT-e and MDF-e: cUF (2), year and
// month of issue (4), issuer CNPJ or CPF (14), model (2), series (3),
// number (9), emission form (1), numeric code (8), check digit (1).

#include <string>
#include <string_view>

namespace velta::fiscalkit {

// The modulo-11 check digit of the first 43 digits (weights 2..9 from the
// right; a remainder of 0 or 1 gives 0).
char AccessKeyDigit(std::string_view first43);

// 44 digits whose last one is the check digit of the others.
bool IsValidAccessKey(std::string_view key);

struct AccessKeyParts {
    std::string cUF, AAMM, documento, mod, serie, nNF, tpEmis, cNF, cDV;
};
// The parts of a 44-digit key (no check of the digit).
AccessKeyParts SplitAccessKey(std::string_view key);

}  // namespace velta::fiscalkit
