#pragma once

// The OrtivaneNorte standalone-invoice form (66 x 166, 12 cpi): 11 items a
// page, the number always in six places or more, no font flags.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_avulsa_ortivanenorte(velta::ui::Component* owner,
                                         velta::textprint::TextPrinter& RDprint);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_avulsa_ortivanenorte(
    void* owner, void* RDprint);
