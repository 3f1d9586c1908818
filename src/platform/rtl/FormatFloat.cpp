#include "platform/rtl/FormatFloat.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DecimalDigits.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace velta::rtl {

namespace {

using detail::DecimalNumber;

constexpr int kFloatPrecision = 15;
// Above this many integer digits a fixed mask gives the general format.
constexpr int kMaxFixedExponent = 18;

bool isQuote(char c) {
    return c == '\'' || c == '"';
}

// Position just past the literal that starts with the quote at `pos`.
std::size_t skipQuoted(std::string_view s, std::size_t pos) {
    const std::size_t end = s.find(s[pos], pos + 1);
    return end == std::string_view::npos ? s.size() : end + 1;
}

bool isExponentAt(std::string_view s, std::size_t pos) {
    return (s[pos] == 'E' || s[pos] == 'e') && pos + 1 < s.size() &&
           (s[pos + 1] == '+' || s[pos + 1] == '-');
}

struct Sections {
    std::string_view part[3];
    int count = 0;
};

// Up to three sections; text after a third ';' is ignored.
Sections splitSections(std::string_view format) {
    Sections out;
    std::size_t start = 0;
    for (std::size_t i = 0;;) {
        if (i >= format.size() || format[i] == ';') {
            out.part[out.count++] = format.substr(start, i - start);
            if (i >= format.size() || out.count == 3)
                break;
            start = ++i;
        } else if (isQuote(format[i])) {
            i = skipQuoted(format, i);
        } else {
            ++i;
        }
    }
    return out;
}

// What a section asks for.
struct Layout {
    int intPlaces = 0;  // digit placeholders before the point
    int intZeros = 0;   // integer digits always written
    int decPlaces = 0;  // digit placeholders after the point
    int decZeros = 0;   // decimals always written
    bool thousands = false;
    bool scientific = false;
    // Digit placeholders and ',' alone, at least one placeholder before the
    // point and at most one point: the digits are written in one go.
    bool plain = false;
};

Layout scanSection(std::string_view s) {
    Layout l;
    int firstZero = -1;
    bool afterPoint = false;
    bool other = false;  // literal text, a second point, an exponent
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (isQuote(c)) {
            other = true;
            i = skipQuoted(s, i);
            continue;
        }
        if (isExponentAt(s, i)) {
            other = true;
            l.scientific = true;
            i += 2;
            while (i < s.size() && s[i] == '0')
                ++i;
            continue;
        }
        if (c == '0' || c == '#') {
            if (!afterPoint) {
                if (c == '0' && firstZero < 0)
                    firstZero = l.intPlaces;
                ++l.intPlaces;
            } else {
                ++l.decPlaces;
                if (c == '0')
                    l.decZeros = l.decPlaces;
            }
        } else if (c == '.') {
            other = other || afterPoint;
            afterPoint = true;
        } else if (c == ',') {
            l.thousands = true;
        } else {
            other = true;
        }
        ++i;
    }
    l.intZeros = firstZero < 0 ? 0 : l.intPlaces - firstZero;
    if (l.scientific)
        l.thousands = false;
    l.plain = !other && l.intPlaces > 0;
    return l;
}

// A mask split into its sections, each scanned: what every call with that
// mask would work out again. The sections are views into the mask's text.
struct Mask {
    Sections sections;
    Layout layout[3];
};

Mask scan(std::string_view text) {
    Mask m;
    m.sections = splitSections(text);
    for (int i = 0; i < m.sections.count; ++i)
        m.layout[i] = scanSection(m.sections.part[i]);
    return m;
}

