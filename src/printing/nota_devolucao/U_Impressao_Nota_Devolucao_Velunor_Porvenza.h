#pragma once

// The Velunor Porvenza return notes: a return in view of company 4 or 5
// goes whole to the Crivetta or Sarnelo form; any other prints on the
// plant's continuous form (88 x 165, 20 cpi, 8 lines per inch), 24 rows a
// form, the rest carried onto further forms.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}
namespace velta::printing {
struct LayoutDevolucao;
// The form's layout, which the Olvestre form departs from.
LayoutDevolucao LayoutVelunorPorvenza();
}  // namespace velta::printing

void impressao_nota_devolucao_velunor_porvenza(velta::ui::Component* owner,
                                               velta::textprint::TextPrinter& RDprint);

// (the calling screen, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_devolucao_velunor_porvenza(
    void* owner, void* RDprint);
