#include "printing/certificado/U_Impressao_Guia_Transito_Avulso_Terzona.h"

#include "printing/certificado/LayoutDuasVersoes.h"

using namespace certificado;

LayoutDuasVersoes Layout_impressao_guia_transito_terzona(bool comestivel) {
    LayoutDuasVersoes l;
    // Rows 15 to 26: no product reaches the footer's first row (27).
    l.F = 15;
    l.N = 12;
    l.colunas = {.codigoSif = 7, .descricao = 20, .peso = 80, .quantidade = 101, .unidade = 122};
    l.fecho = FechoArea::UmaLinhaFiller;
    l.colunaFiller = comestivel ? 7 : 8;
    RodapeDuasVersoes& r = l.rodape;
    r.serieUmImprimeTres = true;
    r.marcaDaNota = true;
    r.sifDaNota = true;
    r.formatoAno = "YY";
    // The year (column 143) on the dialog's page of 144 columns.
    r.p = {{{},        {27, 26},  {27, 53},  {27, 80}, {27, 101}, {27, 116}, {29, 40},
            {29, 104}, {30, 40},  {30, 104}, {31, 40}, {31, 104}, {32, 40},  {32, 104},
            {33, 40},  {33, 104}, {34, 89},  {40, 49}, {40, 99},  {40, 113}, {40, 143}}};
    r.dataNormal = true;
    if (comestivel) {
        r.dataComp17 = {MomentoRodape::QuebraProdutos};
    } else {
        r.dataComp17 = {MomentoRodape::Final};
        r.desvios = {{MomentoRodape::QuebraFecho, 16, 104}, {MomentoRodape::Final, 16, 104}};
    }
    return l;
}

void impressao_guia_transito_terzona(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    ImprimeDuasVersoes(**F_Rel_Nota_Avulsa_Certificado_Inspecao, "",
                       Layout_impressao_guia_transito_terzona(true),
                       Layout_impressao_guia_transito_terzona(false));
}

void ex_impressao_guia_transito_terzona(void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressao_guia_transito_terzona(static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
        F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
