#pragma once

// One row of a look-up field in the financial dialogs: its label, the
// data-aware edit, the search button beside it and the description the
// look-up fills, laid out left to right on one line.

#include <initializer_list>

#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace velta::inbound {

struct LinhaPesquisa {
    ui::Label* rotulo;
    const char* legenda;
    ui::DBEdit* campo;
    const char* coluna;
    ui::SpeedButton* botao;
    ui::DBText* texto;  // nullptr: none
    const char* descricao;
    ui::WinControl* pai;
    int topo;
};

// The edit at `esquerda` and `largura` wide, the label before it, the
// button and the description after it.
void ColocaLinhasPesquisa(std::initializer_list<LinhaPesquisa> linhas, int esquerda,
                          int largura = 90);

}  // namespace velta::inbound
