#pragma once

// TF_HistoricoManifesto ("Histórico de Manifestação do Destinatário"): the
// manifest events of one access key, newest first, with SEFAZ's answer of
// the current event below; "&Sincronizar" reads the history again.

#include <string>

#include "framework/forms/C_DetailGrid5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KitGrid.h"

class TF_HistoricoManifesto : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TF_HistoricoManifesto")
public:
    explicit TF_HistoricoManifesto(velta::ui::Component* AOwner);
    ~TF_HistoricoManifesto() override;

    velta::ui::KitGrid cxGrid1{this, "cxGrid1"};
    velta::ui::GridDBTableView view_Historico{this, "view_Historico"};
    velta::ui::Panel pnlRetorno{this, "pnlRetorno"};
    velta::ui::DBMemo DBMemo1{this, "DBMemo1"};
    velta::db::Query Q_Historico{"Q_Historico"};
    velta::db::DataSource DS_Historico{&Q_Historico, "DS_Historico"};

    // Set by the opener.
    std::string sEspecie;
    double empresa = 0;
    std::string chave;

    // "&Sincronizar": the history of the key read again.
    void B_GravaClick(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
};

extern TF_HistoricoManifesto* F_HistoricoManifesto;
