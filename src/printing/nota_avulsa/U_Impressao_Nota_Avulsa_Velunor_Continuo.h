#pragma once

// The continuous Velunor standalone-invoice form (88 x 165, 20 cpi, 8 lines
// per inch): 25 body lines on a first page, 24 on the next, the amount in
// words and four titles; companies 4 and 5 go to their branch forms.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_avulsa_velunor_continuo(velta::ui::Component* owner,
                                            velta::textprint::TextPrinter& RDprint);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_avulsa_velunor_continuo(
    void* owner, void* RDprint);
