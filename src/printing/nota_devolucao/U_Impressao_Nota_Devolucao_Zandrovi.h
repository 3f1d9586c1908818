#pragma once

// The Zandrovi return notes: the client's continuous form of 66 lines (20
// cpi, 6 lines per inch) after the screen's print dialog, with no set-up;
// the rows over as many counted pages as they need ("Folha 01 / 02"), the
// total carried; a "KG" item's pieces beside its description and its weight
// in the quantity column; the return's own observation on three lines; the
// carrier's tax number masked by its person type; the return marked unless
// its inbound note is printed or cancelled.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_devolucao_zandrovi(velta::ui::Component* owner,
                                       velta::textprint::TextPrinter& RDprint);

// (the calling screen, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_devolucao_zandrovi(
    void* owner, void* RDprint);
