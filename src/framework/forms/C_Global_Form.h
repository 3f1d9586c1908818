#pragma once

// TF_Global_Form: the older generation's plain frame, a white tool bar across
// the top of a dialog with a fixed single border. TF_Single_Form (C_Form)
// adds the "&Sair" button, Esc and the Enter handling.

#include <string>

#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

class TF_Global_Form : public velta::ui::Form {
    VELTA_UI_CLASS("TF_Global_Form")
public:
    explicit TF_Global_Form(velta::ui::Component* AOwner, std::string name = "F_Global_Form");

    velta::ui::Panel Panel_ToolBar{this, "Panel_ToolBar"};
    velta::ui::Panel Panel_TopToolBar{this, "Panel_TopToolBar"};
    velta::ui::ToolBar ToolBar1{this, "ToolBar1"};
    velta::ui::Bevel Bevel_Panel{this, "Bevel_Panel"};

    // Closes the form.
    virtual void B_SairClick(velta::ui::Component* Sender);
};

// The tool-bar frame the base forms of every generation share: the white
// panel across the top (37 high), its 5-pixel top strip, the tool bar with
// 70 x 26 buttons and the line under it.
void MontaBarraFerramentas(velta::ui::Form& form, velta::ui::Panel& Panel_ToolBar,
                           velta::ui::Panel& Panel_TopToolBar, velta::ui::ToolBar& ToolBar1,
                           velta::ui::Bevel& Bevel_Panel);

// The form settings of every base: the placeholder caption, centred on the
// screen, MS Sans Serif 8.
void AjustaFormularioBase(velta::ui::Form& form);

// What the Enter key does on a base form (character 13 only): in a data grid
// the selected column moves one to the right, wrapping to the first, and the
// key goes on to the grid; in a memo or in the kit's grid, when `isentaMemo`
// is set, the key reaches the control unchanged; anywhere else the key is
// swallowed and the focus moves to the next control in tab order.
void TrataEnterFormulario(velta::ui::Form& form, velta::ui::KeyChar& Key, bool isentaMemo);

// The exit of the single forms: the flat "&Sair" button (bold navy) in the
// tool bar with its hint, and the form's pop-up menu whose item, with the
// shortcut Esc, clicks that button.
void MontaBotaoSair(velta::ui::Form& form, velta::ui::ToolBar& ToolBar1,
                    velta::ui::SpeedButton& B_Sair, velta::ui::PopupMenu& PopupMenu3,
                    velta::ui::MenuItem& Sair1, const std::string& dica,
                    const std::string& legendaMenu);
