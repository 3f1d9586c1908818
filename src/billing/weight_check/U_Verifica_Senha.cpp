#include "billing/weight_check/U_Verifica_Senha.h"

#include "framework/global/Lookups.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TF_Verifica_Senha* F_Verifica_Senha = nullptr;

TF_Verifica_Senha::TF_Verifica_Senha(Component* AOwner, std::string name)
    : TF_Login_Confirmacao(AOwner, std::move(name)) {
    OnShow = Bind(this, &TF_Verifica_Senha::FormShowSenha);
    Usuario.OnKeyDown = Bind(this, &TF_Verifica_Senha::UsuarioKeyDownSenha);
}

TF_Verifica_Senha::~TF_Verifica_Senha() {
    if (F_Verifica_Senha == this)
        F_Verifica_Senha = nullptr;
}

void TF_Verifica_Senha::FormShowSenha(Component* Sender) {
    FormShow(Sender);
    Usuario.SetText(UsuarioBanco());
    Conectou = false;
}

void TF_Verifica_Senha::UsuarioKeyDownSenha(Component* Sender, Word& Key, ShiftState Shift) {
    if (Key == VK_RETURN && Senha.CanFocus()) {
        Senha.SetFocus();
        return;
    }
    UsuarioKeyDown(Sender, Key, Shift);
}

void TF_Verifica_Senha::B_OKClick(Component* Sender) {
    TF_Login_Confirmacao::B_OKClick(Sender);
    Conectou = conectou;
}

void TF_Verifica_Senha::B_CancelaClick(Component* Sender) {
    Conectou = false;
    TF_Login_Confirmacao::B_CancelaClick(Sender);
}

VELTA_REGISTER_FORM(TF_Verifica_Senha)
