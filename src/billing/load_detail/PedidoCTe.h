#pragma once

// The CT-e order of a load: whether it may carry the load's freight
// documents. The load detail's exit and the console's save rules share it.

#include <optional>
#include <string>

#include "platform/rtl/Variant.h"

namespace pedido_cte {

// Why the order may not be used (its text, and whether it is shown as an
// information box rather than a warning); none when it may.
struct Recusa {
    std::string texto;
    bool informacao = false;
};

// Checks, in this order: the order exists, its issuer is the load's
// carrier, it is not closed ('F') nor cancelled ('C'), and its balance is
// above 0.
std::optional<Recusa> ConferePedidoCTe(const velta::rtl::Variant& pedido,
                                       const velta::rtl::Variant& transportadora);

}  // namespace pedido_cte
