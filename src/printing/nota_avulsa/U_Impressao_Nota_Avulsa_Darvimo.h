#pragma once

// The Darvimo standalone-invoice form of Aldroveno's company 7 (66 x 166,
// 12 cpi, the lines one above the form's): every note not yet printed
// numbered under the lock, 19 item lines a sheet carried over with the
// whole header on every sheet, the ISS base and amount.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_avulsa_darvimo(velta::ui::Component* owner,
                                   velta::textprint::TextPrinter& RDprint);
