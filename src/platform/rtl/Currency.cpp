#include "platform/rtl/Currency.h"

#include <cmath>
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

}  // namespace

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
