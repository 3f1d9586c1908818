#pragma once

// TF_ExpedicaoLogin ("Login"): the password confirmation of the release of
// a load whose clients could not be consulted at SEFAZ. The typed account is
// proven as the supervisor confirmation proves it (a second connection the
// database checks); `Conectou` tells the caller.

#include <string>

#include "framework/U_Login_Confirmacao.h"

class TF_ExpedicaoLogin : public TF_Login_Confirmacao {
    VELTA_UI_CLASS("TF_ExpedicaoLogin")
public:
    explicit TF_ExpedicaoLogin(velta::ui::Component* AOwner, std::string name = "F_ExpedicaoLogin");
    ~TF_ExpedicaoLogin() override;

    bool Conectou = false;

    void FormShowLogin(velta::ui::Component* Sender);
    // Leaving the password with text clicks OK.
    void SenhaExit(velta::ui::Component* Sender);
    void B_OKClick(velta::ui::Component* Sender) override;
    void B_CancelaClick(velta::ui::Component* Sender) override;
};

extern TF_ExpedicaoLogin* F_ExpedicaoLogin;
