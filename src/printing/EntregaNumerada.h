#pragma once

// The one order in which a print job whose papers record something stored
// ends: a form number, the "printed" mark, a slip's number, a document's
// state. Every print family here, and every family still to come, ends such
// a job through EntregaNumerada, never through Fechar followed by its own
// statements:
//
//   1. Rendered. The job is closed, rendered to its printer data with its
//      destination checked, and held (TextPrinter::Hold, or a SpoolJob of a
//      file's bytes). A preview is shown instead and ends it: nothing is
//      stored and the transaction is undone.
//   2. Stored. The numbers and marks are written in the job's transaction,
//      still under the numbering lock, and the transaction is committed. A
//      failure (a refused statement or commit, a number already used, an
//      abort) rolls it all back and the held job is dropped: nothing is
//      printed and no number is used.
//   3. Released. Once the commit is on the disk (Database::SyncCommits: the
//      file database commits without a sync), the job goes to the printer.
//      With a batch open on the printer (textprint::ReleaseBatch, as the
//      screens' print runs open one) the job is held in it instead, and the
//      batch syncs once and releases its jobs in order. A failure now leaves
//      the papers stored as printed under their numbers, and the error
//      raised says so; their reprint prints the stored numbers and draws no
//      new ones.
//
// So no number reaches paper without being stored first, on the disk, and a
// stored number is never drawn again. (Inside a transaction the caller
// opened, the commit of step 2 is the caller's.)
//
//   TransacaoNota transacao(base);
//   const double numero = ProximoNumeroFormulario(base, empresa);
//   ... the pages ...
//   EntregaNumerada(rd, transacao,
//                   {"nota " + rtl::FormatFloat("000000", numero),
//                    [&] { /* the mark under `numero` */ }});

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace velta::textprint {
class SpoolJob;
class TextPrinter;
}  // namespace velta::textprint

namespace velta::printing {

class TransacaoNota;

// What a job's papers record.
struct Numeracao {
    Numeracao() = default;
    explicit Numeracao(std::string papeis, std::function<void()> gravar = {},
                       std::function<void()> aposGravar = {})
        : formularios(std::move(papeis)),
          grava(std::move(gravar)),
          gravado(std::move(aposGravar)) {}

    // The papers as the error of a failed release names them
    // ("nota 001501", "boletos 1.234 a 1.236").
    std::string formularios;
    // Writes the numbers and marks in the job's transaction; empty when the
    // job stores nothing (a reprint).
    std::function<void()> grava;
    // After the commit, before the release: what the screen keeps moves on
    // with the stored numbers (its next form number).
    std::function<void()> gravado;
};

// A job whose pages do not hold it (a text past the page's edges, or over
// another text of its row) is not a form that can be printed: the job is
// discarded, nothing shown or printed, and the error raised names the first
// such text, its place and why it does not fit ("A nota não cabe no
// formulário: ..."). Nothing when the job fits or no job is open.
void RecusaSeNaoCabe(textprint::TextPrinter& rd);

// Ends the component's job in the order above, once the job was found to fit
// its pages (RecusaSeNaoCabe, the transaction then undone): true when the job
// was released to the printer, false when it was shown as a preview (or no
// job was open).
bool EntregaNumerada(textprint::TextPrinter& rd, TransacaoNota& transacao,
                     const Numeracao& numeracao);
// The same for a job already rendered (none: a preview).
bool EntregaNumerada(std::optional<textprint::SpoolJob> trabalho, TransacaoNota& transacao,
                     const Numeracao& numeracao);

}  // namespace velta::printing
