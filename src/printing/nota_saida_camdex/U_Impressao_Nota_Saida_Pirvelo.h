#pragma once

// The Pirvelo outbound-invoice form (100 x 165 at 8 lpi): numbered at print
// time, its titles four across, at most 20 item lines, the load's driver,
// the ICMS substitution in the totals, the Suframa line or the fiscal price
// list.

class TF_Nota_Faturada;

namespace velta::printing {
struct LayoutTessadino;
}

const velta::printing::LayoutTessadino& LayoutNotaSaidaPirvelo();

void impressao_nota_saida_pirvelo(TF_Nota_Faturada** F_Nota_Faturada);

// The export the invoiced-notes screen finds by name.
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_saida_pirvelo(
    void* F_Nota_Faturada);
