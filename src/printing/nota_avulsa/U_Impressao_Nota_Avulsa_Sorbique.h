#pragma once

// The Sorbique standalone-invoice form (72 x 83, 10 cpi, 6 lpi): products
// and services in areas of their own, carried over the sheets of a long
// note; the tax notes of a sale to a public body or the reduced ICMS bases.
// The person chooses the preview in the set-up; a previewed job has no
// print button and marks nothing.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_avulsa_sorbique(velta::ui::Component* owner,
                                    velta::textprint::TextPrinter& RDprint);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_avulsa_sorbique(
    void* owner, void* RDprint);
