#pragma once

// The Quessado trade bills: the bills of the chosen notes written into a
// text file for the printer (36 lines a bill), their titles marked printed
// once the file was handed to it.

class TF_Nota_Faturada;

void impressao_duplicata_quessado(TF_Nota_Faturada** F_Nota_Faturada);

extern "C" __attribute__((visibility("default"))) void ex_impressao_duplicata_quessado(
    void* F_Nota_Faturada);
