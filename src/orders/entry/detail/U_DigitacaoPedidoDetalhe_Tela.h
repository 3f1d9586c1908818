#pragma once

// The layout steps of the order detail's controls, shared by the parts of
// the form that lay out a tab.

#include <string>

#include "platform/db/dataset/DataSource.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace velta::orders::tela {

inline void Coloca(ui::Control& controle, ui::WinControl& pai, int esquerda, int topo, int largura,
                   int altura) {
    controle.SetParent(&pai);
    controle.SetBounds(esquerda, topo, largura, altura);
}

inline void Legenda(ui::Label& rotulo, ui::WinControl& pai, const std::string& texto, int esquerda,
                    int topo, int largura = 110) {
    Coloca(rotulo, pai, esquerda, topo, largura, 13);
    rotulo.SetCaption(texto);
}

inline void Campo(ui::DBEdit& edit, ui::WinControl& pai, db::DataSource* fonte,
                  const std::string& campo, int esquerda, int topo, int largura = 80) {
    Coloca(edit, pai, esquerda, topo, largura, 21);
    edit.SetDataSource(fonte);
    edit.SetDataField(campo);
}

inline void Pesquisa(ui::SpeedButton& botao, ui::WinControl& pai, int esquerda, int topo,
                     const std::string& dica) {
    Coloca(botao, pai, esquerda, topo, 23, 22);
    botao.SetGlyph("search");
    botao.SetHint(dica);
    botao.SetShowHint(true);
}

inline void Titulo(ui::DBText& texto, ui::WinControl& pai, db::DataSource* fonte,
                   const std::string& campo, int esquerda, int topo, int largura) {
    Coloca(texto, pai, esquerda, topo, largura, 16);
    texto.SetDataSource(fonte);
    texto.SetDataField(campo);
}

}  // namespace velta::orders::tela
