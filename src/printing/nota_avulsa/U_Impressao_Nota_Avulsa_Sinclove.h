#pragma once

// The Sinclove standalone-invoice form (66 x 166, 12 cpi): 14 items a page
// from line 20, the note's rural property as the address, no time of exit,
// the observations from line 34 below the item area.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_avulsa_sinclove(velta::ui::Component* owner,
                                    velta::textprint::TextPrinter& RDprint);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_avulsa_sinclove(
    void* owner, void* RDprint);
