#pragma once

// The trip of a load as the SOAP trip service imports it, read from the
// database: the header, the deliveries of the load (and of its
// transshipment loads), each delivery's invoices and each invoice's items.

#include "integrations/viagem/RegistroViagem.h"

namespace velta::integrations::viagem {

Registro MontaViagem(double romaneio);

}  // namespace velta::integrations::viagem
