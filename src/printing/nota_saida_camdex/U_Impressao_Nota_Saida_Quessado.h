#pragma once

// The Quessado outbound-invoice form on the screen's component as designed
// (72 x 170 at 20 cpi): the printer dialog first, then every chosen note on
// its own form of one job, numbered under the table lock when the plant does
// not number its forms by hand (a note printed before keeps its number and
// stores nothing); the outbound mark by the company's note type, the items
// with or without the IPI columns, the promotional discount, the
// observations, totals, carrier and volumes, then the ICMS summary or the
// transport-service block, the fixed closing lines and the number at the
// foot. The notes are marked once the job was handed off.

class TF_Nota_Faturada;

void impressao_nota_saida_quessado(TF_Nota_Faturada** F_Nota_Faturada);

// The export the invoiced-notes screen finds by name.
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_saida_quessado(
    void* F_Nota_Faturada);
