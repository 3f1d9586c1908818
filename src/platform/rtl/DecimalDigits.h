#pragma once

#include <cstdint>

namespace velta::rtl::detail {

// A number as decimal digits, the way Delphi's formatting routines see it:
// value = 0.d1 d2 d3 ... x 10^exponent. `count` is 0 for zero (the digits
// then hold nothing and the exponent is 0); the digits carry no leading zero
// and no trailing zero.
struct DecimalNumber {
    static constexpr int kMaxDigits = 20;
    char digits[kMaxDigits] = {};
    int count = 0;
    int exponent = 0;
    bool negative = false;

    bool IsZero() const { return count == 0; }
};

enum class HalfRule { AwayFromZero, ToEven };

// A finite double taken to `precision` significant digits (1..17), correctly
// rounded from its binary value.
DecimalNumber ToDecimal(double value, int precision = 15);
// An integer scaled by 10^-scale (a Currency with scale 4), exactly.
DecimalNumber ScaledToDecimal(std::int64_t value, int scale);
double FromDecimal(const DecimalNumber& number);

// Rounds to `decimals` digits after the point (a negative count rounds to
// tens, hundreds, ...), deciding a half by `rule`.
void RoundDecimals(DecimalNumber& number, int decimals, HalfRule rule = HalfRule::AwayFromZero);
// Rounds to `digits` significant digits, half away from zero.
void RoundSignificant(DecimalNumber& number, int digits);

}  // namespace velta::rtl::detail
