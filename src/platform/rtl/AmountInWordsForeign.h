#pragma once

// Amounts in Spanish and English words, beside the Portuguese AmountInWords:
// the same rounding of the exact amount (to cents, half away from zero) and
// the currency words of CurrencyWords. A currency without cents (empty `cent` and `cents`) writes
// the amount rounded to whole units.

#include <string>

#include "platform/rtl/AmountInWords.h"

namespace velta::rtl {

// Spanish, lower case: "uno" is cut to "un" before "mil", "millón" and the
// currency ("veintiún dólares", "un millón de dólares"), 100 is "cien",
// 101 "ciento uno"; the cents follow after "con":
//   0          "cero dólares"          1        "un dólar"
//   21         "veintiún dólares"      1.000    "mil dólares"
//   1.234.567,89 "un millón doscientos treinta y cuatro mil quinientos
//              sesenta y siete dólares con ochenta y nueve centavos"
// "de" comes before the currency after a round million or billion. A
// negative amount is written after "menos ".
std::string AmountInWordsSpanish(Currency amount, const CurrencyWords& words);

// English (United States use), lower case, tens and units joined by a hyphen,
// no "and" inside the number; the cents follow after "and":
//   0 "zero dollars"   1 "one dollar"   101 "one hundred one dollars"
//   1.234.567,89 "one million two hundred thirty-four thousand five hundred
//              sixty-seven dollars and eighty-nine cents"
// A negative amount is written after "minus ".
std::string AmountInWordsEnglish(Currency amount, const CurrencyWords& words);

}  // namespace velta::rtl
