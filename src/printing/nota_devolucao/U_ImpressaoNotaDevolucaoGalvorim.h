#pragma once

// The Galvorim return-note form (66 x 160, 20 cpi, 6 lines per inch,
// through the print manager): at most 13 rows, no returned invoices.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void ImpressaoNotaDevolucaoGalvorim(velta::ui::Component* owner,
                                    velta::textprint::TextPrinter& RDprint);

// (the calling screen, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_ImpressaoNotaDevolucaoGalvorim(
    void* owner, void* RDprint);
