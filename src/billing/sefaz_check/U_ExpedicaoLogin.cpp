/*
 * Confirms a typed account and reports the outcome in Conectou. Each showing starts it at false,
 * OK copies the base form's conectou into it after the base has done its work, and Cancel clears
 * it.
 */
#include "billing/sefaz_check/U_ExpedicaoLogin.h"

#include "framework/global/Lookups.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TF_ExpedicaoLogin* F_ExpedicaoLogin = nullptr;

TF_ExpedicaoLogin::TF_ExpedicaoLogin(Component* AOwner, std::string name)
    : TF_Login_Confirmacao(AOwner, std::move(name)) {
    Label2.SetCaption("&Usuário");
    Label3.SetCaption("&Senha");
    OnShow = Bind(this, &TF_ExpedicaoLogin::FormShowLogin);
    Senha.OnExit = Bind(this, &TF_ExpedicaoLogin::SenhaExit);
}

TF_ExpedicaoLogin::~TF_ExpedicaoLogin() {
    // Another instance's pointer is left alone.
    if (F_ExpedicaoLogin == this)
        F_ExpedicaoLogin = nullptr;
}

void TF_ExpedicaoLogin::FormShowLogin(Component* Sender) {
    FormShow(Sender);
    Usuario.SetText(UsuarioBanco());
    Conectou = false;
    if (Senha.CanFocus())
        Senha.SetFocus();
}

void TF_ExpedicaoLogin::SenhaExit(Component* Sender) {
    (void)Sender;
    // Once connected, leaving the field does not click OK again.
    if (!Senha.Text().empty() && Visible() && !Conectou)
        B_OK.Click();
}

void TF_ExpedicaoLogin::B_OKClick(Component* Sender) {
    TF_Login_Confirmacao::B_OKClick(Sender);
    Conectou = conectou;
}

void TF_ExpedicaoLogin::B_CancelaClick(Component* Sender) {
    Conectou = false;
    TF_Login_Confirmacao::B_CancelaClick(Sender);
}

VELTA_REGISTER_FORM(TF_ExpedicaoLogin)
