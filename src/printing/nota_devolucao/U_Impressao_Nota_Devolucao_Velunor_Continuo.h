#pragma once

// The Velunor return notes on continuous forms: a return in view of company
// 4 prints on the Crivetta form, any other (or one whose company cannot be
// read, after a warning) on the Sarnelo form.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_devolucao_velunor_continuo(velta::ui::Component* owner,
                                               velta::textprint::TextPrinter& RDprint);

// (the calling screen, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_devolucao_velunor_continuo(
    void* owner, void* RDprint);
