#pragma once

// The Quessado return-note form (72 x 170, 20 cpi, 6 lines per inch), the
// OrtivaneNorte form's twin, after the print dialog and shown as a preview
// first: at most 13 rows, the substitution tax, no product code.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_devolucao_quessado(velta::ui::Component* owner,
                                       velta::textprint::TextPrinter& RDprint);

// (the calling screen, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_devolucao_quessado(
    void* owner, void* RDprint);
