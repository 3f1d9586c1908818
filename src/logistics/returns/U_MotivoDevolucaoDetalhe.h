#pragma once

// TF_MotivoDevolucaoDetalhe, "Motivo Devolução Detalhe": one return reason of
// the list TF_MotivoDevolucao, on the list's data source. A reason that is a
// weight loss keeps that mark. Inside a goods return (a transaction already
// open on the connection) saving and deleting keep to a savepoint of it, so
// that the return's owner commits or undoes them with the return.

#include <string>

#include "framework/forms/C_DetailGrid5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_MotivoDevolucaoDetalhe : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TF_MotivoDevolucaoDetalhe")
public:
    explicit TF_MotivoDevolucaoDetalhe(velta::ui::Component* AOwner,
                                       std::string name = "F_MotivoDevolucaoDetalhe");
    ~TF_MotivoDevolucaoDetalhe() override;

    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};  // CODIGO_MOTIVO_DEVOLUCAO_VENDA, shown
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};              // DESCRICAO
    velta::ui::DBCheckBox DBCheckBox1{this, "DBCheckBox1"};  // QUEBRA_PESO
    velta::ui::DBCheckBox DBCheckBox2{this, "DBCheckBox2"};  // CONFIRMAR_MOTIVO
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::DBLookupComboBox DBLookupComboBox1{this, "DBLookupComboBox1"};  // sector
    velta::ui::DBCheckBox DBCheckBox3{this, "DBCheckBox3"};                    // ATIVO

    velta::db::Query Q_Setor{"Q_Setor"};
    velta::db::DataSource DS_Setor{&Q_Setor, "DS_Setor"};

    void FormShow(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;
    void Grava() override;
    // The delete question, then the delete of the list's current reason.
    void ExcluiMotivo(velta::db::Query& MTable);
};

extern TF_MotivoDevolucaoDetalhe* F_MotivoDevolucaoDetalhe;
