#include "platform/rtl/Currency.h"

#include <cmath>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"

namespace velta::rtl {

Currency Currency::FromDouble(double value) {
    const double scaled = value * 10000.0;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
        throw EInvalidOp();
    return FromRaw(Round(scaled));
}

std::int64_t Currency::Cents() const {
    const std::int64_t whole = raw_ / 100;
    const std::int64_t rest = raw_ % 100;
    if (rest >= 50)
        return whole + 1;
    if (rest <= -50)
        return whole - 1;
    return whole;
}

}  // namespace velta::rtl
