#pragma once

// TCF_DetailGrid7: generation 7's record-dialog frame: "&Novo", "&Grava" and
// "&Sair" with their menu, and the child grid's menu; the data handling is
// the descendant's (it binds "&Grava").

#include <string>

#include "framework/forms/C_Global_Form7.h"
#include "platform/ui/Menus.h"

class TCF_DetailGrid7 : public TCF_Global_Form7 {
    VELTA_UI_CLASS("TCF_DetailGrid7")
public:
    explicit TCF_DetailGrid7(velta::ui::Component* AOwner, std::string name = "CF_DetailGrid7");

    velta::ui::SpeedButton B_Novo{this, "B_Novo"};
    velta::ui::SpeedButton B_Grava{this, "B_Grava"};
    velta::ui::SpeedButton B_Sair{this, "B_Sair"};
    velta::ui::PopupMenu Detail_PopupMenu{this, "Detail_PopupMenu"};
    velta::ui::MenuItem Novo1{this, "Novo1"};
    velta::ui::MenuItem Grava1{this, "Grava1"};
    velta::ui::MenuItem N1{this, "N1"};
    velta::ui::MenuItem Sair1{this, "Sair1"};
    velta::ui::PopupMenu Child_PopupMenu{this, "Child_PopupMenu"};
    velta::ui::MenuItem Adiciona1{this, "Adiciona1"};
    velta::ui::MenuItem Modifica1{this, "Modifica1"};
    velta::ui::MenuItem Exclui1{this, "Exclui1"};

    // Runs the form's OnShow handler when one is bound (the next record).
    virtual void B_NovoClick(velta::ui::Component* Sender);
    virtual void B_SairClick(velta::ui::Component* Sender);
};
