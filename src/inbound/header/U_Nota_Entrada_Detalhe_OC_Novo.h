#pragma once

// TF_Nota_Entrada_Detalhe_OC_Novo ("Notas de Entrada vinculadas ao Item da
// Ordem de Compra"): one purchase-order item of the header's current item
// (the header's DS_ItensOrdemCompra: values and quantities bought, received
// and still due) and the inbound invoices that received it.

#include <string>

#include "framework/forms/C_DetailGrid5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/StdCtrls.h"

class TF_Nota_Entrada_Detalhe_OC_Novo : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TF_Nota_Entrada_Detalhe_OC_Novo")
public:
    // `item`: the header's DS_ItensOrdemCompra.
    TF_Nota_Entrada_Detalhe_OC_Novo(velta::ui::Component* AOwner, velta::db::DataSource* item);
    ~TF_Nota_Entrada_Detalhe_OC_Novo() override;

    velta::ui::Panel pnlItem{this, "pnlItem"};
    velta::ui::Label lblMaterial{this, "lblMaterial"};
    velta::ui::Label lblDescricaoMaterial{this, "lblDescricaoMaterial"};
    velta::ui::GroupBox grbQuantidades{this, "grbQuantidades"};
    velta::ui::GroupBox grbNotas{this, "grbNotas"};
    velta::ui::KitGrid cxGridNotas{this, "cxGridNotas"};
    velta::ui::GridDBTableView cxGridNotasDBTableView1{this, "cxGridNotasDBTableView1"};
    velta::db::Query Q_Notas{"Q_Notas"};
    velta::db::DataSource DS_Notas{&Q_Notas, "DS_Notas"};

    // The invoices of the purchase-order item (year, number, material).
    void AbreNotas(double ano, double numero, double material);

private:
    void MontaItem(velta::db::DataSource* item);
};

extern TF_Nota_Entrada_Detalhe_OC_Novo* F_Nota_Entrada_Detalhe_OC_Novo;
