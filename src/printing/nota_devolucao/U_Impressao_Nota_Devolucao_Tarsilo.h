#pragma once

// The Tarsilo return-note form (66 x 166, 20 cpi, 6 lines per inch), after
// the print dialog: the Camdex form moved down, and under form control off
// a return not yet printed takes its company's next number of series 6.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_devolucao_tarsilo(velta::ui::Component* owner,
                                      velta::textprint::TextPrinter& RDprint);

// (the calling screen, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_devolucao_tarsilo(
    void* owner, void* RDprint);
