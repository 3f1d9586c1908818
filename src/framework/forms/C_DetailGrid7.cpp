/*
 * Builds a record-edit form whose tool bar and popup menus offer the same commands. The menu
 * entries for New and Save click the tool bar buttons, so both routes run whatever handler the
 * button has. Save gets no handler here.
 */
#include "framework/forms/C_DetailGrid7.h"

#include "framework/search/C_Filter.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TCF_DetailGrid7::TCF_DetailGrid7(Component* AOwner, std::string name)
    : TCF_Global_Form7(AOwner, std::move(name)) {
    MontaBotaoBarra(ToolBar1, B_Novo, "&Novo", "Gravar e inserir um registro");
    MontaBotaoBarra(ToolBar1, B_Grava, "&Grava", "Gravar e fechar a tela");
    MontaBotaoBarra(ToolBar1, B_Sair, "&Sair", "Fechar a janela");
    B_Novo.OnClick = Bind(this, &TCF_DetailGrid7::B_NovoClick);
    B_Sair.OnClick = Bind(this, &TCF_DetailGrid7::B_SairClick);

    struct TItem {
        MenuItem* item;
        const char* legenda;
        ShortCutValue atalho;
    };
    // The "-" caption makes a separator, and its 0 means no shortcut.
    for (const TItem& i : {TItem{&Novo1, "&Novo", ShortCut(VK_INSERT, 0)},
                           {&Grava1, "&Grava", ShortCut('S', ssCtrl)},
                           {&N1, "-", 0},
                           {&Sair1, "&Sair", ShortCut(VK_F4, ssCtrl)}}) {
        i.item->SetCaption(i.legenda);
        i.item->SetShortCut(i.atalho);
        Detail_PopupMenu.Add(i.item);
    }
    Novo1.OnClick = [this](Component*) { B_Novo.Click(); };
    Grava1.OnClick = [this](Component*) { B_Grava.Click(); };
    // Only this menu becomes the form's popup; the child menu below is filled but not attached
    // here.
    SetPopupMenu(&Detail_PopupMenu);
    for (const TItem& i : {TItem{&Adiciona1, "&Adiciona", ShortCut(VK_INSERT, ssCtrl)},
                           {&Modifica1, "&Modifica", ShortCut(VK_RETURN, ssCtrl)},
                           {&Exclui1, "&Exclui", ShortCut(VK_DELETE, ssCtrl)}}) {
        i.item->SetCaption(i.legenda);
        i.item->SetShortCut(i.atalho);
        Child_PopupMenu.Add(i.item);
    }
}

void TCF_DetailGrid7::B_NovoClick(Component* Sender) {
    (void)Sender;
    // Runs the form's show handler again to prepare the next record, and does nothing if none is
    // set. It saves nothing itself.
    if (OnShow)
        OnShow(this);
}

void TCF_DetailGrid7::B_SairClick(Component* Sender) {
    (void)Sender;
    Close();
}

VELTA_REGISTER_FORM(TCF_DetailGrid7)
