#pragma once

// The Belgarin outbound-invoice form, 66 x 140 at 17 cpi on the screen's
// second component: the notes of the screen's text list in one job after the
// printer set-up, each under its stored number (or the typed one); the
// instalments two to a line, 18 body rows on a first form and 17 on the next
// with the carry-forward, the totals, carrier and volumes; each note marked
// printed with one plain update once the job was handed off.

class TF_Nota_Faturada;

void impressao_nota_saida_belgarin(TF_Nota_Faturada** F_Nota_Faturada);

// The export the invoiced-notes screen finds by name.
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_saida_belgarin(
    void* F_Nota_Faturada);
