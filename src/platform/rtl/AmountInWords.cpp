#include "platform/rtl/AmountInWords.h"

#include <cmath>
#include <cstdint>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"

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

std::string AmountInWords(double amount, const CurrencyWords& words) {
    const double magnitude = SimpleRoundTo(std::fabs(amount), -2);
    if (!(magnitude < 1e15))
        throw EConvertError("The amount " + std::to_string(amount) + " is too large to write out");
    // Split before scaling: magnitude * 100 would lose the units of large amounts.
    const double integral = std::trunc(magnitude);
    const auto whole = static_cast<std::int64_t>(integral);
    const auto cents = static_cast<int>(std::llround((magnitude - integral) * 100));

    std::string out = amount < 0 && (whole > 0 || cents > 0) ? "menos " : "";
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
