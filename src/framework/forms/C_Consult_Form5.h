#pragma once

// TF_Consult_Form5: the base of read-only consult screens (generation 5):
// "&Localizar", "&Detalhes", "&Imprime" and the hidden "&Gráfico" in the
// tool bar, and the title-click ordering of a data grid's query.

#include <string>

#include "framework/forms/C_Form5.h"
#include "platform/ui/Dialogs.h"

namespace velta::ui {
class DBGridColumn;
}

class TF_Consult_Form5 : public TF_Single_Form5 {
    VELTA_UI_CLASS("TF_Consult_Form5")
public:
    explicit TF_Consult_Form5(velta::ui::Component* AOwner, std::string name = "F_Consult_Form5");

    velta::ui::ToolButton ToolButton1{this, "ToolButton1"};
    velta::ui::SpeedButton B_Localiza{this, "B_Localiza"};
    velta::ui::SpeedButton b_detalhe{this, "b_detalhe"};
    velta::ui::SpeedButton b_imprime{this, "b_imprime"};
    velta::ui::SpeedButton b_grafico{this, "b_grafico"};
    velta::ui::PrintDialog PrintDialog1{this, "PrintDialog1"};

    // Clears the active control (a pending edit is posted); descendants run
    // their search after it.
    virtual void B_LocalizaClick(velta::ui::Component* Sender);
    // Orders the grid's query by the clicked column (always ascending).
    void CliqueTitulo(velta::ui::DBGridColumn& Column);
};
