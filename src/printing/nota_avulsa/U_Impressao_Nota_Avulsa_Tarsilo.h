#pragma once

// The Tarsilo standalone-invoice form: the header lower on the page, 10 item
// lines a form with the weight and no IPI columns, the ICMS-group texts from
// line 35, no due dates.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_avulsa_tarsilo(velta::ui::Component* owner,
                                   velta::textprint::TextPrinter& RDprint);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_avulsa_tarsilo(
    void* owner, void* RDprint);
