#pragma once

// An amount times a quantity: a price per kilo or per unit times a weight or
// a count, a rate per tonne or per kilometre times a weight or a distance.

#include "platform/rtl/Currency.h"

namespace billing {

// `valor` per `por` units times `quantidade` units, exact to the
// ten-thousandth with a half to the even neighbour; the quantity and the
// units are taken to their fourth decimal.
inline velta::rtl::Currency ValorVezes(velta::rtl::Currency valor, double quantidade,
                                       double por = 1) {
    return valor.MulDiv(velta::rtl::Currency::FromDouble(quantidade),
                        velta::rtl::Currency::FromDouble(por));
}

}  // namespace billing
