#include "platform/rtl/AmountInWordsForeign.h"

#include <cstdint>

namespace velta::rtl {

namespace {

// The whole units and the cents of an amount, as both languages split it.
struct Parts {
    bool negative = false;
    std::int64_t whole = 0;
    int cents = 0;
};

Parts split(Currency amount, bool withCents) {
    const detail::AmountParts a = detail::SplitAmount(amount, withCents);
    return {a.negative, static_cast<std::int64_t>(a.whole), a.cents};
}

bool hasCents(const CurrencyWords& words) {
    return !words.cent.empty() || !words.cents.empty();
}

// ---- Spanish

constexpr const char* kUnidades[] = {"",
                                     "uno",
                                     "dos",
                                     "tres",
                                     "cuatro",
                                     "cinco",
                                     "seis",
                                     "siete",
                                     "ocho",
                                     "nueve",
                                     "diez",
                                     "once",
                                     "doce",
                                     "trece",
                                     "catorce",
                                     "quince",
                                     "dieciséis",
                                     "diecisiete",
                                     "dieciocho",
                                     "diecinueve",
                                     "veinte",
                                     "veintiuno",
                                     "veintidós",
                                     "veintitrés",
                                     "veinticuatro",
                                     "veinticinco",
                                     "veintiséis",
                                     "veintisiete",
                                     "veintiocho",
                                     "veintinueve"};
constexpr const char* kDecenas[] = {"",          "",        "",        "treinta", "cuarenta",
                                    "cincuenta", "sesenta", "setenta", "ochenta", "noventa"};
constexpr const char* kCentenas[] = {
    "",           "ciento",      "doscientos",  "trescientos", "cuatrocientos",
    "quinientos", "seiscientos", "setecientos", "ochocientos", "novecientos"};

// 1..99; `apocope` cuts a last "uno" to "un" (before a noun).
std::string decenas(int n, bool apocope) {
    if (n < 30) {
        if (apocope && n == 1)
            return "un";
        if (apocope && n == 21)
            return "veintiún";
        return kUnidades[n];
    }
    std::string out = kDecenas[n / 10];
    if (n % 10) {
        out += " y ";
        out += apocope && n % 10 == 1 ? "un" : kUnidades[n % 10];
    }
    return out;
}

// 1..999
std::string centenas(int n, bool apocope) {
    if (n == 100)
        return "cien";
    std::string out = kCentenas[n / 100];
    if (n % 100) {
        if (!out.empty())
            out += ' ';
        out += decenas(n % 100, apocope);
    }
    return out;
}

// 1..999 999
std::string milesEs(int n, bool apocope) {
    const int miles = n / 1000;
    const int resto = n % 1000;
    std::string out;
    if (miles > 0)
        out = miles == 1 ? "mil" : centenas(miles, true) + " mil";
    if (resto > 0) {
        if (!out.empty())
            out += ' ';
        out += centenas(resto, apocope);
    }
    return out;
}

// 1..999 999 999 999 999 (long scale: millón = 10^6, billón = 10^12)
std::string numeroEs(std::int64_t n, bool apocope) {
    const auto billones = static_cast<int>(n / 1000000000000LL);
    const auto millones = static_cast<int>(n / 1000000 % 1000000);
    const auto resto = static_cast<int>(n % 1000000);
    std::string out;
    auto junta = [&out](const std::string& parte) {
        if (!out.empty())
            out += ' ';
        out += parte;
    };
    if (billones > 0)
        junta(billones == 1 ? "un billón" : milesEs(billones, true) + " billones");
    if (millones > 0)
        junta(millones == 1 ? "un millón" : milesEs(millones, true) + " millones");
    if (resto > 0)
        junta(milesEs(resto, apocope));
    return out;
}

// ---- English

constexpr const char* kOnes[] = {"",        "one",     "two",       "three",    "four",
                                 "five",    "six",     "seven",     "eight",    "nine",
                                 "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                 "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr const char* kTensEn[] = {"",      "",      "twenty",  "thirty", "forty",
                                   "fifty", "sixty", "seventy", "eighty", "ninety"};
constexpr const char* kScalesEn[] = {"", "thousand", "million", "billion", "trillion"};

// 1..999
std::string hundredsEn(int n) {
    std::string out;
    if (n >= 100)
        out = std::string(kOnes[n / 100]) + " hundred";
    const int rest = n % 100;
    if (rest == 0)
        return out;
    if (!out.empty())
        out += ' ';
    if (rest < 20)
        return out + kOnes[rest];
    out += kTensEn[rest / 10];
    if (rest % 10) {
        out += '-';
        out += kOnes[rest % 10];
    }
    return out;
}

// 1..999 999 999 999 999
std::string numberEn(std::int64_t n) {
    int groups[5];
    for (int& g : groups) {
        g = static_cast<int>(n % 1000);
        n /= 1000;
    }
    std::string out;
    for (int i = 4; i >= 0; --i) {
        if (groups[i] == 0)
            continue;
        if (!out.empty())
            out += ' ';
        out += hundredsEn(groups[i]);
        if (i > 0) {
            out += ' ';
            out += kScalesEn[i];
        }
    }
    return out;
}

}  // namespace

std::string AmountInWordsSpanish(Currency amount, const CurrencyWords& words) {
    const Parts p = split(amount, hasCents(words));
    std::string out = p.negative ? "menos " : "";
    if (p.whole == 0 && p.cents == 0)
        return out + "cero " + words.units;
    if (p.whole > 0) {
        out += numeroEs(p.whole, true);
        out += p.whole % 1000000 == 0 ? " de " : " ";
        out += p.whole == 1 ? words.unit : words.units;
    }
    if (p.cents > 0) {
        if (p.whole > 0)
            out += " con ";
        out += numeroEs(p.cents, true);
        out += ' ';
        out += p.cents == 1 ? words.cent : words.cents;
    }
    return out;
}

std::string AmountInWordsEnglish(Currency amount, const CurrencyWords& words) {
    const Parts p = split(amount, hasCents(words));
    std::string out = p.negative ? "minus " : "";
    if (p.whole == 0 && p.cents == 0)
        return out + "zero " + words.units;
    if (p.whole > 0) {
        out += numberEn(p.whole);
        out += ' ';
        out += p.whole == 1 ? words.unit : words.units;
    }
    if (p.cents > 0) {
        if (p.whole > 0)
            out += " and ";
        out += numberEn(p.cents);
        out += ' ';
        out += p.cents == 1 ? words.cent : words.cents;
    }
    return out;
}

}  // namespace velta::rtl
