/*
 * Chooses between the Crivetta and Sarnelo forms by the company of the return in view, then leaves
 * all the printing to the chosen form's function.
 */
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Velunor_Continuo.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_devolucao/ImpressaoNotaDevolucao.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Velunor_Crivetta.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Velunor_Sarnelo.h"

void impressao_nota_devolucao_velunor_continuo(velta::ui::Component* owner,
                                               velta::textprint::TextPrinter& RDprint) {
    // Only 4 selects Crivetta. Company 5 is not tested: it reaches Sarnelo through the else, as
    // would a 6, so a further plant needs its own branch here.
    if (velta::printing::EmpresaDaDevolucaoEmVista(owner, "/*PRG #7956*/", true) == 4)
        impressao_nota_devolucao_velunor_crivetta(owner, RDprint);
    else
        impressao_nota_devolucao_velunor_sarnelu(owner, RDprint);
}

void ex_impressao_nota_devolucao_velunor_continuo(void* owner, void* RDprint) {
    impressao_nota_devolucao_velunor_continuo(
        static_cast<velta::ui::Component*>(owner),
        *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