// The masks of the calls, kept per thread: a program formats with a few
// masks over and over, most of them its own literals. A slot remembers where
// the text it last served lay, so that a literal finds its slot by address
// (its text still compared); the oldest one makes room for a new one; a mask
// longer than a slot is scanned at each call. Nothing here has a destructor:
// a per-thread object that had one would keep the library loaded after the
// host unloads it.
class Masks {
public:
    // The scanned mask; null for a mask too long to keep.
    const Mask* Of(std::string_view format) {
        if (format.size() > kText)
            return nullptr;
        for (int i = 0; i < used_; ++i)
            if (slot_[i].seen == address(format) && same(slot_[i], format))
                return &slot_[last_ = i].mask;
        if (used_ > 0 && same(slot_[last_], format))
            return found(last_, format);
        for (int i = 0; i < used_; ++i)
            if (same(slot_[i], format))
                return found(i, format);
        last_ = used_ < kSize ? used_++ : next_;
        next_ = (last_ + 1) % kSize;
        Slot& s = slot_[last_];
        format.copy(s.text, format.size());
        s.length = format.size();
        s.mask = scan(std::string_view(s.text, s.length));
        return found(last_, format);
    }

private:
    static constexpr int kSize = 16;
    static constexpr std::size_t kText = 48;
    struct Slot {
        char text[kText];
        std::size_t length;
        std::uintptr_t seen;  // where the text it last served lay
        Mask mask;
    };
    static std::uintptr_t address(std::string_view format) {
        return reinterpret_cast<std::uintptr_t>(format.data());
    }
    static bool same(const Slot& s, std::string_view format) {
        return std::string_view(s.text, s.length) == format;
    }
    const Mask* found(int i, std::string_view format) {
        last_ = i;
        slot_[i].seen = address(format);
        return &slot_[i].mask;
    }
    Slot slot_[kSize];
    int used_ = 0, next_ = 0, last_ = 0;
};
static_assert(std::is_trivially_destructible_v<Masks>);

// The kept mask of `format` for this thread; null for one too long to keep.
const Mask* keptMask(std::string_view format) {
    thread_local Masks masks;
    return masks.Of(format);
}

// `use` called with the scanned mask: the one kept for the thread, or one
// scanned for this call alone.
template <class Use>
std::string withMask(std::string_view format, Use&& use) {
    if (const Mask* kept = keptMask(format))
        return use(*kept);
    const Mask scanned = scan(format);
    return use(scanned);
}

DecimalNumber roundFor(DecimalNumber n, const Layout& l) {
    if (l.scientific) {
        const int digits = l.intPlaces + l.decPlaces;
        detail::RoundSignificant(n, digits > 0 ? digits : 1);
    } else {
        detail::RoundDecimals(n, l.decPlaces);
    }
    return n;
}

char digitAt(const DecimalNumber& n, int index) {
    return index >= 0 && index < n.count ? n.digits[index] : '0';
}

// The digits a section writes of the rounded magnitude `n`.
struct Digits {
    char intDigits[48];
    int intLength = 0;
    char decDigits[48];
    int decLength = 0;
    int exponent10 = 0;

    Digits() = default;
    Digits(const Layout& l, const DecimalNumber& n) {
        int intCount;      // integer digits the value has
        int firstDecimal;  // index in n.digits of the first decimal
        if (l.scientific) {
            intCount = n.IsZero() ? 0 : l.intPlaces;
            exponent10 = n.IsZero() ? 0 : n.exponent - l.intPlaces;
            firstDecimal = n.IsZero() ? n.count : l.intPlaces;
        } else {
            intCount = n.exponent > 0 ? n.exponent : 0;
            firstDecimal = n.exponent;
        }
        for (int i = intCount; i < l.intZeros && intLength < 40; ++i)
            intDigits[intLength++] = '0';
        for (int i = 0; i < intCount && intLength < 40; ++i)
            intDigits[intLength++] = digitAt(n, i);
        for (int j = 0; j < l.decPlaces && j < 40; ++j)
            decDigits[decLength++] = digitAt(n, firstDecimal + j);
        while (decLength > l.decZeros && decDigits[decLength - 1] == '0')
            --decLength;
    }
    // A thousands separator follows the integer digit at `index`.
    bool groupAfter(const Layout& l, int index) const {
        const int fromRight = intLength - index;
        return l.thousands && fromRight > 1 && (fromRight - 1) % 3 == 0;
    }
};

// A plain section (see Layout): the integer digits, grouped when asked, then
// the separator and the decimals when there are any; `sign` in front.
std::string renderPlain(bool sign, const Layout& l, const Digits& d,
                        const TFormatSettings& settings) {
    char out[128];  // sign, 40 digits and their 13 separators, point, 40 decimals
    int k = 0;
    if (sign)
        out[k++] = '-';
    for (int i = 0; i < d.intLength; ++i) {
        out[k++] = d.intDigits[i];
        if (d.groupAfter(l, i))
            out[k++] = settings.ThousandSeparator;
    }
    if (d.decLength > 0) {
        out[k++] = settings.DecimalSeparator;
        for (int j = 0; j < d.decLength; ++j)
            out[k++] = d.decDigits[j];
    }
    return std::string(out, static_cast<std::size_t>(k));
}

