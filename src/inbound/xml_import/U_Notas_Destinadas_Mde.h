#pragma once

// TF_Notas_Destinadas_Mde ("Manifestação do Destinatário"): the keys the
// received-document tab will manifest, the event chosen, its justification;
// the event date and the zone are shown only (the event takes the
// database's time when it is sent).

#include "framework/search/C_Filter5.h"
#include "platform/ui/KitEditors.h"
#include "platform/ui/StdCtrls.h"

class TF_Notas_Destinadas_Mde : public TFilter5 {
    VELTA_UI_CLASS("TF_Notas_Destinadas_Mde")
public:
    explicit TF_Notas_Destinadas_Mde(velta::ui::Component* AOwner);
    ~TF_Notas_Destinadas_Mde() override;

    velta::ui::Label lbChaves{this, "lbChaves"};
    velta::ui::Memo Memo1{this, "Memo1"};
    velta::ui::Label lbDataEvento{this, "lbDataEvento"};
    velta::ui::KitDateEdit cxDataEvento{this, "cxDataEvento"};
    velta::ui::Label lbEvento{this, "lbEvento"};
    velta::ui::ComboBox ComboBox1{this, "ComboBox1"};
    velta::ui::Label lbJustificativa{this, "lbJustificativa"};
    velta::ui::Memo Memo2{this, "Memo2"};
    velta::ui::Label lbFuso{this, "lbFuso"};
    velta::ui::Edit edFuso{this, "edFuso"};

    // The event date: now.
    void FormCreate(velta::ui::Component* Sender);
};

extern TF_Notas_Destinadas_Mde* F_Notas_Destinadas_Mde;
