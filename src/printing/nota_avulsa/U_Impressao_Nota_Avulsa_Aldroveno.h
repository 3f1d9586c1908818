#pragma once

// The Aldroveno standalone-invoice form (66 x 166, 12 cpi): a selection whose
// highest company is 3 goes whole to the Purvenzo form, one of company 7 to
// the Darvimo form; otherwise each note numbered under the lock when
// controla_formulario is 0 (else its stored number), 13 item lines a sheet
// carried over, four titles with the note's new number, and for a note with
// a lot-controlled item the packaging declaration in place of the
// additional observations.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_avulsa_aldroveno(velta::ui::Component* owner,
                                     velta::textprint::TextPrinter& RDprint);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_avulsa_aldroveno(
    void* owner, void* RDprint);
