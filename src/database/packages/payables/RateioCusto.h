#pragma once

// The split of an amount over weighted lines, exact to the cent: each line
// takes its share rounded to the cent and the last line takes what makes
// the lines add up to the amount.

#include <vector>

#include "platform/rtl/Currency.h"

namespace velta::database {

// The shares of `total` in proportion to `pesos` (none when every weight is
// 0 or there is none).
std::vector<rtl::Currency> RateioProporcional(rtl::Currency total,
                                              const std::vector<rtl::Currency>& pesos);

}  // namespace velta::database
