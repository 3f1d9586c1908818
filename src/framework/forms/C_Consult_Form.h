#pragma once

// TF_Consult_Form: the older consult template (form only, no code of its
// own): "&Legenda" and "&Gráfico" hidden, "&Detalhes" and "&Imprime" in the
// tool bar of TF_Single_Form.

#include <string>

#include "framework/forms/C_Form.h"
#include "platform/ui/Dialogs.h"

class TF_Consult_Form : public TF_Single_Form {
    VELTA_UI_CLASS("TF_Consult_Form")
public:
    explicit TF_Consult_Form(velta::ui::Component* AOwner, std::string name = "F_Consult_Form");

    velta::ui::SpeedButton b_legenda{this, "b_legenda"};
    velta::ui::SpeedButton b_grafico{this, "b_grafico"};
    velta::ui::SpeedButton b_detalhe{this, "b_detalhe"};
    velta::ui::SpeedButton b_imprime{this, "b_imprime"};
    velta::ui::PrintDialog PrintDialog1{this, "PrintDialog1"};
};
