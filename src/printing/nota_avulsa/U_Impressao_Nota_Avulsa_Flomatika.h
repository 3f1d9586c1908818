#pragma once

// The Flomatika standalone-invoice form (88 x 166, 12 cpi, 8 lpi), shown in
// the preview: products and services in areas of their own with the note's
// discounts, the ISS block, the observation box and the tax observations.
// Marked only when printed from the preview window.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_avulsa_flomatika(velta::ui::Component* owner,
                                     velta::textprint::TextPrinter& RDprint);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_avulsa_flomatika(
    void* owner, void* RDprint);
