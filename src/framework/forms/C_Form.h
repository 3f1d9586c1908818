#pragma once

// TF_Single_Form: the older generation's base of dialogs and consoles (the
// billing console among them): the tool bar with "&Sair", Esc that clicks it,
// and Enter that moves to the next control (in a data grid, to the next
// column).

#include <string>

#include "framework/forms/C_Global_Form.h"

class TF_Single_Form : public TF_Global_Form {
    VELTA_UI_CLASS("TF_Single_Form")
public:
    explicit TF_Single_Form(velta::ui::Component* AOwner, std::string name = "F_Single_Form");

    velta::ui::SpeedButton B_Sair{this, "B_Sair"};
    velta::ui::PopupMenu PopupMenu3{this, "PopupMenu3"};
    velta::ui::MenuItem Sair1{this, "Sair1"};

    // Runs TF_Global_Form's handler, then closes the form.
    void B_SairClick(velta::ui::Component* Sender) override;
    // Clicks B_Sair, so Esc runs whatever handler B_Sair has.
    virtual void Sair1Click(velta::ui::Component* Sender);
    // Lets pending window messages run.
    virtual void FormCreate(velta::ui::Component* Sender);
    virtual void FormShow(velta::ui::Component* Sender);
    virtual void FormDestroy(velta::ui::Component* Sender);
    // Enter: the next control (a memo too); in a data grid the next column.
    virtual void FormKeyPress(velta::ui::Component* Sender, velta::ui::KeyChar& Key);
};
