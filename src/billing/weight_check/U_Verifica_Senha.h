#pragma once

// TF_Verifica_Senha ("Login"): the user name and password of whoever
// releases a weighing divergence, proven as the supervisor confirmation
// proves them (a second connection the database checks). `Conectou` and
// `Usuario.Text()` tell the caller.

#include <string>

#include "framework/U_Login_Confirmacao.h"

class TF_Verifica_Senha : public TF_Login_Confirmacao {
    VELTA_UI_CLASS("TF_Verifica_Senha")
public:
    explicit TF_Verifica_Senha(velta::ui::Component* AOwner, std::string name = "F_Verifica_Senha");
    ~TF_Verifica_Senha() override;

    bool Conectou = false;

    void FormShowSenha(velta::ui::Component* Sender);
    void UsuarioKeyDownSenha(velta::ui::Component* Sender, velta::ui::Word& Key,
                             velta::ui::ShiftState Shift);
    void B_OKClick(velta::ui::Component* Sender) override;
    void B_CancelaClick(velta::ui::Component* Sender) override;
};

extern TF_Verifica_Senha* F_Verifica_Senha;
