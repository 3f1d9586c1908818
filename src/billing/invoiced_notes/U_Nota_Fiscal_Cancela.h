#pragma once

// TF_Nota_Fiscal_Cancela ("Cancelamento de Nota Fiscal de Saída"): cancels
// the current note of the invoiced-notes screen with a reason, optionally
// making a new note for reprinting, in one transaction.

#include "framework/search/C_Filter.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/StdCtrls.h"

class TF_Nota_Fiscal_Cancela : public TFilter {
    VELTA_UI_CLASS("TF_Nota_Fiscal_Cancela")
public:
    explicit TF_Nota_Fiscal_Cancela(velta::ui::Component* AOwner);
    ~TF_Nota_Fiscal_Cancela() override;

    velta::ui::Label Label1{this, "Label1"};
    velta::ui::Edit Edit1{this, "Edit1"};
    velta::ui::CheckBox CheckBox1{this, "CheckBox1"};
    velta::db::Query Q_Nota{"Q_Nota"};

    void FormShow(velta::ui::Component* Sender);
    void B_OKClick(velta::ui::Component* Sender) override;
};

extern TF_Nota_Fiscal_Cancela* F_Nota_Fiscal_Cancela;

// TF_AtualizaObservacaoNota ("Atualizar Observação das Notas "): the body
// observations of the selected notes, replaced or appended, in one
// transaction; only notes in situation "G" change.
class TF_AtualizaObservacaoNota : public TFilter {
    VELTA_UI_CLASS("TF_AtualizaObservacaoNota")
public:
    explicit TF_AtualizaObservacaoNota(velta::ui::Component* AOwner);
    ~TF_AtualizaObservacaoNota() override;

    velta::ui::GroupBox GroupBox1{this, "GroupBox1"};
    velta::ui::Memo Memo1{this, "Memo1"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::RadioButton AdrockRadioButton1{this, "AdrockRadioButton1"};
    velta::ui::RadioButton AdrockRadioButton2{this, "AdrockRadioButton2"};

    void FormShow(velta::ui::Component* Sender);
    void B_OKClick(velta::ui::Component* Sender) override;
};

extern TF_AtualizaObservacaoNota* F_AtualizaObservacaoNota;
