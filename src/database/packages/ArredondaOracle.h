#pragma once

// Oracle's ROUND on its exact numbers, for the packages written here: the
// product and the quotient held whole, rounded once with a half away from
// zero.

#include "platform/rtl/Currency.h"

namespace velta::database {

// ROUND(valor * fator / divisor, casas), `casas` from 0 to 4 (a factor and a
// divisor keep 4 places). Raises EInvalidOp for a divisor of 0.
rtl::Currency RazaoOracle(rtl::Currency valor, rtl::Currency fator, rtl::Currency divisor,
                          int casas = 2);
// ROUND(a * pa / 100 - b * pb / 100, casas): both products held whole.
rtl::Currency DiferencaPercentuaisOracle(rtl::Currency a, double pa, rtl::Currency b, double pb,
                                         int casas = 2);
// ROUND(valor, casas).
rtl::Currency ArredondaOracle(rtl::Currency valor, int casas = 2);

}  // namespace velta::database
