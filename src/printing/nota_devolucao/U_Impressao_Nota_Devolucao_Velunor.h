#pragma once

// The Velunor return notes: a return in view of company 4 goes whole to the
// Crivetta form, of company 5 to the Sarnelo form (the call then ends
// silently); any other prints on the client's own form (86 x 160, 20 cpi,
// 8 lines per inch, at most 20 rows, six returned invoices).

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_devolucao_velunor(velta::ui::Component* owner,
                                      velta::textprint::TextPrinter& RDprint);

// (the calling screen, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_devolucao_velunor(
    void* owner, void* RDprint);
