#include "printing/certificado/U_ImpressaoGuiaTransitoAvulsoKrostevan.h"

#include "printing/certificado/LayoutRodapeProprio.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado;

LayoutRodapeProprio Layout_impressao_guia_transito_avulso_krostevanComestivel() {
    LayoutRodapeProprio l;
    l.F = 16;
    l.N = 12;
    l.colunas = {.descricao = 8, .peso = 70, .quantidade = 90, .unidade = 114};
    l.colunaMarca = 125;
    l.largura = 128;
    l.colunaObservacao = 8;
    l.guia = true;
    l.rodape.p = {{{},       {29, 32},  {29, 63},  {29, 70}, {29, 90},  {29, 114}, {31, 27},
                   {31, 98}, {33, 26},  {33, 103}, {35, 35}, {35, 102}, {37, 28},  {37, 97},
                   {39, 36}, {39, 100}, {41, 75},  {49, 92}, {49, 103}, {49, 134}, {49, 50}}};
    return l;
}

LayoutRodapeProprio Layout_impressao_guia_transito_avulso_krostevanNaoComestivel() {
    LayoutRodapeProprio l;
    l.F = 15;
    l.N = 9;
    l.colunas = {.descricao = 8, .peso = 70, .quantidade = 90, .unidade = 110};
    l.colunaMarca = 125;
    l.largura = 128;
    l.colunaObservacao = 8;
    l.guia = true;
    l.rodape.p = {{{},       {25, 25}, {25, 57}, {25, 70}, {25, 90},  {25, 110}, {27, 32},
                   {27, 92}, {28, 30}, {28, 97}, {29, 37}, {29, 95},  {31, 30},  {31, 90},
                   {32, 39}, {32, 92}, {34, 78}, {36, 95}, {36, 108}, {36, 134}, {36, 50}}};
    return l;
}

void impressao_guia_transito_avulso_krostevan(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& f = **F_Rel_Nota_Avulsa_Certificado_Inspecao;
    ImprimeComRodapeProprio(f,
                            f.layout_comestivel != 0
                                ? Layout_impressao_guia_transito_avulso_krostevanComestivel()
                                : Layout_impressao_guia_transito_avulso_krostevanNaoComestivel());
}

void ex_impressao_guia_transito_avulso_krostevan(void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressao_guia_transito_avulso_krostevan(static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
        F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
