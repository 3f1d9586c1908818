#pragma once

// The Tessadino standalone-invoice form (100 x 165, 20 cpi, 8 lpi); a
// selection whose highest company is 3 prints on the Quorfen form.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_avulsa_tessadino(velta::ui::Component* owner,
                                     velta::textprint::TextPrinter& RDprint);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_avulsa_tessadino(
    void* owner, void* RDprint);
