#pragma once

// The Velunor Crivetta standalone-invoice form (96 x 150, 20 cpi, 8 lines
// per inch): at most 20 body lines, five titles, a stub that repeats the
// client, the number and the items.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_avulsa_velunor_crivetta(velta::ui::Component* owner,
                                            velta::textprint::TextPrinter& RDprint);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_avulsa_velunor_crivetta(
    void* owner, void* RDprint);
