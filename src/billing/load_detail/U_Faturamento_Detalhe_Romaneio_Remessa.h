#pragma once

// TF_Faturamento_Detalhe_Romaneio_Remessa ("Detalhes Pedidos Remessa
// Armazenagem"): the boxes of the load's orders, grouped by order and
// product, read only.

#include "framework/forms/C_Form.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/KitGrid.h"

class TF_Faturamento_Detalhe_Romaneio_Remessa : public TF_Single_Form {
    VELTA_UI_CLASS("TF_Faturamento_Detalhe_Romaneio_Remessa")
public:
    explicit TF_Faturamento_Detalhe_Romaneio_Remessa(velta::ui::Component* AOwner);

    velta::ui::KitGrid cxGrid1{this, "cxGrid1"};
    velta::ui::GridDBTableView cxGrid1DBTableView1{this, "cxGrid1DBTableView1"};
    velta::db::Query Q_Item_Pedido_Lote{"Q_Item_Pedido_Lote"};
    velta::db::DataSource DS_Item_Pedido_Lote{&Q_Item_Pedido_Lote, "DS_Item_Pedido_Lote"};

    // Opens the boxes of the load.
    void Abre(const velta::rtl::Variant& romaneio);
    void FormShow(velta::ui::Component* Sender) override;
};

extern TF_Faturamento_Detalhe_Romaneio_Remessa* F_Faturamento_Detalhe_Romaneio_Remessa;
