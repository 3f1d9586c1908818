/*
 * Looks up the company of the return in view before the calling layout prints, and diverts the
 * whole run to another form for two company numbers.
 */
#include "printing/nota_devolucao/RepasseVelunorDevolucao.h"

#include "platform/rtl/Exceptions.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_devolucao/ImpressaoNotaDevolucao.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Velunor_Crivetta.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Velunor_Sarnelo.h"

namespace velta::printing {

void RepassaPlantaVelunor(ui::Component* owner, textprint::TextPrinter& rd, const char* tag,
                          bool avisa) {
    switch (EmpresaDaDevolucaoEmVista(owner, tag, avisa)) {
        case 4:
            impressao_nota_devolucao_velunor_crivetta(owner, rd);
            // Abort leaves by an exception, so control never falls into case 5 and prints a second
            // form.
            rtl::Abort();
        case 5:
            impressao_nota_devolucao_velunor_sarnelu(owner, rd);
            rtl::Abort();
        default:
            return;
    }
}

}  // namespace velta::printing
