#pragma once

// The Tessadino outbound-invoice form (100 x 165 at 8 lpi): one form a note,
// numbered at print time, its titles four across, at most 20 item lines,
// the Suframa line or the ICMS summary and fiscal price list.

class TF_Nota_Faturada;

namespace velta::printing {
struct LayoutTessadino;
}

const velta::printing::LayoutTessadino& LayoutNotaSaidaTessadino();

void impressao_nota_saida_tessadino(TF_Nota_Faturada** F_Nota_Faturada);

// The export the invoiced-notes screen finds by name.
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_saida_tessadino(
    void* F_Nota_Faturada);
