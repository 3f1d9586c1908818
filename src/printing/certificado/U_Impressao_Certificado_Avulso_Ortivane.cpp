#include "printing/certificado/U_Impressao_Certificado_Avulso_Ortivane.h"

#include <utility>

#include "printing/certificado/LayoutBlocoDados.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado;

namespace certificado {

LayoutBlocoDados LayoutOrtivane(std::function<void(Corrida&)> bloco) {
    LayoutBlocoDados l;
    l.F = 11;
    l.N = 12;
    l.colunas = {.descricao = 9, .peso = 76, .quantidade = 97, .unidade = 110};
    l.marca = {Marca::Linha::UltimoProduto, 124};
    l.pedacos.coluna = 9;
    l.pedacos.separador = 73;
    l.pedacos.colunaSeparador = 9;
    l.bloco = std::move(bloco);
    return l;
}

}  // namespace certificado

void impressao_certificado_sanitario_ortivane(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& f = **F_Rel_Nota_Avulsa_Certificado_Inspecao;
    const Remetentes r = RemetentesOrtivane(f, "ORTIVANE");
    const BlocoOrtivane bloco{r.remetente, r.embarcador};
    ImprimeComBlocoDados(f, LayoutOrtivane([&](Corrida& c) { ImprimeBlocoOrtivane(c, bloco); }));
}

void ex_impressao_certificado_sanitario_ortivane(void* F_Rel_Nota_Avulsa_Certificado_Inspecao) {
    impressao_certificado_sanitario_ortivane(static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(
        F_Rel_Nota_Avulsa_Certificado_Inspecao));
}
