#include "printing/certificado/U_Impressao_Guia_Transito_Avulso_Drusenti.h"

#include "printing/certificado/LayoutTotaisDialogo.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado;

LayoutTotais Layout_impressao_guia_transito_drusenti() {
    constexpr int c = -3;
    LayoutTotais l;
    l.F = 14;
    l.N = 10;
    l.colunas = {.descricao = c + 8, .peso = c + 73, .quantidade = c + 89, .unidade = c + 113};
    l.colunaMarca = c + 125;
    l.rodape = &TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoDrusenti;
    l.pedacos.largura = 119;
    l.pedacos.inicios = {1, 120, 239};
    l.pedacos.limites = {1, 119, 238};
    l.pedacos.coluna = c + 15;
    l.pedacos.separador = 74;
    l.pedacos.colunaSeparador = c + 8;
    l.marcasObservacao = {c + 63, c + 100, c + 90, c + 90};
    return l;
}

void impressao_guia_transito_drusenti(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    ImprimeComTotaisDoDialogo(**F_Rel_Nota_Avulsa_Certificado_Inspecao,
                              Layout_impressao_guia_transito_drusenti());
}

void ex_impressao_guia_transito_drusenti(void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressao_guia_transito_drusenti(static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
        F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
