#include "platform/rtl/Exceptions.h"
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"
#include "printing/nota_avulsa/NotaAvulsaVelunor.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Velunor_Crivetta.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Velunor_Sarnelo.h"

namespace velta::printing {

void RepassaFilialVelunor(ui::Component* owner, textprint::TextPrinter& rd) {
    switch (MaiorEmpresaDaSelecao()) {
        case 4:
            impressao_nota_avulsa_velunor_crivetta(owner, rd);
            rtl::Abort();
        case 5:
            impressao_nota_avulsa_velunor_sarnelo(owner, rd);
            rtl::Abort();
        default:
            return;
    }
}

}  // namespace velta::printing
