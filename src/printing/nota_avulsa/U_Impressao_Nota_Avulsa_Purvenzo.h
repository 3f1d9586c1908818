#pragma once

// The Purvenzo standalone-invoice form of Aldroveno's company 3 (66 x 166,
// 12 cpi): every note not yet printed numbered under the lock; products in
// the item area (8 lines a sheet), services as text lines in an area of
// their own (5 a sheet), either full carrying the note to the next sheet;
// the ISS, the services' and products' sums and the withheld taxes.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_avulsa_purvenzo(velta::ui::Component* owner,
                                    velta::textprint::TextPrinter& RDprint);
