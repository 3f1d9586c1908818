#include "platform/rtl/Utf8.h"

#include <cstdint>
#include <cstring>

namespace velta::rtl {

namespace {

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        return lead;
    }
    if (pos + extra >= text.size()) {
        ++pos;
        return lead;
    }
    for (std::size_t i = 1; i <= extra; ++i) {
        const auto c = static_cast<unsigned char>(text[pos + i]);
        if (!isContinuation(c)) {
            ++pos;
            return lead;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return lead;
    }
    pos += extra + 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

namespace {

// Moves `pos` forward by up to `chars` characters; returns how many it passed.
std::size_t advance(std::string_view text, std::size_t& pos, std::size_t chars) {
    std::size_t count = 0;
    while (count < chars && pos < text.size()) {
        // Plain ASCII eight bytes at a time: a character each.
        if (count + 8 <= chars && pos + 8 <= text.size()) {
            std::uint64_t block;
            std::memcpy(&block, text.data() + pos, sizeof block);
            if ((block & 0x8080808080808080ULL) == 0) {
                pos += 8;
                count += 8;
                continue;
            }
        }
        if (static_cast<unsigned char>(text[pos]) < 0x80)
            ++pos;
        else
            DecodeUtf8(text, pos);
        ++count;
    }
    return count;
}

}  // namespace

std::size_t Utf8Length(std::string_view text) {
    std::size_t pos = 0;
    return advance(text, pos, text.size());
}

std::size_t Utf8Offset(std::string_view text, std::size_t charIndex) {
    std::size_t pos = 0;
    advance(text, pos, charIndex);
    return pos;
}

std::size_t Utf8CharIndex(std::string_view text, std::size_t byteOffset) {
    return Utf8Length(text.substr(0, byteOffset));
}

std::string MapCharacters(std::string_view text, char32_t (*map)(char32_t)) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t c = DecodeUtf8(text, pos);
        if (pos == start + 1 && c >= 0x80)
            out += text[start];  // not UTF-8: keep the byte
        else
            AppendUtf8(out, map(c));
    }
    return out;
}

char32_t UnicodeUpper(char32_t c) {
    if (c < 0x80)
        return c >= 'a' && c <= 'z' ? c - 32 : c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 32;
    if (c == 0xFF)
        return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A pairs capital/small as even/odd, except in the
        // 0x139-0x148 and 0x179-0x17E ranges, where the capital is odd.
        const bool oddCapital = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F)
            return c;
        if (oddCapital)
            return (c % 2 == 0) ? c - 1 : c;
        return (c % 2 == 1) ? c - 1 : c;
    }
    return c;
}

char32_t UnicodeLower(char32_t c) {
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    if (c == 0x178)
        return 0xFF;
    if (c >= 0x100 && c <= 0x17F) {
        const bool oddCapital = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F)
            return c;
        if (oddCapital)
            return (c % 2 == 1) ? c + 1 : c;
        return (c % 2 == 0) ? c + 1 : c;
    }
    return c;
}

char32_t UnicodeBaseLetter(char32_t c) {
    if (c < 0xC0 || c > 0xFF)
        return c;
    // Latin-1 letters 0xC0..0xFF mapped to their base letter ('\0' = keep).
    static constexpr char kBase[] =
        "AAAAAAACEEEEIIII"     // C0-CF
        "DNOOOOO\0OUUUUY\0\0"  // D0-DF
        "aaaaaaaceeeeiiii"     // E0-EF
        "dnooooo\0ouuuuy\0y";  // F0-FF
    const char base = kBase[c - 0xC0];
    return base ? static_cast<char32_t>(base) : c;
}

}  // namespace velta::rtl
