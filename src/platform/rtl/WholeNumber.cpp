#include "platform/rtl/WholeNumber.h"

#include <charconv>
#include <cmath>

#include "platform/rtl/Exceptions.h"

namespace velta::rtl {

std::string WholeNumberText(double value) {
    if (!std::isfinite(value))
        throw Exception("Número inválido para um código ou campo de arquivo");
    if (value == 0)
        return "0";
    // Fixed notation, shortest round trip: a double's 309 integer digits
    // and its decimals fit.
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc())
        throw Exception("Número inválido para um código ou campo de arquivo");
    return std::string(buffer, end);
}

}  // namespace velta::rtl
