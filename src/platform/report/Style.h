#pragma once

#include <cstdint>
#include <string>

namespace velta::report {

// Lengths on a report are millimetres; font sizes are points.
constexpr double kPointsPerMm = 72.0 / 25.4;

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Color&) const = default;
    static Color FromHex(const std::string& text);  // "#RRGGBB"; throws EPrintError
    std::string Hex() const;
};

inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};

struct Font {
    std::string family = "DejaVu Sans";
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Color color = kBlack;
    bool operator==(const Font&) const = default;
};

enum class Alignment { Left, Center, Right };

struct Rect {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

}  // namespace velta::report
