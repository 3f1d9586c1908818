#include "platform/rtl/AmountInWords.h"

#include <cstdint>

namespace velta::rtl {

namespace {

constexpr const char* kUnits[] = {"",       "um",        "dois",      "três",    "quatro",
                                  "cinco",  "seis",      "sete",      "oito",    "nove",
                                  "dez",    "onze",      "doze",      "treze",   "quatorze",
                                  "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
constexpr const char* kTens[] = {"",          "",         "vinte",   "trinta",  "quarenta",
                                 "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
constexpr const char* kHundreds[] = {
    "",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
    "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

struct Scale {
    const char* singular;
    const char* plural;
};
// Index 0 is the units group; index 1 is "mil", written without "um".
constexpr Scale kScales[] = {{"", ""},
                             {"mil", "mil"},
                             {"milhão", "milhões"},
                             {"bilhão", "bilhões"},
                             {"trilhão", "trilhões"}};
constexpr int kGroups = 5;

// 1..999
std::string group(int n) {
    if (n == 100)
        return "cem";
    std::string out = kHundreds[n / 100];
    const int rest = n % 100;
    if (rest == 0)
        return out;
    if (!out.empty())
        out += " e ";
    if (rest < 20)
        return out + kUnits[rest];
    out += kTens[rest / 10];
    if (rest % 10) {
        out += " e ";
        out += kUnits[rest % 10];
    }
    return out;
}

// 1..999 999 999 999 999
std::string number(std::int64_t n) {
    int values[kGroups];
    for (int i = 0; i < kGroups; ++i) {
        values[i] = static_cast<int>(n % 1000);
        n /= 1000;
    }
    int last = 0;
    while (values[last] == 0)
        ++last;
    std::string out;
    for (int i = kGroups - 1; i >= 0; --i) {
        const int v = values[i];
        if (v == 0)
            continue;
        if (!out.empty())
            out += (i == last && (v < 100 || v % 100 == 0)) ? " e " : " ";
        if (i == 1 && v == 1) {
            out += "mil";
            continue;
        }
        out += group(v);
        if (i > 0) {
            out += ' ';
            out += v == 1 ? kScales[i].singular : kScales[i].plural;
        }
    }
    return out;
}

}  // namespace

namespace detail {

AmountParts SplitAmount(Currency amount, bool withCents) {
    const std::int64_t raw = amount.Raw();
    // The magnitude in unsigned arithmetic: the most negative amount too.
    const std::uint64_t magnitude = raw < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(raw)
                                            : static_cast<std::uint64_t>(raw);
    const std::uint64_t unit = withCents ? 100 : 10000;
    const std::uint64_t rounded = (magnitude + unit / 2) / unit;
    AmountParts p;
    p.whole = withCents ? rounded / 100 : rounded;
    p.cents = withCents ? static_cast<int>(rounded % 100) : 0;
    p.negative = raw < 0 && rounded > 0;
    return p;
}

}  // namespace detail

std::string AmountInWords(Currency amount, const CurrencyWords& words) {
    const detail::AmountParts p = detail::SplitAmount(amount, true);
    const auto whole = static_cast<std::int64_t>(p.whole);
    const int cents = p.cents;
    std::string out = p.negative ? "menos " : "";
    if (whole == 0 && cents == 0)
        return out + "zero " + words.units;
    if (whole > 0) {
        out += number(whole);
        out += whole % 1000000 == 0 ? " de " : " ";
        out += whole == 1 ? words.unit : words.units;
    }
    if (cents > 0) {
        if (whole > 0)
            out += " e ";
        out += number(cents);
        out += ' ';
        out += cents == 1 ? words.cent : words.cents;
    }
    return out;
}

}  // namespace velta::rtl
