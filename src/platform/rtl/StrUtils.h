#pragma once

#include <string>
#include <string_view>

namespace velta::rtl {

// Comparisons. The plain forms (CompareStr, CompareText, SameText) compare
// bytes, ignoring only ASCII case in the ...Text forms, as Delphi's do. The
// Ansi forms compare as the system's locale sorts text: punctuation before
// digits before letters, accents after the plain letter ("a" < "á" < "b"),
// and, for AnsiCompareStr only, small before capital ("a" < "A" < "b").
// The result is < 0, 0 or > 0.
int CompareStr(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);
int AnsiCompareStr(std::string_view a, std::string_view b);
int AnsiCompareText(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);

}  // namespace velta::rtl
