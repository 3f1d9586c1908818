#pragma once

// TF_DocumentosInconsistentes: the outbound documents of a company in one
// state, opened from a counter of the billing console's dashboard. "Exibir
// Notas" sends the console back to its load list with every state shown and
// the period of the listed loads.

#include <string>

#include "framework/forms/C_Consult_Form5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/KitGrid.h"

class TF_DocumentosInconsistentes : public TF_Consult_Form5 {
    VELTA_UI_CLASS("TF_DocumentosInconsistentes")
public:
    explicit TF_DocumentosInconsistentes(velta::ui::Component* AOwner);

    velta::db::Query Q_DocumentosInconsistentes{"Q_DocumentosInconsistentes"};
    velta::db::DataSource DS_DocumentosInconsistentes{&Q_DocumentosInconsistentes,
                                                      "DS_DocumentosInconsistentes"};
    velta::ui::KitGrid cxGrid1{this, "cxGrid1"};
    velta::ui::GridDBTableView cxGrid1DBTableView1{this, "cxGrid1DBTableView1"};

    // "Exibir Notas".
    void B_LocalizaClick(velta::ui::Component* Sender) override;

    // Every optional section of the query, in the order the dashboard
    // switches them off.
    static const std::vector<std::string>& Trechos();
};
