#pragma once

// The Tessadino return-note form (86 x 160, 20 cpi, 8 lines per inch): at
// most 20 rows, six returned invoices, no substitution tax.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}
namespace velta::printing {
struct LayoutDevolucao;
// The form's layout, which the Ulmazo form departs from.
LayoutDevolucao LayoutTessadino();
}  // namespace velta::printing

void impressao_nota_devolucao_tessadino(velta::ui::Component* owner,
                                        velta::textprint::TextPrinter& RDprint);

// (the calling screen, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_devolucao_tessadino(
    void* owner, void* RDprint);
