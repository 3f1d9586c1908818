#include "platform/report/Style.h"

#include <cstdio>

#include "platform/report/support/PrintError.h"

namespace velta::report {

Color Color::FromHex(const std::string& text) {
    unsigned r = 0, g = 0, b = 0;
    char tail = 0;
    if (text.size() != 7 || text[0] != '#' ||
        std::sscanf(text.c_str(), "#%2x%2x%2x%c", &r, &g, &b, &tail) != 3) {
        throw EPrintError("'" + text + "' is not a colour (#RRGGBB)");
    }
    return Color{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                 static_cast<std::uint8_t>(b)};
}

std::string Color::Hex() const {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", r, g, b);
    return buffer;
}

}  // namespace velta::report
