#pragma once

// TF_Titulo_Receber_Novo_Detalhe_Instrucao: the record-edit dialog of one
// collection instruction of a receivable title, the current row of the
// title screen's Q_Instrucao. A new row takes a code of the instructions
// visible for receivable titles (and its complement when the instruction
// takes one); an existing row changes only its observation. The title
// screen installs the commit hook before each use.

#include "framework/forms/C_DetailGrid2.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Titulo_Receber_Novo_Detalhe_Instrucao : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Titulo_Receber_Novo_Detalhe_Instrucao")
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Instrucao(velta::ui::Component* AOwner);
    ~TF_Titulo_Receber_Novo_Detalhe_Instrucao() override;

    velta::ui::Panel Panel1{this, "Panel1"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBEdit DBEdit_Data{this, "DBEdit_Data"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};  // instruction code
    velta::ui::SpeedButton B_PesquisaInstrucao{this, "B_PesquisaInstrucao"};
    velta::ui::DBEdit DBEdit_Descricao{this, "DBEdit_Descricao"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};  // complement
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::DBMemo DBMemo1{this, "DBMemo1"};  // observation

    // Looks the typed code up among the instructions for receivable titles.
    void DBEdit1Exit(velta::ui::Component* Sender);
    void B_PesquisaInstrucaoClick(velta::ui::Component* Sender);
    void FormShow(velta::ui::Component* Sender) override;
    // Inside a transaction the caller holds, the save runs under a savepoint
    // of it and never commits it.
    void Grava() override;

private:
    // The complement is typed only for an instruction that takes one.
    void ConfiguraComplemento(const std::string& tipo);
};

extern TF_Titulo_Receber_Novo_Detalhe_Instrucao* F_Titulo_Receber_Novo_Detalhe_Instrucao;
