#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velta::rtl {

// Text routines of Delphi's run-time on UTF-8 text. Positions, counts and
// lengths are in characters (not bytes) and 1-based where Delphi's are.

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

// Case-insensitive (accents count) tests, as Delphi's StrUtils.
bool ContainsText(std::string_view text, std::string_view subText);
bool StartsText(std::string_view subText, std::string_view text);
bool EndsText(std::string_view subText, std::string_view text);

// Trim removes every character up to the blank (control characters too) at
// both ends; TrimLeft and TrimRight at one end.
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

// UpperCase and LowerCase change ASCII letters only, as Delphi's; the Ansi
// forms change accented letters too ("ação" -> "AÇÃO").
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
std::string AnsiUpperCase(std::string_view text);
std::string AnsiLowerCase(std::string_view text);

// Number of characters.
int Length(std::string_view text);
// `count` characters from the 1-based `index` (an index below 1 counts as
// 1); empty when the index is past the end or the count is not positive.
std::string Copy(std::string_view text, int index, int count = 0x7FFFFFFF);
// The same of a text of the caller's own: from the first character it is cut
// in place.
std::string Copy(std::string&& text, int index, int count = 0x7FFFFFFF);
// 1-based character position of the first `subText` in `text` (from
// `offset` for PosEx), 0 when absent or when `subText` is empty.
int Pos(std::string_view subText, std::string_view text);
int PosEx(std::string_view subText, std::string_view text, int offset = 1);
// Deletes `count` characters at the 1-based `index`; nothing when the index
// is outside the text.
void Delete(std::string& text, int index, int count);
// Inserts `source` before the 1-based `index` (below 1: at the start; past
// the end: appended).
void Insert(std::string_view source, std::string& text, int index);
std::string LeftStr(std::string_view text, int count);
std::string RightStr(std::string_view text, int count);
// A text from outside cut for a log line or a message: its first
// `maxChars` characters and, when it was longer, how much was left out.
std::string CutForLog(std::string_view text, std::size_t maxChars = 2000);
// `fill` added in front of (PadLeft) or after (PadRight) the text up to
// `width` characters; a longer text comes back whole.
std::string PadLeft(std::string_view text, int width, char fill = ' ');
std::string PadRight(std::string_view text, int width, char fill = ' ');

enum TReplaceFlags : unsigned { rfNone = 0, rfReplaceAll = 1, rfIgnoreCase = 2 };
constexpr TReplaceFlags operator|(TReplaceFlags a, TReplaceFlags b) {
    return static_cast<TReplaceFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
// Replaces the first (or, with rfReplaceAll, every) occurrence; rfIgnoreCase
// matches as AnsiUpperCase does. Replaced text is not searched again; an
// empty pattern replaces nothing.
std::string StringReplace(std::string_view text, std::string_view oldPattern,
                          std::string_view newPattern, TReplaceFlags flags = rfNone);

// 'text' with every ' doubled; AnsiQuotedStr with another quote character.
std::string QuotedStr(std::string_view text);
std::string AnsiQuotedStr(std::string_view text, char quote);
std::string StringOfChar(char c, int count);
std::string DupeString(std::string_view text, int count);
// Upper-case hexadecimal with at least `digits` digits; a negative int gives
// its 32-bit two's complement, a negative int64 its 64-bit one.
std::string IntToHex(int value, int digits);
std::string IntToHex(std::int64_t value, int digits);

}  // namespace velta::rtl
