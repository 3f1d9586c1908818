#pragma once

// The Velunor Sarnelo return-note form (96 x 150, 20 cpi, 8 lines per
// inch): the Crivetta form moved, at most 18 rows, nine returned invoices,
// no stub.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_devolucao_velunor_sarnelu(velta::ui::Component* owner,
                                              velta::textprint::TextPrinter& RDprint);

// (the calling screen, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_devolucao_velunor_sarnelu(
    void* owner, void* RDprint);
