#pragma once

#include <cstdint>
#include <string>

#include "platform/rtl/Currency.h"

namespace velta::rtl {

// The currency's names, singular and plural, for the whole units and the
// cents.
struct CurrencyWords {
    std::string unit = "real";
    std::string units = "reais";
    std::string cent = "centavo";
    std::string cents = "centavos";
};

// The exact amount, rounded to cents (half away from zero, as the amount's
// digits print beside it), written out in
// Portuguese words, lower case:
//   0          "zero reais"            1        "um real"
//   0,01       "um centavo"            1,01     "um real e um centavo"
//   123,45     "cento e vinte e três reais e quarenta e cinco centavos"
//   1.000      "mil reais"             1.001    "mil e um reais"
//   1.250      "mil duzentos e cinquenta reais"
//   1.000.000  "um milhão de reais"    2.500.000 "dois milhões e quinhentos mil reais"
// "e" joins hundreds, tens and units, the whole part and the cents, and a
// last group that is below one hundred or a round hundred ("mil e cem");
// other groups follow each other with a blank. "de" comes before the
// currency after a round million, billion or trillion. A negative amount is
// written as its magnitude after "menos ". Every amount the exact type holds
// (below 922 trillion) is written.
std::string AmountInWords(Currency amount, const CurrencyWords& words = {});

namespace detail {
// The whole units and the cents of an amount's magnitude, rounded half away
// from zero to the cent (to the unit without cents), as every language
// writes it out.
struct AmountParts {
    bool negative = false;
    std::uint64_t whole = 0;
    int cents = 0;
};
AmountParts SplitAmount(Currency amount, bool withCents);
}  // namespace detail

}  // namespace velta::rtl
