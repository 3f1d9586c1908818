#pragma once

#include <cstdint>
#include <initializer_list>

namespace velta::textprint {

// Text styles of the dot-matrix printer, spelled as the layouts spell them:
// bold, italic, underlined, expanded (double width), normal (10 cpi) and the
// compressed pitches of 12, 15, 17 and 20 characters per inch.
enum class Style : std::uint16_t {
    negrito = 1 << 0,
    italico = 1 << 1,
    sublinhado = 1 << 2,
    expandido = 1 << 3,
    normal = 1 << 4,
    comp12 = 1 << 5,
    comp15 = 1 << 6,
    comp17 = 1 << 7,
    comp20 = 1 << 8,
};

// A set of styles: `{Style::negrito, Style::comp17}` or a single style.
class Styles {
public:
    constexpr Styles() = default;
    constexpr Styles(Style s) : bits_(static_cast<std::uint16_t>(s)) {}
    constexpr Styles(std::initializer_list<Style> list) {
        for (Style s : list) {
            bits_ |= static_cast<std::uint16_t>(s);
        }
    }
    constexpr bool Has(Style s) const { return (bits_ & static_cast<std::uint16_t>(s)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr std::uint16_t Bits() const { return bits_; }
    constexpr bool operator==(const Styles&) const = default;

private:
    std::uint16_t bits_ = 0;
};

// The default pitch of a page (FonteTamanhoPadrao).
enum class Pitch { S05cpp, S10cpp, S12cpp, S15cpp, S17cpp, S20cpp };

// Line spacing (TamanhoQteLPP): six or eight lines per inch.
enum class LinesPerInch { Seis, Oito };

int LinesPerInchValue(LinesPerInch lpp);

// What the printer does with a set of styles on a page of a given default
// pitch: the pitch family it selects (10, 12 or 15 cpi), condensed mode
// (10 -> 17.14 cpi, 12 -> 20 cpi), double width and the attributes. A set
// with several pitches takes the narrowest.
struct PrintFont {
    enum class Family : std::uint8_t { Pica10, Elite12, Micro15 };
    Family family = Family::Pica10;
    bool condensed = false;
    bool wide = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    // Characters per inch actually printed (condensed pica is 120/7 cpi).
    double CharactersPerInch() const;
    bool operator==(const PrintFont&) const = default;
};

PrintFont ResolveFont(Styles styles, Pitch defaultPitch);

// Characters per inch of a page's default pitch (its column grid).
double ColumnsPerInch(Pitch pitch);

}  // namespace velta::textprint
