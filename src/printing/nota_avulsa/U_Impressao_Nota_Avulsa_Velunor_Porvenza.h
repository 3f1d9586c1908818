#pragma once

// The continuous Velunor Porvenza standalone-invoice form (88 x 165, 20 cpi,
// 8 lines per inch): 24 body lines a page, four titles, no amount in words
// and no freight line; companies 4 and 5 go to their branch forms.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_avulsa_velunor_porvenza(velta::ui::Component* owner,
                                            velta::textprint::TextPrinter& RDprint);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_avulsa_velunor_porvenza(
    void* owner, void* RDprint);
