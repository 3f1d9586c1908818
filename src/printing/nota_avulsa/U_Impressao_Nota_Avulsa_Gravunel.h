#pragma once

// The Gravunel standalone-invoice form (96 x 175, 20 cpi, 8 lpi): products
// and services in areas of their own, carried over the sheets of a long
// note, after the screen's print dialog and the component's set-up. A job
// previewed is marked only when printed from the preview window.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_avulsa_gravunel(velta::ui::Component* owner,
                                    velta::textprint::TextPrinter& RDprint);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_avulsa_gravunel(
    void* owner, void* RDprint);
