/*
 * Builds the fixed layout of the range warning: a bold message, a note on how to turn the early
 * warning off, and an Ok button. AcabouFaixaNossoNumero fills lblMensagem between creating the
 * form and showing it, so the constructor leaves that caption empty.
 */
#include "billing/slip_numbers/U_MensagemNossoNumero.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TF_MensagemNossoNumero* F_MensagemNossoNumero = nullptr;

const std::string& ObservacaoMensagemNossoNumero() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::string texto =
        "Observação: Caso não deseje visualizar esta mensagem até que se atualize \n"
        "a Faixa de números válidos, acesse o cadastro de Contas Correntes \n"
        "e desmarque a opção de \"Exibir aviso de término da faixa\".";
    return texto;
}

TF_MensagemNossoNumero::TF_MensagemNossoNumero(Component* AOwner)
    : TF_Single_Form5(AOwner, "F_MensagemNossoNumero") {
    SetCaption("Limite da Faixa de Nosso Número atingido ...");
    SetBounds(0, 0, 520, 280);
    lblMensagem.SetParent(this);
    lblMensagem.SetBounds(16, 48, 480, 120);
    lblMensagem.SetWordWrap(true);
    // The font is a copy: changing its style has no effect on the label until SetFont puts it
    // back.
    velta::ui::Font negrito = lblMensagem.Font();
    negrito.Style = fsBold;
    lblMensagem.SetFont(negrito);
    lblObservacao.SetParent(this);
    lblObservacao.SetBounds(16, 176, 480, 48);
    lblObservacao.SetWordWrap(true);
    lblObservacao.SetCaption(ObservacaoMensagemNossoNumero());
    btnOk.SetParent(this);
    btnOk.SetBounds(212, 232, 90, 25);
    btnOk.SetCaption("&Ok");
    btnOk.OnClick = Bind(this, &TF_MensagemNossoNumero::btnOkClick);
}

void TF_MensagemNossoNumero::btnOkClick(Component* Sender) {
    (void)Sender;
    SetModalResult(mrOk);
}

VELTA_REGISTER_FORM(TF_MensagemNossoNumero)
