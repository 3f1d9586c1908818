#pragma once

// The Velunor Crivetta return-note form (96 x 150, 20 cpi, 8 lines per
// inch): at most 20 rows, five returned invoices, the number and the product
// rows again on the stub.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}
namespace velta::printing {
struct LayoutDevolucao;
// The form's layout, which the plant's sibling form departs from.
LayoutDevolucao LayoutVelunorCrivetta();
}  // namespace velta::printing

void impressao_nota_devolucao_velunor_crivetta(velta::ui::Component* owner,
                                               velta::textprint::TextPrinter& RDprint);

// (the calling screen, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_devolucao_velunor_crivetta(
    void* owner, void* RDprint);
