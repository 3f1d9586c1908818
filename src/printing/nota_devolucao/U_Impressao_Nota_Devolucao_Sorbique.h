#pragma once

// The Sorbique return notes: after the screen's print dialog, the client's
// form of 72 lines at 10 cpi, 6 lines per inch; the rows (products with
// their own nature of operation, the invoices' discounts, the client's
// SUFRAMA code) over as many counted pages as they need, 11 a page, the
// total carried ("Folha 01 / 02 - Continua..."); the observations of the
// ICMS rules below the returned invoices when the product total differs
// from the ICMS base; the return marked unless its inbound note is printed
// or cancelled.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_devolucao_sorbique(velta::ui::Component* owner,
                                       velta::textprint::TextPrinter& RDprint);

// (the calling screen, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_devolucao_sorbique(
    void* owner, void* RDprint);
