#include "printing/certificado/U_Impressao_Certificado_Avulso_Velunor.h"

#include "printing/certificado/LayoutDuasVersoes.h"

using namespace certificado;

LayoutDuasVersoes Layout_impressao_certificado_sanitario_velunorComestivel() {
    LayoutDuasVersoes l;
    l.F = 16;
    l.N = 18;
    l.colunas = {.descricao = 8, .peso = 80, .quantidade = 103, .unidade = 122};
    l.rodape.marca = "VELUNOR_MARCA";
    l.rodape.p = {{{},        {35, 30},  {35, 60},  {35, 80}, {35, 103}, {35, 122}, {37, 37},
                   {37, 106}, {39, 37},  {39, 106}, {41, 49}, {41, 106}, {43, 36},  {43, 106},
                   {45, 49},  {45, 106}, {47, 99},  {50, 64}, {50, 101}, {50, 115}, {50, 150}}};
    return l;
}

LayoutDuasVersoes Layout_impressao_certificado_sanitario_velunorNaoComestivel() {
    LayoutDuasVersoes l;
    l.F = 19;
    l.N = 14;
    l.colunas = {.descricao = 8, .peso = 78, .quantidade = 100, .unidade = 119};
    l.rodape.marca = "VELUNOR_MARCA";
    l.rodape.p = {{{},        {34, 30},  {34, 60},  {34, 78}, {34, 100}, {34, 120}, {36, 37},
                   {36, 106}, {38, 37},  {38, 106}, {40, 49}, {40, 106}, {42, 36},  {42, 106},
                   {45, 49},  {45, 106}, {47, 95},  {49, 62}, {49, 101}, {49, 115}, {49, 150}}};
    return l;
}

void impressao_certificado_sanitario_velunor(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    ImprimeDuasVersoes(**F_Rel_Nota_Avulsa_Certificado_Inspecao, "",
                       Layout_impressao_certificado_sanitario_velunorComestivel(),
                       Layout_impressao_certificado_sanitario_velunorNaoComestivel());
}

void ex_impressao_certificado_sanitario_velunor(void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressao_certificado_sanitario_velunor(static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
        F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
