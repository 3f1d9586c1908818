#pragma once

// The Camdex Quimica standalone-invoice form of company 6: 13 item lines a
// form, the IPI columns, the ICMS-group texts of the state decree regime only
// for clients under it, the due dates of the note's titles. Reached through
// the Camdex form's company hand-off.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_avulsa_camdex_quimica(velta::ui::Component* owner,
                                          velta::textprint::TextPrinter& RDprint);
