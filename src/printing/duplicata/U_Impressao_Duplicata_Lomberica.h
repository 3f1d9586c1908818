#pragma once

// The Lomberica trade bills: the open titles listed under key 2, one job
// on RDPrintDup per bill, the special conditions asked once per call; a
// title is marked printed once its job's set-up was accepted and the job
// printed.

class TF_Nota_Faturada;

void impressao_duplicata_lomberica(TF_Nota_Faturada** F_Nota_Faturada);

extern "C" __attribute__((visibility("default"))) void ex_impressao_duplicata_lomberica(
    void* F_Nota_Faturada);
