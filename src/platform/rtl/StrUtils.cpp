#include "platform/rtl/StrUtils.h"

#include <cstdint>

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

}  // namespace velta::rtl
