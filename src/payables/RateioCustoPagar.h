#pragma once

// The rule that the cost lines of a payable title add up to its value, read
// from the stored lines.

#include <optional>
#include <string>

#include "platform/rtl/Currency.h"

namespace velta::db {
class Database;
}

namespace velta::payables {

// The mismatch message when `soma` and `valor` differ in the cent (both as
// "##,###,###,##0.00"); none when they agree.
std::optional<std::string> DivergenciaRateio(rtl::Currency soma, rtl::Currency valor);

// The mismatch of the title's stored cost lines with its value, when its
// species requires the apportionment and its value is not 0; none otherwise.
std::optional<std::string> ConfereRateio(db::Database& db, double titulo);

}  // namespace velta::payables
