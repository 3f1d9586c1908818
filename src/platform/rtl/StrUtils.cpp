#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/rtl/Utf8.h"

namespace velta::rtl {

namespace {

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

int sign(long long v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

bool isLetter(char32_t c) {
    return UnicodeUpper(c) != c || UnicodeLower(c) != c || c == 0xDF;
}

// Collation levels of one character: the letter itself (case and accent
// removed), its accent, its case.
std::uint32_t primaryWeight(char32_t c) {
    const char32_t base = UnicodeLower(UnicodeBaseLetter(c));
    if (base >= '0' && base <= '9')
        return 0x200000 + base;
    if (isLetter(base))
        return 0x300000 + base;
    return 0x100000 + base;
}
std::uint32_t secondaryWeight(char32_t c) {
    return UnicodeBaseLetter(c) != c ? UnicodeLower(c) : 0;
}
std::uint32_t tertiaryWeight(char32_t c) {
    return UnicodeLower(c) != c ? 1 : 0;
}

template <typename Weight>
int compareLevel(std::string_view a, std::string_view b, Weight weight) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const std::uint32_t wa = weight(DecodeUtf8(a, i));
        const std::uint32_t wb = weight(DecodeUtf8(b, j));
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

int collate(std::string_view a, std::string_view b, bool caseSensitive) {
    if (int r = compareLevel(a, b, primaryWeight))
        return r;
    if (int r = compareLevel(a, b, secondaryWeight))
        return r;
    if (caseSensitive) {
        if (int r = compareLevel(a, b, tertiaryWeight))
            return r;
        return sign(a.compare(b));
    }
    return 0;
}

}  // namespace

int CompareStr(std::string_view a, std::string_view b) {
    return sign(a.compare(b));
}

int CompareText(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(asciiLower(a[i]));
        const auto cb = static_cast<unsigned char>(asciiLower(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return sign(static_cast<long long>(a.size()) - static_cast<long long>(b.size()));
}

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareText(a, b) == 0;
}

int AnsiCompareStr(std::string_view a, std::string_view b) {
    return collate(a, b, true);
}
int AnsiCompareText(std::string_view a, std::string_view b) {
    return collate(a, b, false);
}
bool AnsiSameText(std::string_view a, std::string_view b) {
    return collate(a, b, false) == 0;
}

bool ContainsText(std::string_view text, std::string_view subText) {
    return AnsiUpperCase(text).find(AnsiUpperCase(subText)) != std::string::npos;
}

bool StartsText(std::string_view subText, std::string_view text) {
    if (text.size() < subText.size())
        return false;
    // ASCII letters map to ASCII letters one byte each: up to the first
    // other character the bytes decide; from it on, the whole mapping does.
    for (std::size_t i = 0; i < subText.size(); ++i) {
        const auto a = static_cast<unsigned char>(subText[i]);
        const auto b = static_cast<unsigned char>(text[i]);
        if (a >= 0x80 || b >= 0x80)
            return AnsiUpperCase(text.substr(0, subText.size())) == AnsiUpperCase(subText);
        const auto upper = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; };
        if (upper(a) != upper(b))
            return false;
    }
    return true;
}

bool EndsText(std::string_view subText, std::string_view text) {
    return text.size() >= subText.size() &&
           AnsiUpperCase(text.substr(text.size() - subText.size())) == AnsiUpperCase(subText);
}

namespace {

bool isTrimmed(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view trimLeftView(std::string_view s) {
    while (!s.empty() && isTrimmed(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view trimRightView(std::string_view s) {
    while (!s.empty() && isTrimmed(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string mapAscii(std::string_view s, char from, char to, int shift) {
    std::string out(s);
    for (char& c : out)
        if (c >= from && c <= to)
            c = static_cast<char>(c + shift);
    return out;
}

std::size_t offsetOf(std::string_view text, int index1) {
    return Utf8Offset(text, static_cast<std::size_t>(index1 - 1));
}

}  // namespace

std::string Trim(std::string_view text) {
    return std::string(trimRightView(trimLeftView(text)));
}
std::string TrimLeft(std::string_view text) {
    return std::string(trimLeftView(text));
}
std::string TrimRight(std::string_view text) {
    return std::string(trimRightView(text));
}

std::string UpperCase(std::string_view text) {
    return mapAscii(text, 'a', 'z', -32);
}
std::string LowerCase(std::string_view text) {
    return mapAscii(text, 'A', 'Z', 32);
}
std::string AnsiUpperCase(std::string_view text) {
    return MapCharacters(text, UnicodeUpper);
}
std::string AnsiLowerCase(std::string_view text) {
    return MapCharacters(text, UnicodeLower);
}

int Length(std::string_view text) {
    return static_cast<int>(Utf8Length(text));
}

std::string Copy(std::string_view text, int index, int count) {
    if (index < 1)
        index = 1;
    if (count <= 0)
        return {};
    const std::size_t start = offsetOf(text, index);
    const std::string_view rest = text.substr(start);
    return std::string(rest.substr(0, Utf8Offset(rest, static_cast<std::size_t>(count))));
}

std::string Copy(std::string&& text, int index, int count) {
    if (index > 1 || count <= 0)
        return Copy(std::string_view(text), index, count);
    text.resize(Utf8Offset(text, static_cast<std::size_t>(count)));
    return std::move(text);
}

int PosEx(std::string_view subText, std::string_view text, int offset) {
    if (subText.empty() || offset < 1)
        return 0;
    const std::size_t start = offsetOf(text, offset);
    if (start >= text.size())
        return 0;
    const std::size_t found = text.find(subText, start);
    if (found == std::string_view::npos)
        return 0;
    return static_cast<int>(Utf8CharIndex(text, found)) + 1;
}

int Pos(std::string_view subText, std::string_view text) {
    return PosEx(subText, text, 1);
}

void Delete(std::string& text, int index, int count) {
    if (index < 1 || count <= 0)
        return;
    const std::size_t start = offsetOf(text, index);
    if (start >= text.size())
        return;
    const std::size_t length =
        Utf8Offset(std::string_view(text).substr(start), static_cast<std::size_t>(count));
    text.erase(start, length);
}

void Insert(std::string_view source, std::string& text, int index) {
    text.insert(index < 1 ? 0 : offsetOf(text, index), source);
}

std::string LeftStr(std::string_view text, int count) {
    return Copy(text, 1, count);
}

std::string RightStr(std::string_view text, int count) {
    const int length = Length(text);
    if (count >= length)
        return std::string(text);
    return Copy(text, length - count + 1, count);
}

std::string CutForLog(std::string_view text, std::size_t maxChars) {
    if (text.size() <= maxChars)
        return std::string(text);
    const std::size_t length = Utf8Length(text);
    if (length <= maxChars)
        return std::string(text);
    std::string out(text.substr(0, Utf8Offset(text, maxChars)));
    out += "... (mais " + std::to_string(length - maxChars) + " caracteres)";
    return out;
}

std::string PadLeft(std::string_view text, int width, char fill) {
    const int missing = width - Length(text);
    return missing > 0 ? std::string(static_cast<std::size_t>(missing), fill) + std::string(text)
                       : std::string(text);
}

std::string PadRight(std::string_view text, int width, char fill) {
    const int missing = width - Length(text);
    std::string out(text);
    if (missing > 0)
        out.append(static_cast<std::size_t>(missing), fill);
    return out;
}

std::string StringReplace(std::string_view text, std::string_view oldPattern,
                          std::string_view newPattern, TReplaceFlags flags) {
    if (oldPattern.empty())
        return std::string(text);
    // Case mapping keeps byte lengths, so positions in the folded copies hold
    // in the original text.
    std::string foldedText;
    std::string foldedPattern;
    std::string_view haystack = text;
    std::string_view needle = oldPattern;
    if (flags & rfIgnoreCase) {
        foldedText = AnsiUpperCase(text);
        foldedPattern = AnsiUpperCase(oldPattern);
        haystack = foldedText;
        needle = foldedPattern;
    }
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t found = haystack.find(needle, from);
        if (found == std::string_view::npos)
            break;
        out.append(text.substr(from, found - from));
        out.append(newPattern);
        from = found + needle.size();
        if (!(flags & rfReplaceAll))
            break;
    }
    out.append(text.substr(from));
    return out;
}

std::string AnsiQuotedStr(std::string_view text, char quote) {
    std::string out;
    out.reserve(text.size() + 2);
    out += quote;
    for (char c : text) {
        if (c == quote)
            out += quote;
        out += c;
    }
    out += quote;
    return out;
}

std::string QuotedStr(std::string_view text) {
    return AnsiQuotedStr(text, '\'');
}

std::string StringOfChar(char c, int count) {
    return count > 0 ? std::string(static_cast<std::size_t>(count), c) : std::string();
}

std::string DupeString(std::string_view text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out.append(text);
    return out;
}

namespace {

std::string toHex(std::uint64_t value, int digits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    do {
        out += kHex[value & 0xF];
        value >>= 4;
    } while (value != 0);
    while (static_cast<int>(out.size()) < digits)
        out += '0';
    std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace

std::string IntToHex(int value, int digits) {
    return toHex(static_cast<std::uint32_t>(value), digits);
}

std::string IntToHex(std::int64_t value, int digits) {
    return toHex(static_cast<std::uint64_t>(value), digits);
}

}  // namespace velta::rtl
