#pragma once

// The newer Lomberica standalone-invoice form: the Lomberica form with the
// items' IPI rate and value.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void ImpressaoNotaAvulsaLombericaNovo(velta::ui::Component* owner,
                                      velta::textprint::TextPrinter& RDprint);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_ImpressaoNotaAvulsaLombericaNovo(
    void* owner, void* RDprint);
