#pragma once

// The Aldroveno outbound-invoice form, 66 x 166 at 12 cpi on the screen's
// third component: the notes of the screen's text list in one job after the
// printer set-up, each numbered under the table lock (a number ending in six
// zeros skipped; a note printed before keeps its number) or under the typed
// number; the instalments corrected by their price index, the order items
// 15 lines a form with the carried total, the observations, the foot with
// the carrier and driver and the packaging declaration. Once the job was
// handed off each note is marked printed and its number stamped on its
// order's batch movements.

class TF_Nota_Faturada;

void impressao_nota_saida_aldroveno(TF_Nota_Faturada** F_Nota_Faturada);

// The export the invoiced-notes screen finds by name.
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_saida_aldroveno(
    void* F_Nota_Faturada);
