#pragma once

// TF_Numero_Nota ("Formulário Inicial"): asks the number of the first
// pre-printed form of a print run. Opening shows the number the invoiced-
// notes screen proposes (its v_numero_aux); "&OK" and "&Cancela" both keep
// the typed text in the screen's v_aux, and only "&OK" sets `ok`.

#include "framework/forms/NumEdit.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

class TF_Numero_Nota : public velta::ui::Form {
    VELTA_UI_CLASS("TF_Numero_Nota")
public:
    explicit TF_Numero_Nota(velta::ui::Component* AOwner);

    velta::ui::Label Label1{this, "Label1"};
    TNumEdit Edit1{this, "Edit1"};
    velta::ui::Button b_ok{this, "b_ok"};
    velta::ui::Button b_cancela{this, "b_cancela"};

    bool ok = false;

    void FormShow(velta::ui::Component* Sender);
    void b_okClick(velta::ui::Component* Sender);
    void b_cancelaClick(velta::ui::Component* Sender);
};

extern TF_Numero_Nota* F_Numero_Nota;
