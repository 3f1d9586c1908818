#pragma once

// The freight value of a weight at a price per tonne: the one rule of the
// freight bill's detail dialog and of the bills the database generates for a
// load's invoices.

#include "platform/rtl/Currency.h"

namespace velta::database {

// Weight (kg) / 1000 x price per tonne, rounded to 3 decimals and that
// result to 2, each half to the even neighbour; the weight is taken to the
// gram and the price to its fourth decimal, the product held whole.
rtl::Currency ValorFretePeso(double pesoKg, rtl::Currency valorTonelada);

}  // namespace velta::database
