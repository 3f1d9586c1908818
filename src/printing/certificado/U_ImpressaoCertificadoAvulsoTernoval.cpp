#include "printing/certificado/U_ImpressaoCertificadoAvulsoTernoval.h"

#include "printing/certificado/ConsultasCertificado.h"
#include "printing/certificado/LayoutRodapeProprio.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado;

LayoutRodapeProprio Layout_impressao_certificado_sanitario_ternoval() {
    LayoutRodapeProprio l;
    l.F = 14;
    l.N = 16;
    l.colunas = {.descricao = 5, .peso = 76, .quantidade = 97, .unidade = 110};
    l.colunaMarca = 125;
    l.largura = 132;
    l.colunaObservacao = 5;
    l.rodape.p = {{{},       {31, 22}, {31, 53}, {31, 76}, {31, 97},  {31, 110}, {34, 34},
                   {34, 90}, {35, 34}, {35, 90}, {36, 34}, {36, 90},  {38, 34},  {38, 90},
                   {39, 34}, {39, 90}, {40, 61}, {44, 76}, {44, 100}, {44, 120}, {}}};
    l.rodape.avanco = 3;
    l.rodape.textoSif = "TERNOVAL_SIF";
    return l;
}

void impressao_certificado_sanitario_ternoval(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& f = **F_Rel_Nota_Avulsa_Certificado_Inspecao;
    // Only its empty check counts.
    ProdutoComestivel(f, "/*PRG#8938*/ ");
    ImprimeComRodapeProprio(f, Layout_impressao_certificado_sanitario_ternoval());
}

void ex_impressao_certificado_sanitario_ternoval(void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressao_certificado_sanitario_ternoval(static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
        F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
