#pragma once

// Helpers of the screens that lay out their controls and write their SQL
// in code.

#include <initializer_list>
#include <string_view>

namespace velta::db {
class SqlStrings;
}

namespace velta::ui {
class Control;
class WinControl;
}  // namespace velta::ui

namespace velta::framework {

// The statement's text replaced by the lines given, in order.
void Linhas(db::SqlStrings& sql, std::initializer_list<std::string_view> linhas);

// The control put on `pai` at the bounds given.
void Coloca(ui::Control& controle, ui::WinControl& pai, int esquerda, int topo, int largura,
            int altura);

}  // namespace velta::framework
