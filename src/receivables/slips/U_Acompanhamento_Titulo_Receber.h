#pragma once

// TF_Acompanhamento_Titulo_Receber, "Acompanhamento de Cobrança": one
// collection follow-up note of a receivable title, a comment and, when the
// box is ticked, the date of the next follow-up. It owns no dataset: its
// controls are bound to the title detail's Ds_Comentario, and the detail
// adds, changes and deletes notes through the record operations of the base.

#include "framework/forms/C_DetailGrid5.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Acompanhamento_Titulo_Receber : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TF_Acompanhamento_Titulo_Receber")
public:
    explicit TF_Acompanhamento_Titulo_Receber(velta::ui::Component* AOwner);
    ~TF_Acompanhamento_Titulo_Receber() override;

    velta::ui::Label Label1{this, "Label1"};  // "Comentários"
    velta::ui::DBMemo DBRichEdit1{this, "DBRichEdit1"};
    velta::ui::CheckBox cbProxAcompanhamento{this, "cbProxAcompanhamento"};
    velta::ui::DBDateEdit DBEDATA_PROX_OCORRENCIA{this, "DBEDATA_PROX_OCORRENCIA"};

    void FormShow(velta::ui::Component* Sender) override;
    void cbProxAcompanhamentoClick(velta::ui::Component* Sender);

private:
    // The date edit usable or greyed (its date is kept either way).
    void HabilitaData(bool habilita);
};

extern TF_Acompanhamento_Titulo_Receber* F_Acompanhamento_Titulo_Receber;
