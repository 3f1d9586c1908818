#include "platform/rtl/SysUtils.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/rtl/DecimalDigits.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"

namespace velta::rtl {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

}  // namespace

TFormatSettings& FormatSettings() {
    static TFormatSettings settings;
    return settings;
}

bool TryStrToFloat(std::string_view text, double& value) {
    std::string_view s = trimmed(text);
    if (s.empty())
        return false;
    const char dec = FormatSettings().DecimalSeparator;
    std::string buffer;
    buffer.reserve(s.size());
    bool sawDecimal = false;
    bool sawDigit = false;
    bool sawExponent = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            sawDigit = true;
            buffer += c;
        } else if ((c == dec ||
                    (c == '.' && dec == ',' && s.find(',') == std::string_view::npos)) &&
                   !sawDecimal && !sawExponent) {
            sawDecimal = true;
            buffer += '.';
        } else if ((c == '+' || c == '-') && (i == 0 || (sawExponent && (buffer.back() == 'e')))) {
            buffer += c;
        } else if ((c == 'e' || c == 'E') && sawDigit && !sawExponent && i + 1 < s.size()) {
            sawExponent = true;
            buffer += 'e';
        } else {
            return false;
        }
    }
    if (!sawDigit)
        return false;
    const char* begin = buffer.c_str();
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(begin, &end);
    if (end != begin + buffer.size() || errno == ERANGE || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

double StrToFloat(std::string_view text) {
    double value = 0;
    if (!TryStrToFloat(text, value))
        throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return value;
}

double StrToFloatDef(std::string_view text, double fallback) {
    double value = 0;
    return TryStrToFloat(text, value) ? value : fallback;
}

namespace {

bool tryStrToInt64(std::string_view text, std::int64_t& value) {
    std::string_view s = trimmed(text);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty())
        return false;
    std::int64_t parsed = 0;
    if (s.size() > 1 && s[0] == '$') {  // Delphi accepts hexadecimal with '$'
        auto [ptr, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), parsed, 16);
        if (ec != std::errc() || ptr != s.data() + s.size())
            return false;
    } else {
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed);
        if (ec != std::errc() || ptr != s.data() + s.size())
            return false;
    }
    value = parsed;
    return true;
}

}  // namespace

std::int64_t StrToInt64(std::string_view text) {
    std::int64_t value = 0;
    if (!tryStrToInt64(text, value))
        throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

bool TryStrToInt(std::string_view text, int& value) {
    std::int64_t wide = 0;
    if (!tryStrToInt64(text, wide) || wide < std::numeric_limits<int>::min() ||
        wide > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(wide);
    return true;
}

int StrToInt(std::string_view text) {
    int value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

int StrToIntDef(std::string_view text, int fallback) {
    int value = 0;
    return TryStrToInt(text, value) ? value : fallback;
}

std::string IntToStr(std::int64_t value) {
    return std::to_string(value);
}

std::string FloatToStr(double value, const TFormatSettings& settings) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    const detail::DecimalNumber n = detail::ToDecimal(value, 15);
    if (n.IsZero())
        return "0";
    std::string s;
    if (n.negative)
        s += '-';
    auto digit = [&](int i) { return i < n.count ? n.digits[i] : '0'; };
    if (n.exponent > 15 || n.exponent < -3) {
        // Scientific: one digit, the others after the separator, "E" and the
        // exponent with a sign only when negative (1E20, 1,5E-7).
        s += n.digits[0];
        if (n.count > 1) {
            s += settings.DecimalSeparator;
            s.append(n.digits + 1, n.digits + n.count);
        }
        s += 'E';
        s += std::to_string(n.exponent - 1);
        return s;
    }
    if (n.exponent <= 0) {
        s += '0';
        s += settings.DecimalSeparator;
        s.append(static_cast<std::size_t>(-n.exponent), '0');
        s.append(n.digits, n.digits + n.count);
        return s;
    }
    for (int i = 0; i < n.exponent; ++i)
        s += digit(i);
    if (n.count > n.exponent) {
        s += settings.DecimalSeparator;
        s.append(n.digits + n.exponent, n.digits + n.count);
    }
    return s;
}

std::string FloatToStr(double value) {
    return FloatToStr(value, FormatSettings());
}

std::string DateToStr(TDateTime value) {
    return FormatDateTime(FormatSettings().ShortDateFormat, value);
}

std::string DateTimeToStr(TDateTime value) {
    return FormatDateTime("c", value);
}

}  // namespace velta::rtl
