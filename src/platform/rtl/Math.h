#pragma once

#include <cstdint>

namespace velta::rtl {

// Delphi's Round: the nearest integer, a half going to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Works on the binary value as given.
// NaN, infinities and values beyond 64 bits raise EInvalidOp.
std::int64_t Round(double value);
// Toward zero; the same errors as Round.
std::int64_t Trunc(double value);
// Integral part (toward zero) and fractional part, keeping the sign.
double Int(double value);
double Frac(double value);

// Rounding at a decimal position: `digit` -2 rounds to hundredths, 0 to units,
// 3 to thousands (Delphi's range -37..37). Both take the value to 15
// significant digits first, so a binary neighbour of a half (2.675 is stored
// as 2.67499999...) rounds as the half it stands for.
// SimpleRoundTo sends a half away from zero (2.675 -> 2.68, -2.675 -> -2.68);
double SimpleRoundTo(double value, int digit = -2);
// RoundTo sends a half to the even neighbour (1.245 -> 1.24, 1.235 -> 1.24).
double RoundTo(double value, int digit);

}  // namespace velta::rtl
