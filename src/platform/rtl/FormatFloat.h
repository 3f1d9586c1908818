#pragma once

#include <string>
#include <string_view>

namespace velta::rtl {

class Currency;
struct TFormatSettings;

// Delphi's FormatFloat. The mask holds up to three sections separated by ';'
// (positive and zero; negative; zero). In a section:
//   0   a digit, always written (leading and trailing zeros kept)
//   #   a digit, written only when significant
//   .   the decimal separator of the settings (the first one counts)
//   ,   anywhere: group the integer digits by thousands
//   E+ E- e+ e-  scientific notation; the zeros that follow give the
//       minimum exponent digits ("E+" always shows the sign, "E-" only '-')
//   'x' "x"  literal text; any other character is copied as it is.
// The value is taken to 15 significant digits and then rounded half away
// from zero to the decimals of the mask: 2.675 with "0.00" gives "2,68".
// The zero section serves a value that rounds to zero; an empty section
// falls back to the first; the first section serves a negative value with a
// '-' in front, but a value that rounds to zero never shows a sign. An empty
// mask gives FloatToStr. NaN and infinities give "NAN", "INF" and "-INF".
std::string FormatFloat(std::string_view format, double value);
std::string FormatFloat(std::string_view format, double value, const TFormatSettings& settings);

// Delphi's FormatCurr: the value is first made a Currency (four decimals,
// a half going to the even neighbour, as Delphi converts), whose exact
// decimal digits are then formatted like FormatFloat.
std::string FormatCurr(std::string_view format, double value);
std::string FormatCurr(std::string_view format, double value, const TFormatSettings& settings);
// The exact amount's four decimals formatted like FormatFloat.
std::string FormatCurr(std::string_view format, Currency value);
std::string FormatCurr(std::string_view format, Currency value, const TFormatSettings& settings);

}  // namespace velta::rtl
