#pragma once

// The Quorfen standalone-invoice form (100 x 165, 20 cpi, 8 lpi), shown in
// the component's preview: products and services in areas of their own,
// each carried over the forms of a long note, the services with their
// income-tax withholding and the ISS block. A note is marked printed only
// when the person prints the job from the preview window.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_avulsa_quorfen(velta::ui::Component* owner,
                                   velta::textprint::TextPrinter& RDprint);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_avulsa_quorfen(
    void* owner, void* RDprint);
