#pragma once

// Small rules of the import save shared by its files: the "Agrupar Qtde*"
// mark of a grid line and amounts to the cent with a half to the even
// neighbour.

#include <cstdint>

#include "platform/rtl/Currency.h"

namespace velta::db {
class Field;
}

namespace velta::inbound {

// The line's quantity replaces its item's running quantity.
bool LinhaAgrupada(const db::Field& agruparMaterial);

// Whole cents, a half cent to the even neighbour.
std::int64_t CentavosPares(rtl::Currency valor);

}  // namespace velta::inbound
