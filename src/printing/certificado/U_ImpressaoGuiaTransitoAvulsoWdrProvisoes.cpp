#include "printing/certificado/U_ImpressaoGuiaTransitoAvulsoWdrProvisoes.h"

#include "printing/certificado/LayoutRodapeProprio.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado;

LayoutRodapeProprio Layout_impressao_guia_transito_wdr_provisoes() {
    LayoutRodapeProprio l;
    l.F = 12;
    l.N = 12;
    l.colunas = {.descricao = 13, .peso = 75, .quantidade = 95, .unidade = 119};
    l.colunaMarca = 125;
    l.largura = 125;
    l.colunaObservacao = 13;
    l.guia = true;
    l.corteConsignatario = 34;
    l.rodape.p = {{{},        {24, 33},  {24, 64},  {24, 75}, {24, 95},  {24, 119}, {25, 36},
                   {25, 100}, {26, 34},  {26, 104}, {27, 44}, {27, 102}, {28, 36},  {28, 97},
                   {29, 45},  {29, 101}, {30, 87},  {33, 84}, {33, 95},  {33, 132}, {33, 38}}};
    return l;
}

void impressao_guia_transito_wdr_provisoes(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& f = **F_Rel_Nota_Avulsa_Certificado_Inspecao;
    ImprimeComRodapeProprio(f, Layout_impressao_guia_transito_wdr_provisoes());
}

void ex_impressao_guia_transito_wdr_provisoes(void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressao_guia_transito_wdr_provisoes(static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
        F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
