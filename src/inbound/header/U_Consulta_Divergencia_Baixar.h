#pragma once

// TF_Consulta_Divergencia_Baixar ("Informe uma Justificativa..."): the
// justification of a divergence write-off, at most 250 characters. OK with
// an empty text is refused and the dialog stays open; OK closes with
// mrOk, Cancel (and Esc) with mrCancel.

#include <string>

#include "framework/search/C_Filter.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

class TF_Consulta_Divergencia_Baixar : public TFilter {
    VELTA_UI_CLASS("TF_Consulta_Divergencia_Baixar")
public:
    explicit TF_Consulta_Divergencia_Baixar(velta::ui::Component* AOwner);
    ~TF_Consulta_Divergencia_Baixar() override;

    velta::ui::Memo Memo1{this, "Memo1"};
    velta::ui::MenuItem Cancela1{this, "Cancela1"};

    void B_OKClick(velta::ui::Component* Sender) override;
    void B_CancelaClick(velta::ui::Component* Sender) override;

    // The dialog shown modally and freed however it ends: true with the
    // typed justification on OK.
    static bool Justificativa(velta::ui::Component* owner, std::string& texto);
};

extern TF_Consulta_Divergencia_Baixar* F_Consulta_Divergencia_Baixar;
