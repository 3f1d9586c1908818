#pragma once

// The Lomberica form: the notes of the screen's text list on the client's
// continuous form, 20 item lines a page with the running total carried on.

class TF_Nota_Faturada;

void impressao_nota_saida_lomberica(TF_Nota_Faturada** F_Nota_Faturada);

// The export the invoiced-notes screen finds by name.
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_saida_lomberica(
    void* F_Nota_Faturada);
