#pragma once

// The Belgarin standalone-invoice form (66 x 140, 17 cpi, 6 lpi): items and
// the ICMS-group texts in one area, 14 counted lines a sheet with the carried
// total; each note of the job marked with a plain update of its situation.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_avulsa_belgarin(velta::ui::Component* owner,
                                    velta::textprint::TextPrinter& RDprint);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_avulsa_belgarin(
    void* owner, void* RDprint);
