#pragma once

// The Tarsilo outbound-invoice form (66 x 166 at 6 lpi, 20 cpi, through the
// print manager to the queue of the note's billing type): the Camdex blocks
// lower on the form, 13 body lines on a first form, the firm's three notice
// lines for species "NS" of category 99 and seven lines of an export
// order's observation.

class TF_Nota_Faturada;

namespace velta::printing {
struct LayoutCamdex;
}

const velta::printing::LayoutCamdex& LayoutNotaSaidaTarsilo();

void impressao_nota_saida_tarsilo(TF_Nota_Faturada** F_Nota_Faturada);

// The export the invoiced-notes screen finds by name.
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_saida_tarsilo(
    void* F_Nota_Faturada);
