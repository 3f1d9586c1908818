#pragma once

// The Ortivane standalone-invoice form (66 x 96, 12 cpi): 14 items a page,
// six digits of the number, header and totals in the normal font, items in
// comp12.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_avulsa_ortivane(velta::ui::Component* owner,
                                    velta::textprint::TextPrinter& RDprint);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_avulsa_ortivane(
    void* owner, void* RDprint);
