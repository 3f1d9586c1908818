#pragma once

// TF_Nota_Faturada_CTRC ("Opções"): the choice between editing the road
// freight bills of the console's load and generating the missing ones.

#include "framework/search/C_Filter5.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/KitEditors.h"

// What the invoiced notes ask of the freight-bill list (TF_Fretes_CTRC,
// found among the registered forms): the bills of one load of a company,
// from a date to another, in all three situations.
class IListaFretesCTRC {
public:
    virtual ~IListaFretesCTRC() = default;
    virtual void PreparaFretesRomaneio(double empresa, velta::rtl::TDateTime inicio,
                                       velta::rtl::TDateTime fim, double romaneio) = 0;
};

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

// The freight-bill generation dialog (TF_GerarFrete) for the invoiced
// notes' selection; without the freight screens linked it says so.
void AbreGeracaoFreteCTRC();
