/*
 * Declares the list form that owns the bank query, its update statements and its grid, together
 * with the global pointer through which the detail form reaches them.
 */
#pragma once

// TF_Banco, "Banco": the list of the bank register. The bank row is edited
// in TF_Banco_Detalhe through the list's Q_Banco.

#include "framework/forms/C_EntryGrid2.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/DBGrid.h"

class TF_Banco : public TF_EntryGrid2 {
    VELTA_UI_CLASS("TF_Banco")
public:
    explicit TF_Banco(velta::ui::Component* AOwner);
    ~TF_Banco() override;

    velta::db::Query Q_Banco{"Q_Banco"};
    velta::db::UpdateSQL UpdateSQL1{"UpdateSQL1"};
    // Starts without a dataset; the constructor attaches Q_Banco. The detail form's edits bind to
    // this same source and so follow the list's current row.
    velta::db::DataSource DS_Banco{nullptr, "DS_Banco"};
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};

    void FormCreate(velta::ui::Component* Sender) override;
    void FormDestroy(velta::ui::Component* Sender) override;
    void B_NovoClick(velta::ui::Component* Sender);
    void B_AlteraClick(velta::ui::Component* Sender) override;
    void B_ExcluiClick(velta::ui::Component* Sender) override;
    void Q_BancoAfterInsert(velta::db::Dataset& DataSet);
    void Q_BancoBeforePost(velta::db::Dataset& DataSet);
};

extern TF_Banco* F_Banco;
