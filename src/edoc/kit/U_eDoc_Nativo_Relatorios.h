#pragma once

// The rules every report of the console shares: the company logo (see
// LogoRelatorio.h) and the detail query a band reopens for the master row it
// prints.

#include <string>

#include "framework/global/LogoRelatorio.h"

namespace velta::db {
class Query;
}
namespace velta::rtl {
class Variant;
}

// Closes `detalhe`, sets its parameter `parametro` to `valor` (the master
// row's key) and opens it again.
void ReabrirDetalhe(velta::db::Query& detalhe, const std::string& parametro,
                    const velta::rtl::Variant& valor);
