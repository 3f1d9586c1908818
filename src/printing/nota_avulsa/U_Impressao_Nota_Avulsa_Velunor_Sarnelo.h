#pragma once

// The Velunor Sarnelo standalone-invoice form (96 x 150, 20 cpi, 8 lines
// per inch): the Crivetta rules at its own positions, four titles and a
// short receipt stub.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_avulsa_velunor_sarnelo(velta::ui::Component* owner,
                                           velta::textprint::TextPrinter& RDprint);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_avulsa_velunor_sarnelo(
    void* owner, void* RDprint);
