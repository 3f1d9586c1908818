#include "printing/certificado/U_Impressao_Certificado_Avulso_Velunor_Olvestre.h"

#include "printing/certificado/LayoutDuasVersoes.h"

using namespace certificado;

LayoutDuasVersoes Layout_impressao_certificado_sanitario_velunor_olvestreComestivel() {
    LayoutDuasVersoes l;
    l.F = 20;
    l.N = 16;
    l.colunas = {.descricao = 8, .peso = 77, .quantidade = 100, .unidade = 130};
    l.rodape.marca = "VELUNOR_OLVESTRE_MARCA";
    l.rodape.semHoraLacre = "XXXXXX";
    l.rodape.formatoAno = "YY";
    l.rodape.p = {{{},        {38, 30},  {38, 60},  {38, 77}, {38, 100}, {38, 130}, {40, 37},
                   {40, 115}, {42, 37},  {42, 115}, {44, 40}, {44, 115}, {46, 34},  {46, 115},
                   {48, 49},  {48, 115}, {50, 90},  {53, 62}, {53, 101}, {53, 117}, {53, 150}}};
    return l;
}

LayoutDuasVersoes Layout_impressao_certificado_sanitario_velunor_olvestreNaoComestivel() {
    return Layout_impressao_certificado_sanitario_velunor_olvestreComestivel();
}

void impressao_certificado_sanitario_velunor_olvestre(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    ImprimeDuasVersoes(**F_Rel_Nota_Avulsa_Certificado_Inspecao, "",
                       Layout_impressao_certificado_sanitario_velunor_olvestreComestivel(),
                       Layout_impressao_certificado_sanitario_velunor_olvestreNaoComestivel());
}

void ex_impressao_certificado_sanitario_velunor_olvestre(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressao_certificado_sanitario_velunor_olvestre(
        static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
            F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
