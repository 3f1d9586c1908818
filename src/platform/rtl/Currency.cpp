#include "platform/rtl/Currency.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/Variant.h"

namespace velta::rtl {

Currency Currency::FromDouble(double value) {
    const double scaled = value * 10000.0;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
        throw EInvalidOp();
    return FromRaw(Round(scaled));
}

namespace {

// q / d rounded to the nearest whole number, a half to the even one.
__int128 DivideHalfEven(__int128 q, __int128 d) {
    if (d < 0) {
        q = -q;
        d = -d;
    }
    __int128 whole = q / d;
    const __int128 rest = q % d;
    const __int128 twice = 2 * (rest < 0 ? -rest : rest);
    if (twice > d || (twice == d && whole % 2 != 0))
        whole += q < 0 ? -1 : 1;
    return whole;
}

Currency Checked(__int128 raw) {
    constexpr __int128 kLimit = static_cast<__int128>(9'200'000'000'000'000'000LL);
    if (raw >= kLimit || raw <= -kLimit)
        throw EInvalidOp();
    return Currency::FromRaw(static_cast<std::int64_t>(raw));
}

__int128 PowerOfTen(int n) {
    __int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// A finite double as the shortest decimal that reads back as it: the value
// is mantissa x 10^exponent.
struct Decimal {
    std::int64_t mantissa = 0;
    int exponent = 0;
};

Decimal DecimalOf(double value) {
    if (!std::isfinite(value))
        throw EInvalidOp();
    char text[64];
    const auto [end, ec] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    if (ec != std::errc())
        throw EInvalidOp();
    Decimal d;
    bool negative = false;
    int fraction = 0;
    bool afterPoint = false;
    const char* c = text;
    for (; c != end && *c != 'e'; ++c) {
        if (*c == '-')
            negative = true;
        else if (*c == '.')
            afterPoint = true;
        else {
            d.mantissa = d.mantissa * 10 + (*c - '0');
            fraction += afterPoint ? 1 : 0;
        }
    }
    // The exponent is read within the text written: the buffer past `end`
    // holds what an earlier number left there.
    int exponent = 0;
    if (c != end) {
        const char* e = c + 1;
        if (e != end && *e == '+')
            ++e;
        std::from_chars(e, end, exponent);
    }
    d.exponent = exponent - fraction;
    if (negative)
        d.mantissa = -d.mantissa;
    return d;
}

}  // namespace

Currency Currency::Times(std::initializer_list<double> quantities, double percentOff,
                         int decimals) const {
    if (decimals < 0)
        decimals = 0;
    if (decimals > 4)
        decimals = 4;
    // The exact product is product x 10^exponent; past what 128 bits hold
    // (beyond 38 digits, never a real price and weight) it goes through long
    // double instead.
    __int128 product = raw_;
    int exponent = -4;
    bool fits = true;
    auto multiply = [&](__int128 factor, int power) {
        __int128 next = 0;
        if (fits && __builtin_mul_overflow(product, factor, &next))
            fits = false;
        product = next;
        exponent += power;
    };
    long double approximate = static_cast<long double>(raw_) / 10000.0L;
    for (const double q : quantities) {
        const Decimal d = DecimalOf(q);
        multiply(d.mantissa, d.exponent);
        approximate *= q;
    }
    if (percentOff != 0) {
        // 100 - percentOff, held as a whole number over 10^scale.
        const Decimal d = DecimalOf(percentOff);
        const int scale = d.exponent < 0 ? -d.exponent : 0;
        if (scale > 30)
            throw EInvalidOp();
        const __int128 whole = 100 * PowerOfTen(scale);
        const __int128 off = d.exponent < 0 ? d.mantissa : d.mantissa * PowerOfTen(d.exponent);
        multiply(whole - off, -scale - 2);
        approximate -= approximate * static_cast<long double>(percentOff) / 100.0L;
    }
    const int shift = exponent + decimals;  // the product at 10^-decimals
    __int128 rounded = 0;
    if (fits && shift >= 0 && shift <= 38) {
        if (__builtin_mul_overflow(product, PowerOfTen(shift), &rounded))
            throw EInvalidOp();
    } else if (fits && shift < 0) {
        rounded = -shift > 38 ? 0 : DivideHalfEven(product, PowerOfTen(-shift));
    } else {
        const long double scaled = approximate * std::pow(10.0L, decimals);
        if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18L)
            throw EInvalidOp();
        rounded = static_cast<__int128>(std::nearbyint(scaled));
    }
    return Checked(rounded * PowerOfTen(4 - decimals));
}

Currency Currency::PercentRoundedAway(Currency rate, int decimals) const {
    const int places = decimals < 0 ? 0 : decimals > 4 ? 4 : decimals;
    // amount x rate / 100 in units of 10^-10, then to 10^-places.
    const __int128 product = static_cast<__int128>(raw_) * rate.raw_;
    const __int128 step = PowerOfTen(10 - places);
    const __int128 rest = product % step;
    __int128 whole = product / step;
    if (2 * (rest < 0 ? -rest : rest) >= step)
        whole += product < 0 ? -1 : 1;
    return Checked(whole * PowerOfTen(4 - places));
}

Currency Currency::RoundedTo(int decimals) const {
    if (decimals >= 4)
        return *this;
    std::int64_t step = 1;
    for (int i = decimals < 0 ? 0 : decimals; i < 4; ++i)
        step *= 10;
    return FromRaw(static_cast<std::int64_t>(DivideHalfEven(raw_, step)) * step);
}

Currency Currency::MulDiv(Currency factor, Currency divisor) const {
    if (divisor.raw_ == 0)
        throw EInvalidOp();
    return Checked(DivideHalfEven(static_cast<__int128>(raw_) * factor.raw_, divisor.raw_));
}

Currency Currency::ShareOf(int part, int parts) const {
    if (parts <= 0 || part < 0 || part >= parts)
        throw EInvalidOp();
    const Currency each =
        FromRaw(static_cast<std::int64_t>(DivideHalfEven(raw_, std::int64_t{100} * parts)) * 100);
    return part + 1 < parts ? each : *this - each * (parts - 1);
}

std::int64_t Currency::Cents() const {
    const std::int64_t whole = raw_ / 100;
    const std::int64_t rest = raw_ % 100;
    if (rest >= 50)
        return whole + 1;
    if (rest <= -50)
        return whole - 1;
    return whole;
}

Currency CurrencyOf(const Variant& value) {
    if (value.IsNullOrEmpty())
        return Currency();
    if (const std::string* t = value.TextIf();
        t != nullptr && t->find_first_not_of(" \t\r\n") == std::string::npos)
        return Currency();
    return Currency::FromDouble(value.AsFloat());
}

}  // namespace velta::rtl
