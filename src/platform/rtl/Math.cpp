#include "platform/rtl/Math.h"

#include <cmath>

#include "platform/rtl/DecimalDigits.h"
#include "platform/rtl/Exceptions.h"

namespace velta::rtl {

namespace {

constexpr double kInt64Limit = 9223372036854775808.0;  // 2^63

std::int64_t toInt64(double integral) {
    if (!(integral >= -kInt64Limit && integral < kInt64Limit))
        throw EInvalidOp();
    return static_cast<std::int64_t>(integral);
}

double roundAtDigit(double value, int digit, detail::HalfRule rule) {
    if (!std::isfinite(value))
        return value;
    if (digit < -37 || digit > 37)
        throw EConvertError("Rounding digit " + std::to_string(digit) + " is out of range");
    detail::DecimalNumber n = detail::ToDecimal(value);
    detail::RoundDecimals(n, -digit, rule);
    return detail::FromDecimal(n);
}

}  // namespace

std::int64_t Round(double value) {
    return toInt64(std::nearbyint(value));
}
std::int64_t Trunc(double value) {
    return toInt64(std::trunc(value));
}
double Int(double value) {
    return std::trunc(value);
}
double Frac(double value) {
    return value - std::trunc(value);
}

double SimpleRoundTo(double value, int digit) {
    return roundAtDigit(value, digit, detail::HalfRule::AwayFromZero);
}

double RoundTo(double value, int digit) {
    return roundAtDigit(value, digit, detail::HalfRule::ToEven);
}

}  // namespace velta::rtl
