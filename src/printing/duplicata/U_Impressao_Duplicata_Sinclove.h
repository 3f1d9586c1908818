#pragma once

// The Sinclove trade bills: the bills of the chosen notes written into a text
// file for the printer (36 lines a bill).

class TF_Nota_Faturada;

void impressao_duplicata_sinclove(TF_Nota_Faturada** F_Nota_Faturada);

extern "C" __attribute__((visibility("default"))) void ex_impressao_duplicata_sinclove(
    void* F_Nota_Faturada);
