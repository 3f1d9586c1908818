#pragma once

// The company logo of a report: its picture in a band and the logo loaded
// into it once per report (the picture's Tag marks it).

#include <string>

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
