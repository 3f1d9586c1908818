#pragma once

// The Galvorim standalone-invoice form (66 x 160, 20 cpi, 6 lpi): one form a
// note, no page break; its titles along the fatura line, items, body and
// ICMS-group observations and the CIF line at most 13 body lines, else "A
// nota possui mais itens que o permitido!" and nothing printed.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void ImpressaoNotaAvulsaGalvorim(velta::ui::Component* owner,
                                 velta::textprint::TextPrinter& RDprint);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_ImpressaoNotaAvulsaGalvorim(
    void* owner, void* RDprint);
