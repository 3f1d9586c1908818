#include "platform/rtl/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace velta::rtl::detail {

namespace {

void dropTrailingZeros(DecimalNumber& n) {
    while (n.count > 0 && n.digits[n.count - 1] == '0')
        --n.count;
    if (n.count == 0)
        n.exponent = 0;
}

// The digits of magnitude x 10^-scale, a magnitude above zero.
void setWhole(DecimalNumber& n, std::uint64_t magnitude, int scale) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    const int length = static_cast<int>(result.ptr - buffer);
    for (int i = 0; i < length; ++i)
        n.digits[n.count++] = buffer[i];
    n.exponent = length - scale;
    dropTrailingZeros(n);
}

// Keeps the first `keep` digits and rounds by the digits dropped.
void roundAt(DecimalNumber& n, int keep, HalfRule rule) {
    if (keep >= n.count)
        return;
    if (keep < 0) {
        n.count = 0;
        n.exponent = 0;
        return;
    }
    const char first = n.digits[keep];
    bool up = first > '5';
    if (first == '5') {
        bool beyond = false;
        for (int i = keep + 1; i < n.count; ++i)
            beyond = beyond || n.digits[i] != '0';
        if (rule == HalfRule::AwayFromZero || beyond)
            up = true;
        else
            up = keep > 0 && (n.digits[keep - 1] - '0') % 2 == 1;
    }
    n.count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && n.digits[i] == '9')
            --i;
        if (i < 0) {
            // All nines: 0.999 -> 0.1 x 10^1.
            n.digits[0] = '1';
            n.count = 1;
            ++n.exponent;
            return;
        }
        ++n.digits[i];
        n.count = i + 1;
    }
    dropTrailingZeros(n);
}

}  // namespace

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
constexpr double kFifteenDigits = 1e15;

// The 15 significant digits of a magnitude that is a whole number of
// hundred-millionths or coarser, without the general conversion: when
// m = magnitude x 10^d, rounded once, is a whole number N below 10^15, the
// digits of N are those 15 digits. The product is off by at most 2^-53 of
// itself, and N has at most 15 digits, so the exact value lies within
// 1.2e-16 of N x 10^-d, while its neighbours of 15 digits are 1e-15 of it
// away or more (a power of ten included): rounded to 15 digits it is
// N x 10^-d. False when no such d up to 8 exists.
bool scaledDigits(double magnitude, DecimalNumber& n) {
    for (int d = 0; d < static_cast<int>(std::size(kPowersOfTen)); ++d) {
        const double m = magnitude * kPowersOfTen[d];
        if (!(m < kFifteenDigits))
            return false;
        if (m < 1)
            continue;
        const auto whole = static_cast<std::uint64_t>(m);  // exact below 10^15
        if (static_cast<double>(whole) != m)
            continue;
        setWhole(n, whole, d);
        return true;
    }
    return false;
}

}  // namespace

DecimalNumber ToDecimal(double value, int precision) {
    DecimalNumber n;
    n.negative = value < 0 || (value == 0 && std::signbit(value));
    if (value == 0)
        return n;
    if (precision == 15 && std::isfinite(value) && scaledDigits(n.negative ? -value : value, n))
        return n;
    if (precision < 1)
        precision = 1;
    if (precision > 17)
        precision = 17;
    char buffer[40];
    const double magnitude = n.negative ? -value : value;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::scientific, precision - 1);
    // "d.ddddde+XX"
    const char* p = buffer;
    n.digits[n.count++] = *p++;
    if (*p == '.') {
        ++p;
        while (*p >= '0' && *p <= '9')
            n.digits[n.count++] = *p++;
    }
    ++p;  // 'e'
    if (*p == '+')
        ++p;
    int exponent = 0;
    std::from_chars(p, result.ptr, exponent);
    n.exponent = exponent + 1;
    dropTrailingZeros(n);
    return n;
}

DecimalNumber ScaledToDecimal(std::int64_t value, int scale) {
    DecimalNumber n;
    n.negative = value < 0;
    // Work on the magnitude as unsigned so that the minimum value is fine.
    std::uint64_t magnitude =
        n.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (magnitude == 0)
        return n;
    setWhole(n, magnitude, scale);
    return n;
}

double FromDecimal(const DecimalNumber& n) {
    if (n.count == 0)
        return n.negative ? -0.0 : 0.0;
    char buffer[48];
    char* p = buffer;
    if (n.negative)
        *p++ = '-';
    *p++ = '0';
    *p++ = '.';
    for (int i = 0; i < n.count; ++i)
        *p++ = n.digits[i];
    *p++ = 'e';
    p = std::to_chars(p, buffer + sizeof buffer, n.exponent).ptr;
    double value = 0;
    std::from_chars(buffer, p, value);
    return value;
}

void RoundDecimals(DecimalNumber& n, int decimals, HalfRule rule) {
    roundAt(n, n.exponent + decimals, rule);
}

void RoundSignificant(DecimalNumber& n, int digits) {
    roundAt(n, digits, HalfRule::AwayFromZero);
}

}  // namespace velta::rtl::detail
