#pragma once

// The rules every report of the console shares: the company logo, loaded
// into a report's picture once (the picture's Tag marks it), and the detail
// query a band reopens for the master row it prints.

#include <string>

namespace velta::db {
class Query;
}
namespace velta::rtl {
class Variant;
}
namespace velta::report {
class Image;
}

// The current company's logo into `imagem` when it is visible and not
// loaded yet; any failure leaves the report without logo.
void CarregarLogoRelatorio(velta::report::Image& imagem);

// Closes `detalhe`, sets its parameter `parametro` to `valor` (the master
// row's key) and opens it again.
void ReabrirDetalhe(velta::db::Query& detalhe, const std::string& parametro,
                    const velta::rtl::Variant& valor);
