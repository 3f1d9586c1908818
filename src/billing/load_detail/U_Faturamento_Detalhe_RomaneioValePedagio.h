/*
 * Declares a dialog that edits one voucher row through six controls sharing a single data source.
 * Two of them are combos, each with its own query and source for the choices. The row's dataset
 * arrives at show time, not at construction, so MainTable must be set before the dialog is shown.
 */
#pragma once

// TF_Faturamento_Detalhe_RomaneioValePedagio ("Detalhes CT-e Vale
// Pedagio"): one toll voucher of a load (the detail form's
// Q_CteValePedagio): supplier, voucher number, payer, value, kind and vehicle
// combination. The dataset's own check refuses a voucher with an empty field.

#include <string>

#include "framework/forms/C_DetailGrid5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Faturamento_Detalhe_RomaneioValePedagio : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TF_Faturamento_Detalhe_RomaneioValePedagio")
public:
    explicit TF_Faturamento_Detalhe_RomaneioValePedagio(
        velta::ui::Component* AOwner,
        std::string name = "F_Faturamento_Detalhe_RomaneioValePedagio");
    ~TF_Faturamento_Detalhe_RomaneioValePedagio() override;

    // Null until FormShow points it at MainTable; the constructor already binds all six controls
    // to it.
    velta::db::DataSource DS_CteValePedagio{nullptr, "DS_CteValePedagio"};
    velta::ui::Label lblFornecedor{this, "lblFornecedor"};
    velta::ui::DBEdit DBEFornecedor{this, "DBEFornecedor"};
    velta::ui::Label lblComprovante{this, "lblComprovante"};
    velta::ui::DBEdit DBEComprovante{this, "DBEComprovante"};
    velta::ui::Label lblResponsavel{this, "lblResponsavel"};
    velta::ui::DBEdit DBEResponsavel{this, "DBEResponsavel"};
    velta::ui::Label lblValor{this, "lblValor"};
    velta::ui::DBEdit DBEValor{this, "DBEValor"};
    velta::ui::Label lblTipo{this, "lblTipo"};
    velta::ui::DBLookupComboBox DBLK_Tipo{this, "DBLK_Tipo"};
    velta::ui::Label lblCombinacao{this, "lblCombinacao"};
    velta::ui::DBLookupComboBox DBLK_CombinacaoVeicular{this, "DBLK_CombinacaoVeicular"};
    // Gets its SQL in the constructor but is opened in FormShow. It precedes DS_ViewTipo, which
    // takes its address; the next pair keeps the same order.
    velta::db::Query Q_ViewTipo{"Q_ViewTipo"};
    velta::db::DataSource DS_ViewTipo{&Q_ViewTipo, "DS_ViewTipo"};
    velta::db::Query Q_ViewCombinacaoVeicular{"Q_ViewCombinacaoVeicular"};
    velta::db::DataSource DS_ViewCombinacaoVeicular{&Q_ViewCombinacaoVeicular,
                                                    "DS_ViewCombinacaoVeicular"};

    // Binds the row, runs the base version, then reopens both lookups.
    void FormShow(velta::ui::Component* Sender) override;
};

extern TF_Faturamento_Detalhe_RomaneioValePedagio* F_Faturamento_Detalhe_RomaneioValePedagio;
