#pragma once

// The Galvorim outbound-invoice form: one job per note with the set-up
// before it, the bills on row 18, at most 13 lines from row 22 and the
// totals on row 41. A note is marked printed only when it was printed
// without the preview and was not printed before.

class TF_Nota_Faturada;

void ImpressaoNotaSaidaGalvorim(TF_Nota_Faturada** F_Nota_Faturada);

// The export the invoiced-notes screen finds by name.
extern "C" __attribute__((visibility("default"))) void ex_ImpressaoNotaSaidaGalvorim(
    void* F_Nota_Faturada);
