#pragma once

// The Camdex_Quimica outbound-invoice form of company 6 (66 x 166 at 6 lpi,
// 20 cpi, through the print manager to the printer chosen in the dialog):
// 15 body lines on a first form, the IPI columns, the ICMS-group
// observations of the state decree regime, the due dates, no authorisation
// text. Reached only through the Camdex form's company hand-off.

class TF_Nota_Faturada;

namespace velta::printing {
struct LayoutCamdex;
}

const velta::printing::LayoutCamdex& LayoutNotaSaidaCamdexQuimica();

void impressao_nota_saida_camdex_quimica(TF_Nota_Faturada** F_Nota_Faturada);