// Writes the rounded magnitude `n` through section `s`.
void render(std::string& out, std::string_view s, const Layout& l, const DecimalNumber& n,
            const TFormatSettings& settings) {
    const Digits d(l, n);
    const char* intDigits = d.intDigits;
    const int intLength = d.intLength;
    const char* decDigits = d.decDigits;
    const int decLength = d.decLength;
    const int exponent10 = d.exponent10;

    auto putIntDigit = [&](int index) {
        out += intDigits[index];
        if (d.groupAfter(l, index))
            out += settings.ThousandSeparator;
    };

    int intSeen = 0;
    int decSeen = 0;
    bool afterPoint = false;
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (isQuote(c)) {
            const std::size_t close = s.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? s.size() : close;
            out.append(s.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (isExponentAt(s, i)) {
            out += c;
            const bool alwaysSign = s[i + 1] == '+';
            i += 2;
            int minDigits = 0;
            while (i < s.size() && s[i] == '0') {
                ++minDigits;
                ++i;
            }
            if (exponent10 < 0)
                out += '-';
            else if (alwaysSign)
                out += '+';
            const std::string digits = std::to_string(exponent10 < 0 ? -exponent10 : exponent10);
            for (int k = static_cast<int>(digits.size()); k < minDigits; ++k)
                out += '0';
            out += digits;
            continue;
        }
        if (c == '0' || c == '#') {
            if (!afterPoint) {
                const int fromRight = l.intPlaces - intSeen;
                if (intSeen == 0) {
                    for (int idx = 0; idx <= intLength - fromRight; ++idx)
                        putIntDigit(idx);
                } else if (fromRight <= intLength) {
                    putIntDigit(intLength - fromRight);
                }
                ++intSeen;
            } else {
                if (decSeen < decLength)
                    out += decDigits[decSeen];
                ++decSeen;
            }
        } else if (c == '.') {
            if (!afterPoint) {
                afterPoint = true;
                if (l.intPlaces == 0)
                    for (int idx = 0; idx < intLength; ++idx)
                        putIntDigit(idx);
                if (decLength > 0)
                    out += settings.DecimalSeparator;
            }
        } else if (c != ',') {
            out += c;
        }
        ++i;
    }
}

std::string formatDecimal(const Mask& mask, const DecimalNumber& exact, double value,
                          const TFormatSettings& settings) {
    const Sections& sections = mask.sections;
    // A missing or empty section falls back to the first.
    auto usable = [&](int i) { return i < sections.count && !sections.part[i].empty() ? i : 0; };
    int chosen = 0;
    if (!mask.layout[0].scientific && exact.exponent > kMaxFixedExponent)
        return FloatToStr(value, settings);
    DecimalNumber n = roundFor(exact, mask.layout[0]);
    if (n.IsZero())
        chosen = usable(2);
    else if (n.negative)
        chosen = usable(1);
    const Layout& layout = mask.layout[chosen];
    if (chosen != 0)
        n = roundFor(exact, layout);
    const bool sign = chosen == 0 && n.negative && !n.IsZero();
    if (layout.plain)
        return renderPlain(sign, layout, Digits(layout, n), settings);
    std::string out;  // most results fit the string's own buffer
    if (sign)
        out += '-';
    render(out, sections.part[chosen], layout, n, settings);
    return out;
}

std::string formatDecimal(std::string_view format, const DecimalNumber& exact, double value,
                          const TFormatSettings& settings) {
    return withMask(format,
                    [&](const Mask& mask) { return formatDecimal(mask, exact, value, settings); });
}

// `v` / 10^p (p from 0 to 4) and its remainder in `rest`: each power a
// constant, which the compiler divides by with a multiplication.
std::uint64_t divPower10(std::uint64_t v, int p, std::uint64_t& rest) {
    switch (p) {
        case 0:
            rest = 0;
            return v;
        case 1:
            rest = v % 10;
            return v / 10;
        case 2:
            rest = v % 100;
            return v / 100;
        case 3:
            rest = v % 1000;
            return v / 1000;
        default:
            rest = v % 10000;
            return v / 10000;
    }
}

// An amount scaled by 10^4 through a mask of one plain section: the digits
// of the magnitude rounded (half away from zero) to the section's decimals
// are the integer's own, with what formatDecimal writes of them. Other masks
// (and whole digits past what a section writes) take formatDecimal.
std::string formatScaled(const Mask& mask, std::int64_t scaled, double value,
                         const TFormatSettings& settings) {
    constexpr int kScale = 4;
    static constexpr std::uint64_t kPowers[] = {1, 10, 100, 1000, 10000};
    const Layout& l = mask.layout[0];
    if (mask.sections.count != 1 || !l.plain || l.intZeros > 20 || l.decPlaces > 20)
        return formatDecimal(mask, detail::ScaledToDecimal(scaled, kScale), value, settings);
    const std::uint64_t magnitude =
        scaled < 0 ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    const int kept = l.decPlaces < kScale ? l.decPlaces : kScale;
    const std::uint64_t dropped = kPowers[kScale - kept];
    std::uint64_t below = 0;
    std::uint64_t rounded = divPower10(magnitude, kScale - kept, below);
    if (dropped > 1 && below >= dropped - below)
        ++rounded;
    std::uint64_t fraction = 0;
    const std::uint64_t whole = divPower10(rounded, kept, fraction);
    Digits d;
    char wholeDigits[24];
    const int wholeCount =
        whole == 0 ? 0
                   : static_cast<int>(
                         std::to_chars(wholeDigits, wholeDigits + sizeof wholeDigits, whole).ptr -
                         wholeDigits);
    for (int i = wholeCount; i < l.intZeros; ++i)
        d.intDigits[d.intLength++] = '0';
    for (int i = 0; i < wholeCount; ++i)
        d.intDigits[d.intLength++] = wholeDigits[i];
    for (int j = kept - 1; j >= 0; --j) {
        d.decDigits[j] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    d.decLength = kept;
    while (d.decLength < l.decPlaces)
        d.decDigits[d.decLength++] = '0';
    while (d.decLength > l.decZeros && d.decDigits[d.decLength - 1] == '0')
        --d.decLength;
    return renderPlain(scaled < 0 && rounded != 0, l, d, settings);
}

std::string formatScaled(std::string_view format, std::int64_t scaled, double value,
                         const TFormatSettings& settings) {
    return withMask(format,
                    [&](const Mask& mask) { return formatScaled(mask, scaled, value, settings); });
}

const char* nonFinite(double value) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    return nullptr;
}

}  // namespace

