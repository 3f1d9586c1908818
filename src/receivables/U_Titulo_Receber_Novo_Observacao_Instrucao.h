#pragma once

// TF_Titulo_Receber_Novo_Observacao_Instrucao: the read-only observation of
// the title screen's current collection instruction.

#include "platform/ui/DBCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

class TF_Titulo_Receber_Novo_Observacao_Instrucao : public velta::ui::Form {
    VELTA_UI_CLASS("TF_Titulo_Receber_Novo_Observacao_Instrucao")
public:
    explicit TF_Titulo_Receber_Novo_Observacao_Instrucao(velta::ui::Component* AOwner);
    ~TF_Titulo_Receber_Novo_Observacao_Instrucao() override;

    velta::ui::DBMemo DBMemo1{this, "DBMemo1"};
    velta::ui::Button B_Sair{this, "B_Sair"};
};

extern TF_Titulo_Receber_Novo_Observacao_Instrucao* F_Titulo_Receber_Novo_Observacao_Instrucao;
