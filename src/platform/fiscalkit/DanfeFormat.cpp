/*
 * Rewrites the raw texts of NF-e fields as they are printed, working on the characters and never
 * through a floating-point number, so no digit changes by conversion. Amount and Quantity go
 * through Decimal, while the functions for documents, postal codes, phones and note numbers check
 * with AllDigits before they fill a mask. A text of unexpected shape is mostly handed back
 * unchanged, so it still shows on the sheet. The functions keep no state.
 */
#include "platform/fiscalkit/DanfeFormat.h"

#include <cctype>

#include "platform/rtl/MaskUtils.h"

namespace velta::fiscalkit::danfe {

namespace {

// False for an empty text, so callers need no separate test. The cast is needed because isdigit is
// undefined for negative char values.
bool AllDigits(std::string_view s) {
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return !s.empty();
}

// The integer digits with "." between each group of three.
std::string Thousands(const std::string& digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Counts the digits still to come, so the first group may be short: "1234567" gets its
        // dots before the 2 and the 5.
        if (i > 0 && (n - i) % 3 == 0)
            out += '.';
        out += digits[i];
    }
    return out;
}

// The digits laid into an edit mask of the same count of digits.
std::string Masked(std::string_view digits, std::string_view mask) {
    // The callers check the digit count first; the backslashes in their masks make the next
    // character a literal.
    return rtl::FormatMaskText(std::string(mask) + ";0; ", digits);
}

}  // namespace

std::string Decimal(std::string_view value, int places) {
    if (value.empty())
        return {};
    std::string_view v = value;
    const bool negative = v.front() == '-';
    if (negative)
        v.remove_prefix(1);
    const std::size_t dot = v.find('.');
    std::string whole(v.substr(0, dot));
    std::string fraction(dot == std::string_view::npos ? std::string_view() : v.substr(dot + 1));
    // Texts such as ".5", "5." or "1e3" are returned as they came, sign included.
    if (!AllDigits(whole) || (!fraction.empty() && !AllDigits(fraction)) ||
        (dot != std::string_view::npos && fraction.empty()))
        return std::string(value);
    // Looks only at the first dropped digit, which is enough for rounding half away from zero as
    // the sign is held apart.
    const bool up = fraction.size() > static_cast<std::size_t>(places) && fraction[places] >= '5';
    fraction.resize(places, '0');
    std::string digits = whole + fraction;
    if (up) {
        std::size_t i = digits.size();
        // Carries through trailing nines. "9.995" with two places gives the digits "999", which
        // become "000" and then "1000", printed as "10,00".
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    whole = digits.substr(0, digits.size() - places);
    fraction = digits.substr(digits.size() - places);
    const std::size_t first = whole.find_first_not_of('0');
    whole = first == std::string::npos ? "0" : whole.substr(first);
    // A value rounded to zero loses its sign: "-0.001" with two places prints "0,00".
    const bool zero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
    std::string out = (negative && !zero ? "-" : "") + Thousands(whole);
    if (places > 0)
        out += "," + fraction;
    return out;
}

std::string Amount(std::string_view value) {
    return Decimal(value.empty() ? std::string_view("0") : value, 2);
}

std::string Quantity(std::string_view value) {
    return Decimal(value, 4);
}

std::string DateOf(std::string_view dateTime) {
    // Checks just the length and the two dashes, not that the parts are digits or a real date.
    if (dateTime.size() < 10 || dateTime[4] != '-' || dateTime[7] != '-')
        return std::string(dateTime);
    return std::string(dateTime.substr(8, 2)) + "/" + std::string(dateTime.substr(5, 2)) + "/" +
           std::string(dateTime.substr(0, 4));
}

std::string TimeOf(std::string_view dateTime) {
    if (dateTime.size() < 19 || dateTime[10] != 'T')
        return {};
    return std::string(dateTime.substr(11, 8));
}

std::string CnpjCpf(std::string_view digits) {
    if (digits.size() == 14 && AllDigits(digits))
        return Masked(digits, "00\\.000\\.000\\/0000\\-00");
    if (digits.size() == 11 && AllDigits(digits))
        return Masked(digits, "000\\.000\\.000\\-00");
    return std::string(digits);
}

std::string Cep(std::string_view digits) {
    if (digits.size() == 8 && AllDigits(digits))
        return Masked(digits, "00000\\-000");
    return std::string(digits);
}

std::string Phone(std::string_view digits) {
    std::string_view d = digits;
    if (!AllDigits(d))
        return std::string(digits);
    // The length decides together with the prefix, so an 11-digit number with area code 55 keeps
    // it. "554431414900" becomes "4431414900" and prints as (44) 3141-4900.
    if ((d.size() == 12 || d.size() == 13) && d.substr(0, 2) == "55")
        d.remove_prefix(2);  // the country code
    else if (d.size() == 11 && d.front() == '0')
        d.remove_prefix(1);
    if (d.size() == 10)
        return Masked(d, "\\(00\\) 0000\\-0000");
    if (d.size() == 11)
        return Masked(d, "\\(00\\) 00000\\-0000");
    return std::string(digits);
}

std::string NoteNumber(std::string_view nNF) {
    // The limit of nine also keeps the unsigned subtraction below from wrapping.
    if (!AllDigits(nNF) || nNF.size() > 9)
        return std::string(nNF);
    const std::string nine = std::string(9 - nNF.size(), '0') + std::string(nNF);
    return Masked(nine, "000\\.000\\.000");
}

std::string Series(std::string_view serie) {
    if (!AllDigits(serie) || serie.size() >= 3)
        return std::string(serie);
    return std::string(3 - serie.size(), '0') + std::string(serie);
}

std::string FreightMode(std::string_view modFrete) {
    if (modFrete == "0")
        return "0 - REMETENTE (CIF)";
    if (modFrete == "1")
        return "1 - DESTINATÁRIO (FOB)";
    if (modFrete == "2")
        return "2 - TERCEIROS";
    if (modFrete == "3")
        return "3 - PRÓPRIO REMETENTE";
    if (modFrete == "4")
        return "4 - PRÓPRIO DESTINATÁRIO";
    if (modFrete == "9")
        return "9 - SEM TRANSPORTE";
    // An unlisted code prints by itself, and an empty one stays empty.
    return std::string(modFrete);
}

}  // namespace velta::fiscalkit::danfe
