#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"

namespace velta::rtl {

struct TFormatSettings;

// Delphi's FormatDateTime. Specifiers (upper or lower case):
//   d dd ddd dddd ddddd dddddd  day, 2-digit day, short and long day name,
//                               short and long date format
//   m mm mmm mmmm   month, 2-digit month, short and long month name; right
//                   after an h or hh specifier, m and mm are minutes
//   yy yyyy         2- and 4-digit year
//   h hh n nn s ss  hour, minute, second (hh, nn, ss with 2 digits)
//   z zzz           millisecond (zzz with 3 digits)
//   t tt            short and long time format
//   c               short date format, then the long time format when the
//                   value has a time of day
//   am/pm a/p ampm  12-hour clock for the h before it, with "am"/"pm" or
//                   "a"/"p" in the case written, or the settings' strings
//   /  :            date and time separators of the settings
//   'x' "x"         literal text; any other character is copied as it is.
// Names come from the settings (Portuguese). An empty format means "c".
std::string FormatDateTime(std::string_view format, TDateTime value);
std::string FormatDateTime(std::string_view format, TDateTime value,
                           const TFormatSettings& settings);

}  // namespace velta::rtl
