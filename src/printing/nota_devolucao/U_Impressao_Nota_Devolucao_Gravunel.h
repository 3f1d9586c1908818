#pragma once

// The Gravunel return notes: the client's form of 96 lines at 20 cpi, 8
// lines per inch, opened in the preview (marked only when printed from
// it); the rows over as many counted pages as they need, 15 a page, the
// total carried ("01 / 02"), every product with its weight and its
// quantity; the return marked unless its inbound note is printed or
// cancelled.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_devolucao_gravunel(velta::ui::Component* owner,
                                       velta::textprint::TextPrinter& RDprint);

// (the calling screen, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_devolucao_gravunel(
    void* owner, void* RDprint);
