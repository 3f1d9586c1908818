#pragma once

// TF_eDocValidaNumeroNota ("Formulário de Confirmação"): before a selected
// document is printed on its printed-form layout the user types the number
// of the next form; OK accepts it only when it is the number the console
// expects (`v_numero_nota`).

#include "framework/search/C_Filter5.h"
#include "platform/ui/StdCtrls.h"

class TF_eDocValidaNumeroNota : public TFilter5 {
    VELTA_UI_CLASS("TF_eDocValidaNumeroNota")
public:
    explicit TF_eDocValidaNumeroNota(velta::ui::Component* AOwner);
    ~TF_eDocValidaNumeroNota() override;

    velta::ui::GroupBox GroupBox1{this, "GroupBox1"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::Edit Edit1{this, "Edit1"};

    // The number the typed one must equal; set by the caller.
    double v_numero_nota = 0;

    // "&OK": empty, a different number (the dialog stays) or the same
    // number (closes with OK). A text that is not a number raises the
    // conversion error for the application's error form.
    void SpeedButton2Click(velta::ui::Component* Sender) override;
};

extern TF_eDocValidaNumeroNota* F_eDocValidaNumeroNota;
