#pragma once

// The height of the header's cost-distribution group: half its tab without
// shares; with shares, the grid's header, the totals and buttons panels, the
// group row and one data row per share (at most 10), less 2 pixels; never
// below 115 pixels.

namespace velta::inbound {

struct MedidasGrupoCusto {
    int alturaAba = 0;
    int cabecalhoGrade = 21;
    int painelTotais = 25;
    int painelBotoes = 33;
    int linhaGrupo = 21;
    int linhaDados = 19;
};

int AlturaGrupoCusto(const MedidasGrupoCusto& medidas, int linhas);

}  // namespace velta::inbound
