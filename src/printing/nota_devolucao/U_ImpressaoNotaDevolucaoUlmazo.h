#pragma once

// The Ulmazo return-note form (86 x 160, 20 cpi, 8 lines per inch), the
// Tessadino form's twin: at most 20 rows, eleven returned invoices.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void ImpressaoNotaDevolucaoUlmazo(velta::ui::Component* owner,
                                  velta::textprint::TextPrinter& RDprint);

// (the calling screen, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_ImpressaoNotaDevolucaoUlmazo(
    void* owner, void* RDprint);
