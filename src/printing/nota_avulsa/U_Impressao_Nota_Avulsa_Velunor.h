#pragma once

// The Velunor standalone-invoice form (86 x 160, 20 cpi, 8 lines per inch):
// at most 20 body lines, the amount in words with the titles beside it; a
// selection whose highest company is 4 prints on the Crivetta form, 5 on the
// Sarnelo form.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_avulsa_velunor(velta::ui::Component* owner,
                                   velta::textprint::TextPrinter& RDprint);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_avulsa_velunor(
    void* owner, void* RDprint);
