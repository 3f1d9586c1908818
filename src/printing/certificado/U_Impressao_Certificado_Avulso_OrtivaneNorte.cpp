#include "printing/certificado/U_Impressao_Certificado_Avulso_OrtivaneNorte.h"

#include "printing/certificado/LayoutBlocoDados.h"
#include "printing/certificado/U_Impressao_Certificado_Avulso_Ortivane.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado;

void impressao_certificado_sanitario_ortivanenorte(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& f = **F_Rel_Nota_Avulsa_Certificado_Inspecao;
    const BlocoOrtivane bloco{TextoCliente("ORTIVANENORTE_REMETENTE"), "", false};
    ImprimeComBlocoDados(f, LayoutOrtivane([&](Corrida& c) { ImprimeBlocoOrtivane(c, bloco); }));
}

void ex_impressao_certificado_sanitario_ortivanenorte(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressao_certificado_sanitario_ortivanenorte(
        static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
            F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
