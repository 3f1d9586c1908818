#include "printing/certificado/U_ImpressaoCertificadoAvulsoMadrovel.h"

#include "printing/certificado/LayoutTotaisDialogo.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado;

LayoutTotais Layout_impressao_certificado_sanitario_madrovel() {
    LayoutTotais l;
    l.F = 15;
    l.N = 22;
    l.colunas = {.descricao = 7, .peso = 93, .quantidade = 113, .unidade = 130};
    // After the unit (column 130): at 120 the mark covered the quantity.
    l.colunaMarca = 141;
    l.rodape = &TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitarioMadrovel;
    l.umaLinha = true;
    l.largura = 150;
    l.colunaObservacao = 7;
    return l;
}

void impressao_certificado_sanitario_madrovel(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    ImprimeComTotaisDoDialogo(**F_Rel_Nota_Avulsa_Certificado_Inspecao,
                              Layout_impressao_certificado_sanitario_madrovel());
}

void ex_impressao_certificado_sanitario_madrovel(void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressao_certificado_sanitario_madrovel(static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
        F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
