#include "printing/nota_saida/U_ImpressaoNotaSaidaLombericaNovo.h"

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "printing/nota_saida/NotaLomberica.h"

void ImpressaoNotaSaidaLombericaNovo(TF_Nota_Faturada** F_Nota_Faturada) {
    static const velta::printing::LayoutLomberica layout{true};
    velta::printing::ImprimeNotasLomberica(**F_Nota_Faturada, layout);
}

void ex_ImpressaoNotaSaidaLombericaNovo(void* F_Nota_Faturada) {
    ImpressaoNotaSaidaLombericaNovo(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
