#include "printing/certificado/U_ImpressaoCertificadoAvulsoWdrProvisoes.h"

#include "printing/certificado/ConsultasCertificado.h"
#include "printing/certificado/LayoutRodapeProprio.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado;

LayoutRodapeProprio Layout_impressao_certificado_sanitario_wdr_provisoes() {
    LayoutRodapeProprio l;
    l.F = 12;
    l.N = 11;
    l.colunas = {.descricao = 7, .peso = 75, .quantidade = 95, .unidade = 120};
    l.colunaMarca = 125;
    l.largura = 130;
    l.colunaObservacao = 7;
    l.corteConsignatario = 34;
    l.rodape.p = {{{},       {24, 25}, {24, 55}, {24, 75}, {24, 95}, {24, 120}, {26, 25},
                   {26, 87}, {27, 23}, {27, 89}, {28, 32}, {28, 88}, {29, 25},  {29, 84},
                   {30, 32}, {30, 87}, {31, 64}, {34, 87}, {34, 95}, {34, 132}, {}}};
    l.rodape.avanco = 2;
    return l;
}

void impressao_certificado_sanitario_wdr_provisoes(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& f = **F_Rel_Nota_Avulsa_Certificado_Inspecao;
    // Only its empty check counts.
    ProdutoComestivel(f, "/*PRG#8990*/ ");
    ImprimeComRodapeProprio(f, Layout_impressao_certificado_sanitario_wdr_provisoes());
}

void ex_impressao_certificado_sanitario_wdr_provisoes(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressao_certificado_sanitario_wdr_provisoes(
        static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
            F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
