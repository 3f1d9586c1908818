#pragma once

// One value or row of a query on the shared connection, the parameters
// given by name: the small look-ups of the header's financial tabs.

#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

#include "framework/global/DataBaseAccess.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

namespace velta::db {
class Dataset;
}

namespace velta::inbound {

using Valores = std::initializer_list<std::pair<const char*, rtl::Variant>>;

std::optional<framework::Row> LinhaNota(std::string_view sql, Valores valores);
// The first column of the first row; Null without a row.
rtl::Variant ValorNota(std::string_view sql, Valores valores);
// The same as a number, 0 for Null.
double NumeroNota(std::string_view sql, Valores valores);
// The same as an exact amount, 0 for Null.
rtl::Currency MoedaNota(std::string_view sql, Valores valores);
// A stored amount of the dataset's current row, exact; 0 for Null, an empty
// text or a field the dataset does not have.
rtl::Currency MoedaCampo(const db::Dataset& d, const char* campo);
// A statement or block with those parameters.
void ExecutaNota(std::string_view sql, Valores valores);
double Numero(const rtl::Variant& v);

}  // namespace velta::inbound
