#pragma once

// The Lomberica standalone-invoice form (68 x 80, 17 cpi, 8 lpi), addressed
// to the calling screen's rural property; six digits of the number.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_avulsa_lomberica(velta::ui::Component* owner,
                                     velta::textprint::TextPrinter& RDprint);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_avulsa_lomberica(
    void* owner, void* RDprint);
