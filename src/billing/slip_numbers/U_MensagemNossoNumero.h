#pragma once

// TF_MensagemNossoNumero: the warning that a bank's or an account's range of
// nosso-número is used up or about to be.

#include <string>

#include "framework/forms/C_Form5.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/StdCtrls.h"

class TF_MensagemNossoNumero : public TF_Single_Form5 {
    VELTA_UI_CLASS("TF_MensagemNossoNumero")
public:
    explicit TF_MensagemNossoNumero(velta::ui::Component* AOwner);

    velta::ui::Label lblMensagem{this, "lblMensagem"};
    velta::ui::Label lblObservacao{this, "lblObservacao"};
    velta::ui::Button btnOk{this, "btnOk"};

    // The account the message is about.
    velta::rtl::Variant SeqNumeroConta;

    void btnOkClick(velta::ui::Component* Sender);
};

extern TF_MensagemNossoNumero* F_MensagemNossoNumero;

// The fixed note under the message, three lines.
const std::string& ObservacaoMensagemNossoNumero();
