#pragma once

// The Ulmazo standalone-invoice form (100 x 165, 20 cpi, 8 lpi, its number
// alone at the top); a selection whose highest company is 3 prints on the
// Quorfen form.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void ImpressaoNotaAvulsaUlmazo(velta::ui::Component* owner, velta::textprint::TextPrinter& RDprint);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_ImpressaoNotaAvulsaUlmazo(void* owner,
                                                                                    void* RDprint);
