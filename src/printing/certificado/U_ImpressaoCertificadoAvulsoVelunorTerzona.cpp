#include "printing/certificado/U_ImpressaoCertificadoAvulsoVelunorTerzona.h"

#include "printing/certificado/LayoutDuasVersoes.h"
#include "printing/certificado/U_Impressao_Certificado_Avulso_Velunor.h"

using namespace certificado;

void ImpressaoCertificadoSanitarioVelunorTerzona(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    const LayoutDuasVersoes l = Layout_impressao_certificado_sanitario_velunorComestivel();
    ImprimeDuasVersoes(**F_Rel_Nota_Avulsa_Certificado_Inspecao, "/*PRG#8276*/ ", l, l);
}

void ex_ImpressaoCertificadoSanitarioVelunorTerzona(void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    ImpressaoCertificadoSanitarioVelunorTerzona(
        static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
            F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
