#include "printing/certificado/U_Impressao_Guia_Transito_Avulso_Velunor.h"

#include "printing/certificado/LayoutDuasVersoes.h"

using namespace certificado;

LayoutDuasVersoes Layout_impressao_guia_transito_velunorComestivel() {
    LayoutDuasVersoes l;
    l.F = 17;
    l.N = 18;
    l.colunas = {.descricao = 8, .peso = 80, .quantidade = 103, .unidade = 122};
    l.rodape.marca = "VELUNOR_MARCA";
    l.rodape.serieUmImprimeTres = true;
    l.rodape.p = {{{},        {36, 30},  {36, 60},  {36, 80}, {36, 103}, {36, 122}, {38, 37},
                   {38, 107}, {40, 37},  {40, 107}, {42, 49}, {42, 107}, {44, 37},  {44, 107},
                   {46, 49},  {46, 107}, {49, 104}, {51, 64}, {51, 101}, {51, 115}, {51, 150}}};
    return l;
}

LayoutDuasVersoes Layout_impressao_guia_transito_velunorNaoComestivel() {
    LayoutDuasVersoes l = Layout_impressao_guia_transito_velunorComestivel();
    l.N = 17;
    l.rodape.p = {{{},        {35, 30},  {35, 60},  {35, 80}, {35, 103}, {35, 122}, {37, 37},
                   {37, 107}, {39, 37},  {39, 107}, {42, 49}, {42, 107}, {44, 36},  {44, 107},
                   {46, 49},  {46, 107}, {48, 104}, {50, 64}, {50, 101}, {50, 115}, {50, 150}}};
    return l;
}

void impressao_guia_transito_velunor(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    ImprimeDuasVersoes(**F_Rel_Nota_Avulsa_Certificado_Inspecao, "",
                       Layout_impressao_guia_transito_velunorComestivel(),
                       Layout_impressao_guia_transito_velunorNaoComestivel());
}

void ex_impressao_guia_transito_velunor(void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressao_guia_transito_velunor(static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
        F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
