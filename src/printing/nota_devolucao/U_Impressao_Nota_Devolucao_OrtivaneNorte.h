#pragma once

// The OrtivaneNorte return-note form (66 x 166, 20 cpi, 6 lines per inch),
// after the print dialog: under form control off a return not yet printed
// takes its company's next number; at most 14 rows, the return's
// observation and the note's ICMS lines.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}
namespace velta::printing {
struct LayoutDevolucao;
// The form's layout, which the Quessado form departs from.
LayoutDevolucao LayoutOrtivaneNorte();
}  // namespace velta::printing

void impressao_nota_devolucao_ortivanenorte(velta::ui::Component* owner,
                                            velta::textprint::TextPrinter& RDprint);

// (the calling screen, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_devolucao_ortivanenorte(
    void* owner, void* RDprint);
