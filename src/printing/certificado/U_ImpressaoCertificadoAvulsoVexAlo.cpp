#include "printing/certificado/U_ImpressaoCertificadoAvulsoVexAlo.h"

#include "printing/certificado/ConsultasCertificado.h"
#include "printing/certificado/LayoutRodapeProprio.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado;

LayoutRodapeProprio Layout_impressao_certificado_sanitario_vexaloComestivel() {
    LayoutRodapeProprio l;
    l.F = 15;
    l.N = 10;
    l.colunas = {.descricao = 4, .peso = 72, .quantidade = 92, .unidade = 109};
    l.colunaMarca = 124;
    l.largura = 132;
    l.colunaObservacao = 4;
    l.rodape.p = {{{},       {25, 22}, {25, 55}, {25, 72}, {25, 92},  {25, 109}, {27, 33},
                   {27, 89}, {28, 33}, {28, 89}, {29, 33}, {29, 89},  {30, 33},  {30, 89},
                   {31, 33}, {31, 89}, {33, 71}, {35, 94}, {35, 107}, {35, 130}, {35, 62}}};
    l.rodape.textoSif = "VEXALO_SIF";
    l.rodape.localEmTrinta = true;
    return l;
}

LayoutRodapeProprio Layout_impressao_certificado_sanitario_vexaloNaoComestivel() {
    LayoutRodapeProprio l;
    l.F = 12;
    l.N = 12;
    l.colunas = {.descricao = 4, .peso = 76, .quantidade = 96, .unidade = 113};
    l.colunaMarca = 124;
    l.largura = 132;
    l.colunaObservacao = 4;
    l.rodape.p = {{{},       {25, 22}, {25, 55}, {25, 76}, {25, 96},  {25, 113}, {},
                   {27, 89}, {},       {28, 89}, {},       {29, 89},  {},        {30, 89},
                   {31, 33}, {31, 89}, {},       {35, 75}, {35, 103}, {35, 121}, {}}};
    l.rodape.avanco = 1;
    l.rodape.textoSif = "VEXALO_SIF";
    return l;
}

void impressao_certificado_sanitario_vexalo(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& f = **F_Rel_Nota_Avulsa_Certificado_Inspecao;
    const bool comestivel = ProdutoComestivel(f, "") == 1;
    ImprimeComRodapeProprio(f, comestivel
                                   ? Layout_impressao_certificado_sanitario_vexaloComestivel()
                                   : Layout_impressao_certificado_sanitario_vexaloNaoComestivel());
}

void ex_impressao_certificado_sanitario_vexalo(void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressao_certificado_sanitario_vexalo(static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
        F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
