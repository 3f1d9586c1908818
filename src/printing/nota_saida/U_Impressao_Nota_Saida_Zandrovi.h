#pragma once

// The Zandrovi outbound-invoice form (66 x 160 at 6 lpi): the printer chosen
// first, one job per note under its stored number, 17 lines a page with
// numbered continuation pages ("Folha 01 / 02 - Continua..."), the ICMS
// summary or, for a client abroad, the contract and the order's observation,
// and the stub on every page. The note is marked printed with the series of
// the company's parameters after its job was handed off.

class TF_Nota_Faturada;

void impressao_nota_saida_zandrovi(TF_Nota_Faturada** F_Nota_Faturada);

// The export the invoiced-notes screen finds by name.
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_saida_zandrovi(
    void* F_Nota_Faturada);
