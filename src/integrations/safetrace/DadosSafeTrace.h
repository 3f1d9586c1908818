#pragma once

// Filling the traceability record of one order of a load from the
// production and livestock tables: the order, its boxes and the slaughter
// origin of the deboning tables they came from (also from the unit the raw
// material came from, when its database is attached).

#include <string>
#include <vector>

#include "integrations/safetrace/RegistroSafeTrace.h"

namespace velta::integrations::safetrace {

// An order of the load that the service is told of.
struct PedidoSafeTrace {
    double pedido = 0;
    std::string emailRetorno;
    std::string sif;
};

// The load's orders whose company integrates and whose client group has a
// client active on the service, in order number order.
std::vector<PedidoSafeTrace> PedidosSafeTrace(double romaneio);

// The pedido record of one of them. Raises on a database failure, a code
// or CNPJ that is not all digits, or a raw-material unit whose database is
// not attached.
Elemento MontaDadosSafeTrace(const PedidoSafeTrace& pedido);

// A weight as "9G990D000" writes it: three decimals, "." and "," groups.
std::string PesoSafeTrace(double peso);
// The digits of a text read as a 64-bit integer (no leading zeros);
// raises when the text is empty or not all digits.
std::string InteiroSafeTrace(const std::string& texto, bool soDigitos);

}  // namespace velta::integrations::safetrace
