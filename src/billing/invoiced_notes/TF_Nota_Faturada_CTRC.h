#pragma once

// TF_Nota_Faturada_CTRC ("Opções"): the choice between editing the road
// freight bills of the console's load and generating the missing ones.

#include "framework/search/C_Filter5.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/KitEditors.h"

class TF_Nota_Faturada_CTRC : public TFilter5 {
    VELTA_UI_CLASS("TF_Nota_Faturada_CTRC")
public:
    explicit TF_Nota_Faturada_CTRC(velta::ui::Component* AOwner);
    ~TF_Nota_Faturada_CTRC() override;

    enum Opcao { EditarCTRC = 0, GerarCTRC = 1 };

    velta::ui::KitRadioGroup cxRadioGroup1{this, "cxRadioGroup1"};
    velta::db::Query Q_FreteCTRC{"Q_FreteCTRC"};

    // "&OK": the dialog closes, then the chosen freight-bill screen opens.
    void SpeedButton2Click(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender);
};

extern TF_Nota_Faturada_CTRC* F_Nota_Faturada_CTRC;

// The freight-bill generation screen for the invoiced notes' selection; the
// freight screens are not part of this version, so it says so.
void AbreGeracaoFreteCTRC();
