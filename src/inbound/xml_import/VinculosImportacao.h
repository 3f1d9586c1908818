#pragma once

// Small helpers of the import form's links (orders, titles, distribution):
// bound lists of values for IN (...), numbers of variants and fields, and the
// rounding of shares and instalments.

#include <string>
#include <vector>

#include "platform/rtl/Currency.h"

namespace velta::rtl {
class Variant;
}
namespace velta::db {
class Params;
class Field;
}  // namespace velta::db

namespace velta::inbound {

// The purchase orders of an order list ("year/number" lines) as a condition
// on the year and number columns of `alias`, the values bound in `p`
// ("1 = 0" for none).
std::string FiltroOrdens(const std::string& alias, const std::vector<std::string>& ordens,
                         db::Params& p);
// Null and empty read as 0.
double NumeroDe(const rtl::Variant& v);
double NumeroDe(const db::Field& f);
// A number written plainly: 12, not 12.0; 12.5 as "12,5".
std::string NumeroTexto(double v);
// Hundredths, a half to the even neighbour (shares).
double Centavos(double v);
// A freight instalment: `percentual` percent of the amount to the cent, a
// half away from zero, the product held whole.
rtl::Currency ParcelaFrete(rtl::Currency valor, double percentual);
// An amount of the document for a title row's Float field: Null for an
// empty text.
rtl::Variant MoedaOuNulo(const std::string& texto);
// A situation code as the DE-PARA tables and the code tables key it: without
// points, three characters padded on the left with "0" (a longer code as it is).
std::string CodigoTresDigitos(const std::string& codigo);
// The amount in cents as an exact decimal.
rtl::Currency Dinheiro(double v);

}  // namespace velta::inbound
