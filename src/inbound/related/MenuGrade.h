#pragma once

// The pop-up menu of a grid of the inbound header's tabs: each item, with
// its caption and shortcut, runs the action of the grid's button (whose
// handler decides whether it may act).

#include <functional>
#include <initializer_list>

#include "platform/ui/Types.h"

namespace velta::ui {
class Control;
class MenuItem;
class PopupMenu;
}  // namespace velta::ui

namespace velta::inbound {

struct ItemMenuGrade {
    velta::ui::MenuItem* item;
    const char* legenda;
    velta::ui::ShortCutValue atalho;
    std::function<void()> acao;
};

void MontaMenuGrade(velta::ui::Control& grade, velta::ui::PopupMenu& menu,
                    std::initializer_list<ItemMenuGrade> itens);

}  // namespace velta::inbound
