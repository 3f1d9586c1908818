#include "printing/nota_saida/U_Impressao_Nota_Saida_Lomberica.h"

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "printing/nota_saida/NotaLomberica.h"

void impressao_nota_saida_lomberica(TF_Nota_Faturada** F_Nota_Faturada) {
    static const velta::printing::LayoutLomberica layout{false};
    velta::printing::ImprimeNotasLomberica(**F_Nota_Faturada, layout);
}

void ex_impressao_nota_saida_lomberica(void* F_Nota_Faturada) {
    impressao_nota_saida_lomberica(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
