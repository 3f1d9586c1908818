#pragma once

// The Sarnelo branch form (96 x 150 at 8 lpi) of company 5: four titles on
// rows 17 and 18, at most 20 lines from row 21.

class TF_Nota_Faturada;

void impressao_nota_saida_velunor_sarnelo(TF_Nota_Faturada** F_Nota_Faturada);

// The export the invoiced-notes screen finds by name.
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_saida_velunor_sarnelo(
    void* F_Nota_Faturada);
