#include "printing/certificado/U_ImpressaoGuiaTransitoAvulsoTernoval.h"

#include "printing/certificado/ConsultasCertificado.h"
#include "printing/certificado/LayoutRodapeProprio.h"
#include "printing/certificado/U_ImpressaoCertificadoAvulsoTernoval.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado;

LayoutRodapeProprio Layout_impressao_guia_transito_ternoval() {
    // The certificate's form, with the dialog's sums, the guide's date
    // columns and the place of issue.
    LayoutRodapeProprio l = Layout_impressao_certificado_sanitario_ternoval();
    l.guia = true;
    l.rodape.avanco = 0;
    l.rodape.p[17] = {44, 84};
    l.rodape.p[18] = {44, 105};
    l.rodape.p[19] = {44, 130};
    l.rodape.p[20] = {44, 39};
    return l;
}

void impressao_guia_transito_ternoval(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& f = **F_Rel_Nota_Avulsa_Certificado_Inspecao;
    // Only its empty check counts.
    ProdutoComestivel(f, "/*PRG#8939*/ ");
    ImprimeComRodapeProprio(f, Layout_impressao_guia_transito_ternoval());
}

void ex_impressao_guia_transito_ternoval(void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressao_guia_transito_ternoval(static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
        F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
