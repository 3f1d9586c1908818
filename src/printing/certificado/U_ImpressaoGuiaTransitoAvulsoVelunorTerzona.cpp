#include "printing/certificado/U_ImpressaoGuiaTransitoAvulsoVelunorTerzona.h"

#include "printing/certificado/LayoutDuasVersoes.h"

using namespace certificado;

LayoutDuasVersoes Layout_ImpressaoGuiaTransitoVelunorTerzona(bool comestivel) {
    LayoutDuasVersoes l;
    l.F = 16;
    l.N = 18;
    l.colunas = {.descricao = 8, .peso = 80, .quantidade = 103, .unidade = 122};
    // The Velunor guide's brand.
    l.rodape.marca = "VELUNOR_MARCA";
    l.rodape.p = {{{},        {35, 30},  {35, 60},  {35, 80}, {35, 103}, {35, 122}, {37, 37},
                   {37, 106}, {39, 37},  {39, 106}, {41, 49}, {41, 106}, {43, 36},  {43, 106},
                   {45, 49},  {45, 106}, {47, 99},  {50, 64}, {50, 101}, {50, 115}, {50, 150}}};
    l.rodape.desvios = {{MomentoRodape::QuebraProdutos, 9, 107}};
    if (!comestivel)
        l.rodape.desvios.push_back({MomentoRodape::QuebraProdutos, 7, 107});
    return l;
}

void ImpressaoGuiaTransitoVelunorTerzona(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    ImprimeDuasVersoes(**F_Rel_Nota_Avulsa_Certificado_Inspecao, "/*PRG#8275*/ ",
                       Layout_ImpressaoGuiaTransitoVelunorTerzona(true),
                       Layout_ImpressaoGuiaTransitoVelunorTerzona(false));
}

void ex_ImpressaoGuiaTransitoVelunorTerzona(void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    ImpressaoGuiaTransitoVelunorTerzona(static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
        F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
