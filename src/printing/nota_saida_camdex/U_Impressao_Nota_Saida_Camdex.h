#pragma once

// The Camdex outbound-invoice form (66 x 166 at 6 lpi, 20 cpi, straight to the
// port of the note's billing type): 14 body lines on a first form, the
// carry-forward to numbered continuation forms, the ICMS summary and fiscal
// price list or the export block, and the stub. Notes of company 6 go to the
// Camdex_Quimica form.

class TF_Nota_Faturada;

#include <vector>

namespace velta::printing {
struct LayoutCamdex;
struct TextoFixo;
}  // namespace velta::printing

const velta::printing::LayoutCamdex& LayoutNotaSaidaCamdex();

// The asterisks of the Camdex boxes on a form the note goes on from, the
// boxes `abaixo` rows lower (the Tarsilo form).
std::vector<velta::printing::TextoFixo> CamdexAsteriscos(int abaixo);

void impressao_nota_saida_camdex(TF_Nota_Faturada** F_Nota_Faturada);

// The export the invoiced-notes screen finds by name.
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_saida_camdex(
    void* F_Nota_Faturada);
