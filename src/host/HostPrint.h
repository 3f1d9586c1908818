#pragma once

// The host program's print option (velta-host --print): an exported print
// routine called by name on the notes of a key list, the way the screen that
// calls it in a plant does.
//
// - An outbound-invoice routine (one argument, the address of
//   F_Nota_Faturada) runs on the invoiced-notes screen of the billing
//   console, opened on the load of the first note with the notes selected,
//   as its print button calls the configured routine. No notes: the screen's
//   key 0 is cleared and the routine called, so it finds nothing to print.
// - A standalone-invoice or return-note routine (owner, printing component)
//   gets the notes under key 0 of the key list, written with bound values,
//   and the host screen's stand-in as its owner (the rural property and the
//   return in view, its print dialog), with a printing component of that
//   screen's design values.
// - A sanitary-certificate or transit-guide routine (one argument, the
//   address of F_Rel_Nota_Avulsa_Certificado_Inspecao) runs through the
//   certificate and guide dialog, once for each note, as the e-document
//   consoles' "Certificados" opens it: the company's defaults, the document
//   of the routine, and the routine printed in place of the configured one.
//
// Run unattended (the scripted run's person), the print is answered as the
// person at the workstation would: the printer dialog takes the default
// destination, and the invoiced-notes screen's first form number is the one
// it proposes or the one given, confirmed.
//
// With a preview file every job is shown as a preview instead of printing,
// written as a PDF: the first to the file, the next ones beside it with
// "-2", "-3", ... before the extension; no print dialog or set-up is shown
// and nothing is marked printed or numbered, as with any preview.

#include <string>
#include <vector>

namespace velta::host {

struct ImpressaoHost {
    std::string rotina;
    std::vector<double> notas;  // SEQUENCIAL_NOTA_SAIDA of each note
    double devolucao = 0;       // the return in view; 0: none
    double propriedade = 0;     // the rural property chosen; 0: none
    std::string preview;        // the preview PDF; empty: print
    // The first pre-printed form's number the unattended person types when
    // the invoiced-notes screen asks it; 0: the one the screen proposes.
    double primeiroFormulario = 0;
};

// The keys of a comma-separated list of whole numbers from 1; false when the
// text is no such list (an empty text is an empty list).
bool LeChavesNotas(const std::string& texto, std::vector<double>& notas);

// Runs the print. Answers the previews written (the run may have ended
// quietly on a refusal or a cancel), or -1 when the routine is no exported
// print routine of these families. Raises the reason when the notes cannot
// be put on the invoiced-notes screen (unknown, or not all on the first
// one's load) and any error of the run. When the run printed no job and
// showed no preview, `nadaImpresso` (when given) gets why: what the person
// last turned down or was warned of, as the transcript words it.
int ImprimeNotasDoHost(const ImpressaoHost& impressao, std::string* nadaImpresso = nullptr);

}  // namespace velta::host
