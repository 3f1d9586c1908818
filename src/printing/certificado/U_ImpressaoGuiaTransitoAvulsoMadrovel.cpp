#include "printing/certificado/U_ImpressaoGuiaTransitoAvulsoMadrovel.h"

#include "printing/certificado/LayoutTotaisDialogo.h"
#include "printing/certificado/U_ImpressaoCertificadoAvulsoMadrovel.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado;

LayoutTotais Layout_impressao_guia_transito_madrovel() {
    LayoutTotais l = Layout_impressao_certificado_sanitario_madrovel();
    l.rodape = &TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoMadrovel;
    l.viraAntesObservacao = true;
    return l;
}

void impressao_guia_transito_madrovel(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    ImprimeComTotaisDoDialogo(**F_Rel_Nota_Avulsa_Certificado_Inspecao,
                              Layout_impressao_guia_transito_madrovel());
}

void ex_impressao_guia_transito_madrovel(void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressao_guia_transito_madrovel(static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
        F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
