#include "printing/certificado/U_Impressao_Guia_Transito_Avulso_Sondeva.h"

#include "printing/certificado/LayoutDuasVersoes.h"

using namespace certificado;

LayoutDuasVersoes Layout_impressao_guia_transito_sondeva() {
    LayoutDuasVersoes l;
    l.F = 17;
    l.N = 14;
    l.colunas = {.descricao = 1, .peso = 68, .quantidade = 86, .unidade = 108};
    l.colunaObservacao = 1;
    l.largura = 131;
    l.rodape.marca = "SONDEVA_MARCA";
    // The place-and-date row (49) is the last of the 49-line page.
    l.rodape.p = {{{},       {33, 18}, {33, 41}, {33, 68}, {33, 86}, {33, 115}, {36, 22},
                   {36, 83}, {38, 22}, {38, 83}, {40, 32}, {40, 83}, {42, 25},  {42, 83},
                   {44, 42}, {44, 83}, {46, 81}, {49, 33}, {49, 73}, {49, 83},  {49, 123}}};
    return l;
}

void impressao_guia_transito_sondeva(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    const LayoutDuasVersoes l = Layout_impressao_guia_transito_sondeva();
    ImprimeDuasVersoes(**F_Rel_Nota_Avulsa_Certificado_Inspecao, "", l, l);
}

void ex_impressao_guia_transito_sondeva(void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressao_guia_transito_sondeva(static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
        F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
