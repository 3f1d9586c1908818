#pragma once

// TF_Single_Form5: generation 5's base of dialogs: the tool bar with
// "&Sair", Esc that clicks it, and Enter that moves to the next control
// (a memo and the kit's grid keep their Enter; a data grid moves to its next
// column).

#include <string>

#include "framework/forms/C_Global_Form5.h"

class TF_Single_Form5 : public TF_Global_Form5 {
    VELTA_UI_CLASS("TF_Single_Form5")
public:
    explicit TF_Single_Form5(velta::ui::Component* AOwner, std::string name = "F_Single_Form5");

    velta::ui::SpeedButton B_Sair{this, "B_Sair"};
    velta::ui::PopupMenu PopupMenu3{this, "PopupMenu3"};
    velta::ui::MenuItem Sair1{this, "Sair1"};

    // Closes the form.
    virtual void B_SairClick(velta::ui::Component* Sender);
    // Clicks B_Sair, so Esc runs whatever handler B_Sair has.
    virtual void Sair1Click(velta::ui::Component* Sender);
    // Lets pending window messages run.
    virtual void FormCreate(velta::ui::Component* Sender);
    virtual void FormShow(velta::ui::Component* Sender);
    virtual void FormDestroy(velta::ui::Component* Sender);
    virtual void FormKeyPress(velta::ui::Component* Sender, velta::ui::KeyChar& Key);
};
