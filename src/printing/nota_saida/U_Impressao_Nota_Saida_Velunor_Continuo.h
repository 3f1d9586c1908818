#pragma once

// The Velunor continuous form (88 x 165 at 8 lpi): 25 lines on the first page
// from row 28, then the running total carried to further pages; the ICMS on
// the freight for companies of Mato Grosso do Sul. Notes of companies 4 and 5
// of the list go to their branch forms.

class TF_Nota_Faturada;

void impressao_nota_saida_velunor_continuo(TF_Nota_Faturada** F_Nota_Faturada);

// The export the invoiced-notes screen finds by name.
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_saida_velunor_continuo(
    void* F_Nota_Faturada);
