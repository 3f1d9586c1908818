#pragma once

// TF_Print_Form: the older base of report-parameter dialogs. A descendant
// puts its parameters on the form and implements "&Visualiza" and
// "&Imprime"; the base guards both against a second click while one is
// running (the click is ignored) and enables them by the library's print
// permission.

#include <string>

#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

// The click guard of the print bases: the handler bound to the button now is
// kept in `filho` and the guard takes its place. A click clears the form's
// active control (a pending edit is posted); while an action of the form
// runs (`ocupado`), it does nothing more; otherwise the kept handler runs
// with the button as sender.
void InstalaGuardaClique(velta::ui::Form& form, velta::ui::Control& botao, bool& ocupado,
                         velta::ui::NotifyEvent& filho);

class TF_Print_Form : public velta::ui::Form {
    VELTA_UI_CLASS("TF_Print_Form")
public:
    explicit TF_Print_Form(velta::ui::Component* AOwner, std::string name = "F_Print_Form");

    velta::ui::Panel Panel_ToolBar{this, "Panel_ToolBar"};
    velta::ui::Panel Panel_TopToolBar{this, "Panel_TopToolBar"};
    velta::ui::ToolBar ToolBar1{this, "ToolBar1"};
    velta::ui::Bevel Bevel_Panel{this, "Bevel_Panel"};
    velta::ui::SpeedButton B_Visualiza{this, "B_Visualiza"};
    velta::ui::SpeedButton B_Imprime{this, "B_Imprime"};
    velta::ui::ToolButton ToolButton7{this, "ToolButton7"};
    velta::ui::SpeedButton B_Sair{this, "B_Sair"};
    velta::ui::PrintDialog PrintDialog1{this, "PrintDialog1"};
    velta::ui::PopupMenu PopupMenu1{this, "PopupMenu1"};
    velta::ui::MenuItem Visualiza1{this, "Visualiza1"};
    velta::ui::MenuItem Imprime1{this, "Imprime1"};
    velta::ui::MenuItem N1{this, "N1"};
    velta::ui::MenuItem Sair1{this, "Sair1"};

    // An action of the form is running.
    bool BotaoClicado = false;
    // The descendant's own click handlers.
    velta::ui::NotifyEvent EventoVisualizaFilho;
    velta::ui::NotifyEvent EventoImprimeFilho;

    // Installs the click guard over the handlers bound now.
    virtual void FormCreate(velta::ui::Component* Sender);
    // "&Imprime" and "&Visualiza" as the print permission allows.
    virtual void FormShow(velta::ui::Component* Sender);
    // Empty: descendants give them their meaning.
    virtual void B_VisualizaClick(velta::ui::Component* Sender);
    virtual void B_ImprimeClick(velta::ui::Component* Sender);
    // The printer set-up.
    virtual void B_ConfiguraClick(velta::ui::Component* Sender);
    virtual void B_SairClick(velta::ui::Component* Sender);
    // Enter: the next control; in a data grid the next column.
    virtual void FormKeyPress(velta::ui::Component* Sender, velta::ui::KeyChar& Key);
};
