#pragma once

// The Belgarine return notes: the plant's continuous form of 66 lines of 140
// columns (12 cpi, 6 lines per inch), printed at once with no dialog or
// set-up; items carried over as many sheets as they need, each item's ICMS
// group note below it; the return's situation alone written, unless its
// inbound note is cancelled.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_devolucao_belgarine(velta::ui::Component* owner,
                                        velta::textprint::TextPrinter& RDprint);

// (the calling screen, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_devolucao_belgarine(
    void* owner, void* RDprint);
