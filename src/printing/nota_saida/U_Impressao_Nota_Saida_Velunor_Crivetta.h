#pragma once

// The Crivetta branch form (96 x 150 at 8 lpi) of company 4: five titles on
// rows 17 to 19, at most 20 lines from row 22, a second stub with the note's
// products from row 72.

class TF_Nota_Faturada;

void impressao_nota_saida_velunor_crivetta(TF_Nota_Faturada** F_Nota_Faturada);

// The export the invoiced-notes screen finds by name.
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_saida_velunor_crivetta(
    void* F_Nota_Faturada);
