#pragma once

// The cheque print positions of a bank: seven small dialogs, each editing
// the line and column of one printed item of the bank row being edited
// (the list's DS_Banco); the year dialog also the digits of the year, the
// due-date dialog also its text.

#include <string>

#include "framework/forms/C_Form.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Detalhe_Banco_Cheque : public TF_Single_Form {
    VELTA_UI_CLASS("TF_Detalhe_Banco_Cheque")
public:
    velta::ui::Label Label1{this, "Label1"};  // "Linha"
    velta::ui::DBEdit edtLinha{this, "edtLinha"};
    velta::ui::Label Label2{this, "Label2"};  // "Coluna"
    velta::ui::DBEdit edtColuna{this, "edtColuna"};

    void FormShow(velta::ui::Component* Sender) override;
    void B_SairClick(velta::ui::Component* Sender) override;

protected:
    TF_Detalhe_Banco_Cheque(velta::ui::Component* AOwner, std::string name,
                            const std::string& legenda, const char* linha, const char* coluna,
                            bool focaLinha = true);

private:
    bool focaLinha_;
};

#define VELTA_CHEQUE_DIALOG(Classe)                    \
    class Classe : public TF_Detalhe_Banco_Cheque {    \
        VELTA_UI_CLASS(#Classe)                        \
    public:                                            \
        explicit Classe(velta::ui::Component* AOwner); \
    };

VELTA_CHEQUE_DIALOG(TF_Detalhe_Banco_Cheque_Valores)
VELTA_CHEQUE_DIALOG(TF_Detalhe_Banco_Cheque_Extenso)
VELTA_CHEQUE_DIALOG(TF_Detalhe_Banco_Cheque_Extenso2)
VELTA_CHEQUE_DIALOG(TF_Detalhe_Banco_Cheque_Nominal)
VELTA_CHEQUE_DIALOG(TF_Detalhe_Banco_Cheque_Data)
#undef VELTA_CHEQUE_DIALOG

class TF_Detalhe_Banco_Cheque_Ano : public TF_Detalhe_Banco_Cheque {
    VELTA_UI_CLASS("TF_Detalhe_Banco_Cheque_Ano")
public:
    explicit TF_Detalhe_Banco_Cheque_Ano(velta::ui::Component* AOwner);
    velta::ui::Label Label3{this, "Label3"};  // "Qtd. Caracteres"
    velta::ui::DBRadioGroup cbCasas{this, "cbCasas"};
    void FormShow(velta::ui::Component* Sender) override;
};

class TF_Detalhe_Banco_Cheque_Vencimento : public TF_Detalhe_Banco_Cheque {
    VELTA_UI_CLASS("TF_Detalhe_Banco_Cheque_Vencimento")
public:
    explicit TF_Detalhe_Banco_Cheque_Vencimento(velta::ui::Component* AOwner);
    velta::ui::Label Label3{this, "Label3"};  // "Descrição"
    velta::ui::DBEdit edtDescricao{this, "edtDescricao"};
};
