#include "inbound/financial/LinhaPesquisa.h"

namespace velta::inbound {

void ColocaLinhasPesquisa(std::initializer_list<LinhaPesquisa> linhas, int esquerda, int largura) {
    for (const LinhaPesquisa& l : linhas) {
        l.rotulo->SetParent(l.pai);
        l.rotulo->SetBounds(8, l.topo + 4, esquerda - 10, 13);
        l.rotulo->SetCaption(l.legenda);
        l.campo->SetParent(l.pai);
        l.campo->SetBounds(esquerda, l.topo, largura, 21);
        l.campo->SetDataField(l.coluna);
        const int botao = esquerda + largura + 4;
        l.botao->SetParent(l.pai);
        l.botao->SetBounds(botao, l.topo, 23, 21);
        l.botao->SetCaption("...");
        if (l.texto == nullptr)
            continue;
        l.texto->SetParent(l.pai);
        l.texto->SetBounds(botao + 28, l.topo + 4, 300, 13);
        l.texto->SetDataField(l.descricao);
    }
}

}  // namespace velta::inbound
