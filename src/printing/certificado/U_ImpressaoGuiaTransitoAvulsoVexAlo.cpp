#include "printing/certificado/U_ImpressaoGuiaTransitoAvulsoVexAlo.h"

#include "printing/certificado/ConsultasCertificado.h"
#include "printing/certificado/LayoutRodapeProprio.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado;

LayoutRodapeProprio Layout_ImpressaoGuiaTransitoVexAlo() {
    LayoutRodapeProprio l;
    l.F = 15;
    l.N = 10;
    l.colunas = {.descricao = 4, .peso = 76, .quantidade = 96, .unidade = 113};
    l.colunaMarca = 124;
    l.largura = 133;
    l.colunaObservacao = 4;
    l.guia = true;
    l.rodape.p = {{{},       {26, 19}, {26, 52}, {26, 76}, {26, 96},  {26, 113}, {28, 33},
                   {28, 89}, {29, 33}, {29, 89}, {30, 33}, {30, 89},  {31, 33},  {31, 89},
                   {32, 33}, {32, 89}, {34, 69}, {36, 94}, {36, 107}, {36, 130}, {}}};
    l.rodape.textoSif = "VEXALO_SIF";
    return l;
}

void impressao_guia_transito_vexalo(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& f = **F_Rel_Nota_Avulsa_Certificado_Inspecao;
    // Only its empty check counts.
    ProdutoComestivel(f, "");
    ImprimeComRodapeProprio(f, Layout_ImpressaoGuiaTransitoVexAlo());
}

void ex_ImpressaoGuiaTransitoVexAlo(void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressao_guia_transito_vexalo(static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
        F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
