#pragma once

// The Olvestre continuous form (88 x 165 at 8 lpi): six titles, 25 lines a
// page from row 27, the totals on row 52, no price list.

class TF_Nota_Faturada;

void impressao_nota_saida_velunor_olvestre(TF_Nota_Faturada** F_Nota_Faturada);

// The export the invoiced-notes screen finds by name.
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_saida_velunor_olvestre(
    void* F_Nota_Faturada);
