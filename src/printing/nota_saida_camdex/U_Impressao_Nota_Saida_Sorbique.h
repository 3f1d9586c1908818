#pragma once

// The Sorbique outbound-invoice form, a narrow continuous form of 72 x 83 at
// 6 lpi and 10 cpi: each chosen note in its own job shown in the preview
// window (the port of its billing type, the set-up dialog first), under its
// stored number; its titles three to a line, 11 body lines on every form
// with the carry-forward to numbered continuation forms, the public-body ICMS
// line or the reduced-base groups, the observations, totals, carrier,
// volumes, seller and loading order, the classification codes and the stub.
// A note not yet printed is marked printed only when it was printed from the
// preview window (or printed straight, the preview switched off in the
// set-up); a reprint writes nothing.

class TF_Nota_Faturada;

void impressao_nota_saida_sorbique(TF_Nota_Faturada** F_Nota_Faturada);

// The export the invoiced-notes screen finds by name.
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_saida_sorbique(
    void* F_Nota_Faturada);
