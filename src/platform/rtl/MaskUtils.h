#pragma once

#include <string>
#include <string_view>

namespace velta::rtl {

// Delphi's FormatMaskText: lays `value` into an edit mask such as
// "!000\.000\.000\-00;0; ". The mask's second field "0" says the value holds
// only the typed characters (the mask's literals are inserted); any other
// value holds the literals too, and they are skipped. The third field is the
// blank shown for a missing character. Mask characters 0 9 # L l A a C c &
// take one character of the value each; "\" makes the next character a
// literal; ">" "<" change the case of what follows; "!" aligns a short value
// to the right (the missing characters are blanks at the start).
std::string FormatMaskText(std::string_view mask, std::string_view value);

}  // namespace velta::rtl
