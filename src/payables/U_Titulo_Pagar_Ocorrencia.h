#pragma once

// TF_Titulo_Pagar_Ocorrencia, "Observação": shows the observation of an
// occurrence of a payable title, read-only.

#include "framework/forms/C_Form5.h"
#include "platform/ui/StdCtrls.h"

class TF_Titulo_Pagar_Ocorrencia : public TF_Single_Form5 {
    VELTA_UI_CLASS("TF_Titulo_Pagar_Ocorrencia")
public:
    explicit TF_Titulo_Pagar_Ocorrencia(velta::ui::Component* AOwner);
    ~TF_Titulo_Pagar_Ocorrencia() override;

    velta::ui::Memo mObservacao{this, "mObservacao"};

    void FormCreate(velta::ui::Component* Sender) override;
};

extern TF_Titulo_Pagar_Ocorrencia* F_Titulo_Pagar_Ocorrencia;
