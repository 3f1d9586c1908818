#pragma once

// TF_Faturamento_Consulta_Pedidos ("Pedidos"): the orders of the console's
// current load and of the loads grouped under it; "&Faturar" runs the
// console's billing run on that load.

#include "framework/forms/C_Form.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/KitGrid.h"

class TF_Faturamento_Consulta_Pedidos : public TF_Single_Form {
    VELTA_UI_CLASS("TF_Faturamento_Consulta_Pedidos")
public:
    explicit TF_Faturamento_Consulta_Pedidos(velta::ui::Component* AOwner);

    velta::ui::SpeedButton b_faturar{this, "b_faturar"};
    velta::ui::KitGrid cxGrid1{this, "cxGrid1"};
    velta::ui::GridDBTableView cxGrid1DBTableView1{this, "cxGrid1DBTableView1"};
    velta::db::Query Q_Pedidos{"Q_Pedidos"};
    velta::db::DataSource DS_Pedidos{&Q_Pedidos, "DS_Pedidos"};

    void b_faturarClick(velta::ui::Component* Sender);
};

extern TF_Faturamento_Consulta_Pedidos* F_Faturamento_Consulta_Pedidos;
