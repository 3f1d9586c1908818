#include "printing/certificado/U_ImpressaoCertificadoAvulsoKrostevan.h"

#include "printing/certificado/ConsultasCertificado.h"
#include "printing/certificado/LayoutRodapeProprio.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado;

LayoutRodapeProprio Layout_impressao_certificado_sanitario_avulso_krostevan() {
    LayoutRodapeProprio l;
    l.F = 14;
    l.N = 10;
    l.colunas = {.descricao = 5, .peso = 78, .quantidade = 95, .unidade = 111};
    l.colunaMarca = 125;
    l.largura = 132;
    l.colunaObservacao = 5;
    l.rodape.p = {{{},       {24, 20}, {24, 54}, {24, 78}, {24, 95},  {24, 111}, {26, 25},
                   {26, 93}, {27, 24}, {27, 94}, {28, 28}, {28, 93},  {29, 25},  {29, 92},
                   {30, 29}, {30, 93}, {31, 61}, {33, 95}, {33, 105}, {33, 134}, {}}};
    l.rodape.avanco = 1;
    return l;
}

void impressao_certificado_sanitario_avulso_krostevan(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& f = **F_Rel_Nota_Avulsa_Certificado_Inspecao;
    // Only its empty check counts.
    ProdutoComestivel(f, "/*PRG#8938*/ ");
    ImprimeComRodapeProprio(f, Layout_impressao_certificado_sanitario_avulso_krostevan());
}

void ex_impressao_certificado_sanitario_avulso_krostevan(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressao_certificado_sanitario_avulso_krostevan(
        static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
            F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
