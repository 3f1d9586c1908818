#include "printing/certificado/U_impressaoGuiaTransitoAvulsoFalquero.h"

#include "printing/certificado/LayoutTotaisDialogo.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado;

LayoutTotais Layout_impressaoGuiaTransitoFalquero() {
    // The 12 product lines stand on rows 11 to 22 in both position sets:
    // the totals block prints the page sums on row 23, under the columns.
    const bool metodoC = MetodoC();
    return LayoutEmPedacos(
        11, 12, metodoC ? -5 : 0,
        &TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoFalquero);
}

void impressaoGuiaTransitoFalquero(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    ImprimeComTotaisDoDialogo(**F_Rel_Nota_Avulsa_Certificado_Inspecao,
                              Layout_impressaoGuiaTransitoFalquero());
}

void ex_impressaoGuiaTransitoFalquero(void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressaoGuiaTransitoFalquero(static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
        F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
