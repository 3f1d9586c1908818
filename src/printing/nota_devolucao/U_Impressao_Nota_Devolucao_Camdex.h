#pragma once

// The Camdex return notes: a return in view whose invoice is of company 6
// goes whole to the Camdex Quimica form (the call then ends silently); any
// other prints on the client's own form after the print dialog, 14 rows on
// the first page, the rest on further pages with the total carried.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_devolucao_camdex(velta::ui::Component* owner,
                                     velta::textprint::TextPrinter& RDprint);

// (the calling screen, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_devolucao_camdex(
    void* owner, void* RDprint);
