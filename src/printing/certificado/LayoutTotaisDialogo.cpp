/*
 * Prints layouts whose footer is a method of the form, called through a member pointer at each
 * page turn and once more at the end. The layout picks the observation's shape, and with it
 * whether its page breaks carry a mark.
 */
#include "printing/certificado/LayoutTotaisDialogo.h"

#include "framework/global/Lookups.h"
#include "platform/rtl/SysUtils.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace velta;

namespace certificado {

bool MetodoC() {
    return rtl::VarToStr(ValorConfiguracao("calculo_faturamento")) == "METODO_C";
}

LayoutTotais LayoutEmPedacos(int F, int N, int deslocamento,
                             void (TF_Rel_Nota_Avulsa_Certificado_Inspecao::*rodape)()) {
    const int c = deslocamento;
    LayoutTotais l;
    l.F = F;
    l.N = N;
    // With `deslocamento` = -3 the columns become 12, 73, 94 and 110, and the mark 122.
    l.colunas = {.descricao = c + 15, .peso = c + 76, .quantidade = c + 97, .unidade = c + 113};
    l.colunaMarca = c + 125;
    l.rodape = rodape;
    l.pedacos.coluna = c + 15;
    l.pedacos.colunaSeparador = c + 15;
    l.marcasObservacao = {c + 125, c + 125, c + 125, c + 125};
    return l;
}

void ImprimeComTotaisDoDialogo(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, const LayoutTotais& l) {
    Corrida c(f, l.F, l.N);
    // The pointer defaults to null in LayoutTotais, so a layout must set it before it is printed.
    const auto rodape = [&] { (f.*l.rodape)(); };
    const auto viraComMarca = [&](int coluna) {
        c.Vira(rodape, Marca{Marca::Linha::UltimoProduto, coluna});
    };
    Produtos p;
    p.colunas = l.colunas;
    p.guarda = Produtos::Guarda::AposCadaLinha;
    p.virada = [&] { viraComMarca(l.colunaMarca); };
    ImprimeProdutos(c, p);
    if (l.umaLinha) {
        if (l.viraAntesObservacao && f.Memo1.LineCount() >= 1 && c.Cheia())
            viraComMarca(l.colunaMarca);
        ObservacaoUmaLinha(c, l.largura, l.colunaObservacao, [&] { c.Vira(rodape, Marca{}); });
    } else {
        ObservacaoPedacos(c, l.pedacos, [&](int etapa) {
            // `etapa` indexes four columns, so it must stay within 0 to 3.
            viraComMarca(l.marcasObservacao[static_cast<std::size_t>(etapa)]);
        });
    }
    rodape();
}

}  // namespace certificado
