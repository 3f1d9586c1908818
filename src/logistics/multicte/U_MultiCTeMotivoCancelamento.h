#pragma once

// TF_MultiCTeMotivoCancelamento ("Motivo Cancelamento Carga MultiCTe"): the
// reason the user types before a load is cancelled at the MultiCTe service.
// "&Confirmar" accepts a reason of at least 20 characters and closes the
// dialog with mrOk; "&Sair" closes it unconfirmed.

#include <string>

#include "framework/forms/C_Form5.h"
#include "platform/ui/StdCtrls.h"

class TF_MultiCTeMotivoCancelamento : public TF_Single_Form5 {
    VELTA_UI_CLASS("TF_MultiCTeMotivoCancelamento")
public:
    explicit TF_MultiCTeMotivoCancelamento(velta::ui::Component* AOwner,
                                           std::string name = "F_MultiCTeMotivoCancelamento");

    velta::ui::SpeedButton B_Confirmar{this, "B_Confirmar"};
    velta::ui::Label lblMotivo{this, "lblMotivo"};
    velta::ui::Memo edtMotivo{this, "edtMotivo"};

    // The memo's lines joined with line breaks.
    std::string Motivo() const;

    void FormShow(velta::ui::Component* Sender) override;
    void B_ConfirmarClick(velta::ui::Component* Sender);
};