std::string FormatFloat(std::string_view format, double value, const TFormatSettings& settings) {
    if (const char* text = nonFinite(value))
        return text;
    if (format.empty())
        return FloatToStr(value, settings);
    // A whole value well inside the range of an amount has the digits of its
    // integer for its fifteen significant ones: it is written as that amount.
    if (std::fabs(value) < 1e14 && value == std::trunc(value))
        return formatScaled(format, static_cast<std::int64_t>(value) * 10000, value, settings);
    return formatDecimal(format, detail::ToDecimal(value, kFloatPrecision), value, settings);
}

std::string FormatFloat(std::string_view format, double value) {
    return FormatFloat(format, value, FormatSettings());
}

std::string FormatCurr(std::string_view format, double value, const TFormatSettings& settings) {
    if (const char* text = nonFinite(value))
        return text;
    const double scaled = std::nearbyint(value * 10000.0);
    if (!(std::fabs(scaled) < 9.2e18))
        throw EInvalidOp();
    const auto currency = static_cast<std::int64_t>(scaled);
    if (format.empty())
        return FloatToStr(static_cast<double>(currency) / 10000.0, settings);
    return formatScaled(format, currency, value, settings);
}

std::string FormatCurr(std::string_view format, double value) {
    return FormatCurr(format, value, FormatSettings());
}

std::string FormatCurr(std::string_view format, Currency value, const TFormatSettings& settings) {
    if (format.empty())
        return FloatToStr(value.ToDouble(), settings);
    return formatScaled(format, value.Raw(), value.ToDouble(), settings);
}

std::string FormatCurr(std::string_view format, Currency value) {
    return FormatCurr(format, value, FormatSettings());
}

}  // namespace velta::rtl
