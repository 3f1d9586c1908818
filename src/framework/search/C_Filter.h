#pragma once

// TFilter: the base of the OK/Cancel parameter dialogs (the supervisor
// confirmation and the print dialog of billed invoices among them): the white
// tool bar with "&OK" and "&Cancela". Both buttons close the form; a
// descendant binds its own handlers to give OK its meaning. Enter moves to the
// next control, except in a data grid (next column) and in a memo.

#include <string>

#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"

class TFilter : public velta::ui::Form {
    VELTA_UI_CLASS("TFilter")
public:
    explicit TFilter(velta::ui::Component* AOwner, std::string name = "Filter");

    velta::ui::Panel Panel_ToolBar{this, "Panel_ToolBar"};
    velta::ui::Panel Panel_TopToolBar{this, "Panel_TopToolBar"};
    velta::ui::ToolBar ToolBar1{this, "ToolBar1"};
    velta::ui::Bevel Bevel_Panel{this, "Bevel_Panel"};
    velta::ui::SpeedButton B_OK{this, "B_OK"};
    velta::ui::SpeedButton B_Cancela{this, "B_Cancela"};

    // Both close the form.
    virtual void B_OKClick(velta::ui::Component* Sender);
    virtual void B_CancelaClick(velta::ui::Component* Sender);
    virtual void FormKeyPress(velta::ui::Component* Sender, velta::ui::KeyChar& Key);
};

// A flat tool-bar button of the dialog bases: caption, hint and the place
// after the buttons already in the bar.
void MontaBotaoBarra(velta::ui::ToolBar& barra, velta::ui::SpeedButton& botao,
                     const std::string& legenda, const std::string& dica = {});
