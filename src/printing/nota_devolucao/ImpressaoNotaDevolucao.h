#pragma once

// The run every return-note layout follows: the returns of key 0 of the key
// list, each on its own form (or forms), in one job and one transaction.
// A return not yet printed prints the number its layout gives it (its
// inbound note's number, or under form control off the company's next
// number drawn under the table lock, the run's earlier numbers counted) and
// is marked 'I' with it, the company's last number raised to it, once the
// job was handed to the printer (EntregaNumerada). A cancelled dialog opens
// no job; a refused return ("A nota possui mais itens que o permitido!") or
// a failure discards the job and writes nothing.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

namespace velta::printing {

struct LayoutDevolucao;

// Runs the layout for the calling screen `owner` (its rural property and
// print dialog) on its printing component.
void ImprimeNotasDevolucao(ui::Component* owner, textprint::TextPrinter& rd,
                           const LayoutDevolucao& layout);

// The company of an invoice of the return in view on the calling screen; 0
// when it has none or there is no return in view. A company that cannot be
// read (no such screen, a failed statement) raises, or with `avisa` shows
// "Nota Fiscal não encontrada para impressão." and counts as 0.
int EmpresaDaDevolucaoEmVista(ui::Component* owner, const char* tag, bool avisa);

}  // namespace velta::printing
