#pragma once

// The newer Lomberica return notes: the older form with the item columns
// moved and the item's IPI rate and value added.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void ImpressaoNotaDevolucaoLombericaNovo(velta::ui::Component* owner,
                                         velta::textprint::TextPrinter& RDprint);

// (the calling screen, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_ImpressaoNotaDevolucaoLombericaNovo(
    void* owner, void* RDprint);
