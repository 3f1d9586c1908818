#pragma once

// TF_Faturamento_Detalhe ("Detalhe do Romaneio"): the orders of one load and
// of the loads grouped under it; in companies that bill order by order an
// expedited order goes back to expedition from here.

#include <string>

#include "framework/forms/C_Form.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/KitGrid.h"

class TF_Faturamento_Detalhe : public TF_Single_Form {
    VELTA_UI_CLASS("TF_Faturamento_Detalhe")
public:
    explicit TF_Faturamento_Detalhe(velta::ui::Component* AOwner);

    velta::ui::SpeedButton b_ContinuarExpedicao{this, "b_ContinuarExpedicao"};
    velta::ui::KitGrid cxGrid1{this, "cxGrid1"};
    velta::ui::GridDBTableView cxGrid1DBTableView1{this, "cxGrid1DBTableView1"};
    velta::db::Query Q_Pedido{"Q_Pedido"};
    velta::db::DataSource DS_Pedido{&Q_Pedido, "DS_Pedido"};
    velta::db::Query Q_ContinuarExpedicao{"Q_ContinuarExpedicao"};

    // The configuration's forma_faturamento, read when the form shows.
    std::string v_forma_faturamento;

    void FormShow(velta::ui::Component* Sender) override;
    void Q_PedidoAfterScroll(velta::db::Dataset& DataSet);
    void b_ContinuarExpedicaoClick(velta::ui::Component* Sender);
};

extern TF_Faturamento_Detalhe* F_Faturamento_Detalhe;
