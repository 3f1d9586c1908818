#pragma once

// TF_Faturamento_Mensagem: the confirmation window of the invoiced-notes
// screen (no border, centred): two lines of text, "&Sim" sets `confirma`
// and closes, the other button clears it and closes; Enter while "&Sim" is
// hidden clears it and closes.

#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

class TF_Faturamento_Mensagem : public velta::ui::Form {
    VELTA_UI_CLASS("TF_Faturamento_Mensagem")
public:
    explicit TF_Faturamento_Mensagem(velta::ui::Component* AOwner);

    velta::ui::Label Label1{this, "Label1"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::Button BitBtn3{this, "BitBtn3"};
    velta::ui::Button BitBtn2{this, "BitBtn2"};

    bool confirma = false;

    void BitBtn3Click(velta::ui::Component* Sender);
    void BitBtn2Click(velta::ui::Component* Sender);
    void FormKeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                     velta::ui::ShiftState Shift);
};

extern TF_Faturamento_Mensagem* F_Faturamento_Mensagem;
