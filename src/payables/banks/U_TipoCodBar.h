/*
 * Two dialogs work as master and detail over the layout of a bank's barcode type. The type dialog
 * owns the layout query, its update statements and its data source, and creates the field dialog,
 * which has no dataset of its own and edits the current row of that query. The type dialog must
 * therefore exist first and be the owner of the other. The two global pointers at the end connect
 * them at run time.
 */
#pragma once

// TF_TipoCodBar, "Tipo de CodBar": the record-edit dialog of one barcode
// type of a bank (the bank detail's Q_TipoCodBar) with its field layout.
// TF_Config_Boleto, "Detalhes Pagamento Eletrônico": one field of that
// layout (the type dialog's Q_Config_Boleto).

#include "framework/forms/C_DetailGrid2.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_TipoCodBar : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_TipoCodBar")
public:
    explicit TF_TipoCodBar(velta::ui::Component* AOwner);
    ~TF_TipoCodBar() override;

    velta::ui::Label Label1{this, "Label1"};  // "Código"
    velta::ui::DBText DBText1{this, "DBText1"};
    velta::ui::Label Label2{this, "Label2"};  // "Descrição"
    velta::ui::DBEdit dbDescricaoTipo{this, "dbDescricaoTipo"};
    velta::ui::DBCheckBox Chk_Padrao{this, "Chk_Padrao"};
    velta::ui::Panel Panel1{this, "Panel1"};
    velta::ui::SpeedButton bt_Adiciona{this, "bt_Adiciona"};
    velta::ui::SpeedButton bt_Modifica{this, "bt_Modifica"};
    velta::ui::SpeedButton bt_Excluir{this, "bt_Excluir"};
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};

    // Holds the layout rows of one type; FormShow reloads it each time the dialog is shown.
    velta::db::Query Q_Config_Boleto{"Q_Config_Boleto"};
    velta::db::UpdateSQL Upd_Config_Boleto{"Upd_Config_Boleto"};
    velta::db::DataSource DS_Config_Boleto{nullptr, "DS_Config_Boleto"};

    void FormShow(velta::ui::Component* Sender) override;
    // Click handler shared by the three buttons on Panel1.
    void ChamaCadastroConfigBoleto(velta::ui::Component* Sender);
    void Q_Config_BoletoAfterInsert(velta::db::Dataset& DataSet);
    // Refuses the post when NOME_CAMPO fails the check.
    void Q_Config_BoletoBeforePost(velta::db::Dataset& DataSet);
};

class TF_Config_Boleto : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Config_Boleto")
public:
    explicit TF_Config_Boleto(velta::ui::Component* AOwner);
    ~TF_Config_Boleto() override;

    velta::ui::Label Label1{this, "Label1"};  // "Ordem"
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};
    velta::ui::Label Label2{this, "Label2"};  // "Campo"
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};
    velta::ui::SpeedButton B_Campo{this, "B_Campo"};
    velta::ui::Label Label3{this, "Label3"};  // "Descrição"
    velta::ui::DBEdit DBEdit3{this, "DBEdit3"};
    velta::ui::Label Label4{this, "Label4"};  // "Posição"
    velta::ui::DBEdit DBEdit4{this, "DBEdit4"};
    velta::ui::Label Label5{this, "Label5"};  // "Tamanho"
    velta::ui::DBEdit DBEdit5{this, "DBEdit5"};
    velta::ui::DBRadioGroup DBRadioGroup1{this, "DBRadioGroup1"};  // " Tipo "

    void FormShow(velta::ui::Component* Sender) override;
    // Checks the name on leaving the edit and may copy it to the description.
    void DBEdit2Exit(velta::ui::Component* Sender);
    void B_CampoClick(velta::ui::Component* Sender);
};

// Null until the dialog has been constructed and again after it is destroyed.
extern TF_TipoCodBar* F_TipoCodBar;
extern TF_Config_Boleto* F_Config_Boleto;
