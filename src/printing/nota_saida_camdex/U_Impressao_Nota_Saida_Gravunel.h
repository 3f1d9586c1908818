#pragma once

// The Gravunel outbound-invoice form, a wide continuous form of 96 x 175 at
// 8 lpi and 20 cpi: each chosen note in its own job shown in the preview
// window (the port the component holds, the set-up dialog first), under its
// stored number; its titles two to a line, 20 body lines on every form with
// the carry-forward to labelled continuation forms ("01 / 02"), the load's
// seal only on the note of the load's first loading order, the totals,
// carrier and volumes, up to eight classification codes and the foot. A note
// not yet printed is marked printed only when it was printed from the
// preview window; a reprint writes nothing.

class TF_Nota_Faturada;

void impressao_nota_saida_gravunel(TF_Nota_Faturada** F_Nota_Faturada);

// The export the invoiced-notes screen finds by name.
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_saida_gravunel(
    void* F_Nota_Faturada);
