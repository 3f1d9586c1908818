#include "printing/certificado/U_Impressao_Certificado_Avulso_Kinzora.h"

#include "printing/certificado/LayoutDuasVersoes.h"
#include "printing/certificado/U_Impressao_Certificado_Avulso_Velunor.h"

using namespace certificado;

LayoutDuasVersoes Layout_impressao_certificado_sanitario_kinzoraComestivel() {
    LayoutDuasVersoes l = Layout_impressao_certificado_sanitario_velunorComestivel();
    l.F = 18;
    l.N = 16;
    l.rodape.marca = "KINZORA_MARCA";
    // The date line one row higher, on columns of its own.
    l.rodape.p[17] = {49, 53};
    l.rodape.p[18] = {49, 92};
    l.rodape.p[19] = {49, 108};
    l.rodape.p[20] = {49, 142};
    // Every text 4 columns right.
    constexpr int desvio = 4;
    for (int* coluna : {&l.colunas.descricao, &l.colunas.peso, &l.colunas.quantidade,
                        &l.colunas.unidade, &l.colunaObservacao})
        *coluna += desvio;
    for (Posicao& p : l.rodape.p)
        if (p.linha != 0)
            p.coluna += desvio;
    return l;
}

LayoutDuasVersoes Layout_impressao_certificado_sanitario_kinzoraNaoComestivel() {
    LayoutDuasVersoes l = Layout_impressao_certificado_sanitario_velunorNaoComestivel();
    l.F = 18;
    l.rodape.marca = "KINZORA_MARCA";
    return l;
}

void impressao_certificado_sanitario_kinzora(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    ImprimeDuasVersoes(**F_Rel_Nota_Avulsa_Certificado_Inspecao, "/*PRG#8156*/ ",
                       Layout_impressao_certificado_sanitario_kinzoraComestivel(),
                       Layout_impressao_certificado_sanitario_kinzoraNaoComestivel());
}

void ex_impressao_certificado_sanitario_kinzora(void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressao_certificado_sanitario_kinzora(static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
        F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
