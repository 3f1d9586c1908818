#pragma once

// The Aldroveno return notes: the plant's continuous form of 66 lines of 140
// columns (12 cpi, 6 lines per inch) after the component's set-up; every
// return addressed to the rural property of the first return's first
// invoice; a return on the plant's own note numbered from the company's
// sequence under the lock (a number ending in six zeros skipped); each item
// with its product note and lots, the ICMS group notes and the returned
// invoices' numbers at the end of the rows, carried over the sheets they
// plan; the packaging declaration at the foot; the return marked and its
// number written into its lots' product current-account entries.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_devolucao_aldroveno(velta::ui::Component* owner,
                                        velta::textprint::TextPrinter& RDprint);

// (the calling screen, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_devolucao_aldroveno(
    void* owner, void* RDprint);
