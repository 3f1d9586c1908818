#pragma once

// The Pirvelo standalone-invoice form, of the Tessadino family (100 x 165,
// 20 cpi, 8 lpi): a selection whose highest company is 3 goes whole to the
// Quorfen form; otherwise one sheet a note with its stored number, at most
// 20 item and observation lines, the observations an empty line below the
// items, no ICMS summary.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_avulsa_pirvelo(velta::ui::Component* owner,
                                   velta::textprint::TextPrinter& RDprint);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_avulsa_pirvelo(
    void* owner, void* RDprint);
