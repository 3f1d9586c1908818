#pragma once

// TF_MotivoSintegra ("Motivo para Liberação do Pedido"): the reason the user
// types to release an order whose client could not be confirmed at the tax
// authority's registry. "&Ok" confirms (an empty reason is refused),
// "&Cancelar" gives up; the caller reads `ok` and the memo.

#include <string>

#include "framework/forms/C_Form5.h"
#include "platform/ui/StdCtrls.h"

class TF_MotivoSintegra : public TF_Single_Form5 {
    VELTA_UI_CLASS("TF_MotivoSintegra")
public:
    explicit TF_MotivoSintegra(velta::ui::Component* AOwner, std::string name = "F_MotivoSintegra");
    ~TF_MotivoSintegra() override;

    velta::ui::SpeedButton SpeedButton1{this, "SpeedButton1"};
    velta::ui::Memo Memo1{this, "Memo1"};

    // The user confirmed the reason.
    bool ok = false;

    void FormShow(velta::ui::Component* Sender) override;
    void B_SairClick(velta::ui::Component* Sender) override;
    void SpeedButton1Click(velta::ui::Component* Sender);
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action);
};

extern TF_MotivoSintegra* F_MotivoSintegra;
