#pragma once

// The Aldroveno trade bills: the titles of the notes under key 1, one job
// on RDPrintDup per bill, the value multiplied by the title's index; no
// title is marked.

class TF_Nota_Faturada;

void impressao_duplicata_aldroveno(TF_Nota_Faturada** F_Nota_Faturada);

extern "C" __attribute__((visibility("default"))) void ex_impressao_duplicata_aldroveno(
    void* F_Nota_Faturada);
