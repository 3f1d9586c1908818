#include "inbound/financial/AlturaGrupoCusto.h"

#include <algorithm>

namespace velta::inbound {

int AlturaGrupoCusto(const MedidasGrupoCusto& m, int linhas) {
    int altura = m.alturaAba / 2;
    if (linhas > 0)
        altura = m.cabecalhoGrade + m.painelTotais + m.painelBotoes + m.linhaGrupo +
                 m.linhaDados * std::min(linhas, 10) - 2;
    return std::max(altura, 115);
}

}  // namespace velta::inbound
