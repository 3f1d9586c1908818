#pragma once

// The Zubertal standalone-invoice form, printed as text with the printer's
// own ESC/P codes: the first selected note written in Windows-1252 with CR
// LF line ends to "Nota.txt" in the library's private temporary folder and
// its bytes handed to the printing component's queue as a raw job (no
// shell). Twelve rows a page, a longer note carried to the next with its
// running total. The note is marked printed once the spool took the job.

#include <string>

namespace velta::db {
class Query;
}
namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_avulsa_zubertal(velta::ui::Component* owner,
                                    velta::textprint::TextPrinter& RDprint);

// The form's text of the note on the query's current row (UTF-8, CR LF):
// `numero` in its header, `linhas` the rows of items, discounts and titles.
std::string TextoNotaZubertal(const velta::db::Query& nota, double numero,
                              velta::db::Query& linhas);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_avulsa_zubertal(
    void* owner, void* RDprint);
