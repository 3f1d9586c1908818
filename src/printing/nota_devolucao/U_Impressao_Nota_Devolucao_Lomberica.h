#pragma once

// The Lomberica return notes on the client's continuous form (68 lines of
// 137 columns at 17 cpi), printed at once with no set-up: a return not yet
// printed numbered from its company's sequence under the lock (a number
// ending in six zeros skipped) and printed as its last six digits; the
// rural property its inbound note names in place of the client's address;
// the rows counted (an item's ICMS note a line) into pages of 20 with the
// total carried; the return marked with its number unless its inbound note
// is printed or cancelled.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_devolucao_lomberica(velta::ui::Component* owner,
                                        velta::textprint::TextPrinter& RDprint);

// (the calling screen, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_devolucao_lomberica(
    void* owner, void* RDprint);
