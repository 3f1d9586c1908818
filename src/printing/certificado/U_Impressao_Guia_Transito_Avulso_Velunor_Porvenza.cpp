#include "printing/certificado/U_Impressao_Guia_Transito_Avulso_Velunor_Porvenza.h"

#include "printing/certificado/LayoutDuasVersoes.h"

using namespace certificado;

LayoutDuasVersoes Layout_impressao_guia_transito_velunor_porvenzaComestivel() {
    LayoutDuasVersoes l;
    l.F = 17;
    l.N = 12;
    l.colunas = {.descricao = 8, .peso = 85, .quantidade = 106, .unidade = 130};
    l.rodape.marca = "VELUNOR_PORVENZA_MARCA";
    l.rodape.serieUmImprimeTres = true;
    l.rodape.p = {{{},        {29, 30},  {29, 60},  {29, 85}, {29, 106}, {29, 132}, {33, 37},
                   {33, 107}, {35, 37},  {35, 107}, {37, 40}, {37, 107}, {39, 34},  {39, 107},
                   {41, 49},  {41, 107}, {43, 85},  {47, 62}, {47, 101}, {47, 117}, {47, 150}}};
    return l;
}

LayoutDuasVersoes Layout_impressao_guia_transito_velunor_porvenzaNaoComestivel() {
    return Layout_impressao_guia_transito_velunor_porvenzaComestivel();
}

void impressao_guia_transito_velunor_porvenza(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    ImprimeDuasVersoes(**F_Rel_Nota_Avulsa_Certificado_Inspecao, "",
                       Layout_impressao_guia_transito_velunor_porvenzaComestivel(),
                       Layout_impressao_guia_transito_velunor_porvenzaNaoComestivel());
}

void ex_impressao_guia_transito_velunor_porvenza(void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressao_guia_transito_velunor_porvenza(static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
        F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
