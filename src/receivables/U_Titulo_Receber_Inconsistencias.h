#pragma once

// TF_Titulo_Receber_Inconsistencias, "Detalhes Inconsistência": the
// messages the slip batch and the slip dialog recorded for the current
// title of the receivable-title list, oldest first, read-only; only "Sair"
// is offered.

#include "framework/forms/C_DetailGrid7.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBGrid.h"

class TF_Titulo_Receber_Inconsistencias : public TCF_DetailGrid7 {
    VELTA_UI_CLASS("TF_Titulo_Receber_Inconsistencias")
public:
    explicit TF_Titulo_Receber_Inconsistencias(velta::ui::Component* AOwner);
    ~TF_Titulo_Receber_Inconsistencias() override;

    velta::db::Query Q_Inconsistencias{"Q_Inconsistencias"};
    velta::db::DataSource DS_Inconsistencias{nullptr, "DS_Inconsistencias"};
    velta::ui::DBGrid cxGridInconsistencia{this, "cxGridInconsistencia"};

    // Reopens the messages of the list's current title.
    void FormShow(velta::ui::Component* Sender);
};

extern TF_Titulo_Receber_Inconsistencias* F_Titulo_Receber_Inconsistencias;
