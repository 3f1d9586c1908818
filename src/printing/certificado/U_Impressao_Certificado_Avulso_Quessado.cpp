#include "printing/certificado/U_Impressao_Certificado_Avulso_Quessado.h"

#include "printing/certificado/LayoutTotaisDialogo.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado;

LayoutTotais Layout_impressao_certificado_sanitario_quessado() {
    const bool metodoC = MetodoC();
    return LayoutEmPedacos(
        metodoC ? 13 : 12, 10, metodoC ? -10 : 0,
        &TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitario);
}

void impressao_certificado_sanitario_quessado(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    ImprimeComTotaisDoDialogo(**F_Rel_Nota_Avulsa_Certificado_Inspecao,
                              Layout_impressao_certificado_sanitario_quessado());
}

void ex_impressao_certificado_sanitario_quessado(void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressao_certificado_sanitario_quessado(static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
        F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
