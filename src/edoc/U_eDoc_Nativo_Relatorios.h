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
class Band;
class Image;
}  // namespace velta::report

// The company's logo picture of a report: at `topo` of the band's left edge,
// `largura` x `altura` mm, stretched keeping its aspect.
velta::report::Image& AdicionarLogoRelatorio(velta::report::Band& banda, const std::string& nome,
                                             double topo, double largura, double altura);

// The current company's logo into `imagem` when it is visible and not
// loaded yet; any failure leaves the report without logo.
void CarregarLogoRelatorio(velta::report::Image& imagem);

// Closes `detalhe`, sets its parameter `parametro` to `valor` (the master
// row's key) and opens it again.
void ReabrirDetalhe(velta::db::Query& detalhe, const std::string& parametro,
                    const velta::rtl::Variant& valor);
