#pragma once

// The Zandrovi standalone-invoice form (66 x 160, 20 cpi, 6 lpi), after the
// screen's print dialog: 17 counted lines a form, a longer note carried to
// the next with its running total; the note's body observations among the
// item lines, broken at their carriage returns; the ICMS-group
// observations, totals, the carrier's CNPJ or CPF masked by its person
// type, tax lines, additional observations, classifications and the foot.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_avulsa_zandrovi(velta::ui::Component* owner,
                                    velta::textprint::TextPrinter& RDprint);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_avulsa_zandrovi(
    void* owner, void* RDprint);
