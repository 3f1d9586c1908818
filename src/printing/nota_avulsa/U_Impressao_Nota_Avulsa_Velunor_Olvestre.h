#pragma once

// The continuous Velunor Olvestre standalone-invoice form (88 x 165, 20 cpi,
// 8 lines per inch): 25 body lines from line 27, six titles, the third firm
// name of company 9 and the number once more by the additional data;
// companies 4 and 5 go to their branch forms.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_avulsa_velunor_olvestre(velta::ui::Component* owner,
                                            velta::textprint::TextPrinter& RDprint);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_avulsa_velunor_olvestre(
    void* owner, void* RDprint);
