#pragma once

// The newer Lomberica form (through the print manager, with the IPI columns): the notes of the
// screen's text list on the client's continuous form, 20 item lines a page with the running total
// carried on.

class TF_Nota_Faturada;

void ImpressaoNotaSaidaLombericaNovo(TF_Nota_Faturada** F_Nota_Faturada);

// The export the invoiced-notes screen finds by name.
extern "C" __attribute__((visibility("default"))) void ex_ImpressaoNotaSaidaLombericaNovo(
    void* F_Nota_Faturada);
