#pragma once

// TF_Nota_Faturada_Volumes ("Alterar Volumes Nota Fiscal Saída"): the number
// of volumes of the load's notes, typed in a grid over the invoiced-notes
// list and saved through the list's update object.

#include "framework/forms/C_DetailGrid2.h"
#include "platform/ui/DBGrid.h"

class TF_Nota_Faturada_Volumes : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Nota_Faturada_Volumes")
public:
    explicit TF_Nota_Faturada_Volumes(velta::ui::Component* AOwner);
    ~TF_Nota_Faturada_Volumes() override;

    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};

    void FormShow(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;
};

extern TF_Nota_Faturada_Volumes* F_Nota_Faturada_Volumes;
