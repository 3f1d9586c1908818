#pragma once

// TF_Faturamento_Agrupar_Romaneios ("Agrupar Romaneios"): merges the loads
// listed under key 14 into the lowest-numbered of them: their orders follow
// the master's own orders in loading order and their invoices move with
// them, in one transaction.

#include "framework/forms/C_DetailGrid5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/ui/KitGrid.h"

class TF_Faturamento_Agrupar_Romaneios : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TF_Faturamento_Agrupar_Romaneios")
public:
    explicit TF_Faturamento_Agrupar_Romaneios(velta::ui::Component* AOwner);

    velta::ui::KitGrid cxGrid1{this, "cxGrid1"};
    velta::ui::GridDBTableView cxGrid1DBTableView1{this, "cxGrid1DBTableView1"};

    // The selected loads the grid shows (the console's list of loads to
    // group); set by the caller before showing.
    void SetLista(velta::db::DataSource* lista);

    void B_NovoClick(velta::ui::Component* Sender) override;
    void B_GravaClick(velta::ui::Component* Sender) override;

    // The merge itself (no question): the master is the lowest load under
    // key 14. Answers the master (0 when the key is empty).
    static double AgruparRomaneios();

private:
    velta::db::DataSource* lista_ = nullptr;
};

extern TF_Faturamento_Agrupar_Romaneios* F_Faturamento_Agrupar_Romaneios;
