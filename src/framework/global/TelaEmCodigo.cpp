/*
 * Fills a statement line by line and places a control on its parent.
 */
#include "framework/global/TelaEmCodigo.h"

#include <string>

#include "platform/db/dataset/SqlStrings.h"
#include "platform/ui/Control.h"

namespace velta::framework {

void Linhas(db::SqlStrings& sql, std::initializer_list<std::string_view> linhas) {
    // Without this, the lines of an earlier statement would stay in front of the new ones.
    sql.Clear();
    for (std::string_view linha : linhas)
        sql.Add(std::string(linha));
}

void Coloca(ui::Control& controle, ui::WinControl& pai, int esquerda, int topo, int largura,
            int altura) {
    controle.SetParent(&pai);
    controle.SetBounds(esquerda, topo, largura, altura);
}

}  // namespace velta::framework
