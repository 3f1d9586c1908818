#include "printing/certificado/U_impressaoGuiaTransitoAvulsoFalquero.h"

#include "printing/certificado/LayoutTotaisDialogo.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado;

LayoutTotais Layout_impressaoGuiaTransitoFalquero() {
    const bool metodoC = MetodoC();
    return LayoutEmPedacos(
        metodoC ? 11 : 12, 12, metodoC ? -5 : 0,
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
