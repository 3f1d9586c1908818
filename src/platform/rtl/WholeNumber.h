#pragma once

#include <string>

namespace velta::rtl {

// A number held as a double that stands for a whole number (a code, a key,
// a sequence) as a key or a file field: all its digits, never an exponent
// ("100000", "9007199254740992", "-42", "0"; -0 is "0"). A value with a
// fraction keeps it, in the shortest text that reads back to the same
// double, still without an exponent ("12.5"). Raises Exception for an
// infinity or NaN, which no field can hold.
std::string WholeNumberText(double value);

}  // namespace velta::rtl
