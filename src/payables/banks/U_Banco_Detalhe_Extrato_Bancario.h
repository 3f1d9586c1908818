#pragma once

// TF_Banco_Detalhe_Extrato_Bancario, "Banco Extrato Bancário": the
// record-edit dialog of one statement reconciliation history of the bank
// (the bank detail's Q_HistConcBanco).

#include "framework/forms/C_DetailGrid2.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Banco_Detalhe_Extrato_Bancario : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Banco_Detalhe_Extrato_Bancario")
public:
    explicit TF_Banco_Detalhe_Extrato_Bancario(velta::ui::Component* AOwner);
    ~TF_Banco_Detalhe_Extrato_Bancario() override;

    velta::ui::Label Label1{this, "Label1"};  // "Descrição"
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};
    velta::ui::Label Label2{this, "Label2"};  // "Histórico Bancário Crédito"
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};
    velta::ui::SpeedButton b_banco{this, "b_banco"};
    velta::ui::DBText DBText1{this, "DBText1"};
    velta::ui::Label Label3{this, "Label3"};  // "Histórico Bancário Débito"
    velta::ui::DBEdit DBEdit3{this, "DBEdit3"};
    velta::ui::SpeedButton b_bancoDeb{this, "b_bancoDeb"};
    velta::ui::DBText DBText2{this, "DBText2"};
    velta::ui::DBCheckBox DBCheckBox1{this, "DBCheckBox1"};        // "Atualiza Extrato"
    velta::ui::DBRadioGroup DBRadioGroup1{this, "DBRadioGroup1"};  // "Forma Busca"

    void FormShow(velta::ui::Component* Sender) override;
    void B_NovoClick(velta::ui::Component* Sender) override;
    void DBEdit2Exit(velta::ui::Component* Sender);
    void DBEdit3Exit(velta::ui::Component* Sender);
    void b_bancoClick(velta::ui::Component* Sender);
    void b_bancoDebClick(velta::ui::Component* Sender);

private:
    // The exit check of a history code of the kind ("C" or "D").
    void ConfereHistorico(velta::ui::DBEdit& edit, const char* descricao, const char* tipo);
    void PesquisaHistorico(velta::ui::DBEdit& edit, const char* campo, const char* tipo);
};

extern TF_Banco_Detalhe_Extrato_Bancario* F_Banco_Detalhe_Extrato_Bancario;
