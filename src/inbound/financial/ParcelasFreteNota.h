#pragma once

// The instalments of a carrier's freight invoice: each instalment but the
// last takes its percentage of the amount to the cent, the last the rest;
// the withheld taxes come off the last instalment, spilling over to the
// earlier ones rather than taking one below zero. The values add up to the
// amount less the withheld taxes, to the cent.

#include <vector>

#include "platform/rtl/Currency.h"

namespace velta::inbound {

std::vector<rtl::Currency> ParcelasFrete(rtl::Currency valor, rtl::Currency retidos,
                                         const std::vector<double>& percentuais);

}  // namespace velta::inbound
