/*
 * Fills a pop-up menu from a list of items, copying each action into its item's handler so that it
 * outlives the list, then attaches the menu to the grid.
 */
#include "inbound/related/MenuGrade.h"

#include "platform/ui/Control.h"
#include "platform/ui/Menus.h"

namespace velta::inbound {

void MontaMenuGrade(ui::Control& grade, ui::PopupMenu& menu,
                    std::initializer_list<ItemMenuGrade> itens) {
    for (const ItemMenuGrade& i : itens) {
        i.item->SetCaption(i.legenda);
        i.item->SetShortCut(i.atalho);
        i.item->OnClick = [acao = i.acao](ui::Component*) { acao(); };
        menu.Add(i.item);
    }
    grade.SetPopupMenu(&menu);
}

}  // namespace velta::inbound
