#pragma once

// The Velunor main form (86 x 160 at 8 lpi): the amount in words from row 25,
// five titles beside it, at most 20 lines from row 33, the totals on rows 56
// and 59, the tax summary, price list and classifications in the foot. Notes
// of companies 4 and 5 of the list go to their branch forms.

class TF_Nota_Faturada;

void impressao_nota_saida_velunor(TF_Nota_Faturada** F_Nota_Faturada);

// The export the invoiced-notes screen finds by name.
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_saida_velunor(
    void* F_Nota_Faturada);
