#pragma once

// The Porvenza continuous form (88 x 165 at 8 lpi): nine titles in two
// groups, 24 lines a page from row 28, no freight line and no price list.

class TF_Nota_Faturada;

void impressao_nota_saida_porvenza(TF_Nota_Faturada** F_Nota_Faturada);

// The export the invoiced-notes screen finds by name.
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_saida_porvenza(
    void* F_Nota_Faturada);
