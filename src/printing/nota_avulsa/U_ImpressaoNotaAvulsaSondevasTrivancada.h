#pragma once

// The SondevasTrivancada standalone-invoice form (88 x 165, 20 cpi, 8 lpi):
// the total in words and up to seven titles, items with their fiscal
// classification, observations and the CIF line carried over further forms
// (32 lines on the first, 31 on the next), the issuing company's line and
// the foot with the addressee and the total. The note keeps its number.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void ImpressaoNotaAvulsaSondevasTrivancada(velta::ui::Component* owner,
                                           velta::textprint::TextPrinter& RDprint);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_ImpressaoNotaAvulsaSondevasTrivancada(
    void* owner, void* RDprint);
