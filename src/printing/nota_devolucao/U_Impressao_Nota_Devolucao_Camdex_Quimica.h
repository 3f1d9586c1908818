#pragma once

// The Camdex Quimica return-note form (66 lines, 20 cpi, 6 lines per inch),
// after the print dialog: 14 rows on the first page, the rest on further
// pages with the running total carried ("Folha 01 / 02 - Continua..."), the
// IPI of each item and the returned invoices' body observation as rows.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}
namespace velta::printing {
struct LayoutDevolucao;
// The form's layout, which the Camdex and Tarsilo forms departs from.
LayoutDevolucao LayoutCamdexQuimica();
}  // namespace velta::printing

void impressao_nota_devolucao_camdex_quimica(velta::ui::Component* owner,
                                             velta::textprint::TextPrinter& RDprint);
