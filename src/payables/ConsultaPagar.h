#pragma once

// One-row look-ups of the payable screens on the shared connection, with
// named parameters.

#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

#include "framework/global/DataBaseAccess.h"
#include "platform/rtl/Variant.h"

namespace velta::payables {

using ParametrosPagar = std::initializer_list<std::pair<const char*, rtl::Variant>>;

// The first row of `sql`; none when it has no row.
std::optional<framework::Row> LinhaPagar(std::string_view sql, ParametrosPagar parametros = {});
// The first column of the first row; Null when there is no row.
rtl::Variant ValorPagar(std::string_view sql, ParametrosPagar parametros = {});
// A value as a number, `padrao` for Null or an empty text.
double NumeroDe(const rtl::Variant& v, double padrao = 0);

}  // namespace velta::payables
