#pragma once

// TF_Login_Confirmacao: the supervisor confirmation. Before an action that
// needs another user's authority, a screen asks here for a user name and a
// password; they are proven by opening a second database connection with
// them. The screen then reads its own permission flag of the confirmed user
// (VELTA_RH.FUNCIONARIO).
//
// Callers create the dialog into F_Login_Confirmacao, show it modally, read
// `conectou` and `current_user`, and release it.

#include <string>

#include "framework/search/C_Filter.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

class TF_Login_Confirmacao : public TFilter {
    VELTA_UI_CLASS("TF_Login_Confirmacao")
public:
    explicit TF_Login_Confirmacao(velta::ui::Component* AOwner,
                                  std::string name = "F_Login_Confirmacao");
    ~TF_Login_Confirmacao() override;

    velta::ui::Label Label1{this, "Label1"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::Edit Usuario{this, "Usuario"};
    velta::ui::Edit Senha{this, "Senha"};
    velta::ui::PopupMenu PopupMenu1{this, "PopupMenu1"};
    velta::ui::MenuItem Ok1{this, "Ok1"};
    velta::ui::MenuItem Cancel1{this, "Cancel1"};
    velta::db::Query Query1{"Query1"};
    // The second connection: it lives only while the dialog decides.
    velta::db::Database Database_Login{"Database_Senha"};

    // True after a successful confirmation.
    bool conectou = false;
    // The confirmed user name.
    std::string current_user;

    void FormActivate(velta::ui::Component* Sender);
    void FormShow(velta::ui::Component* Sender);
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action);
    // Enter stays where it is on this dialog.
    void FormKeyPress(velta::ui::Component* Sender, velta::ui::KeyChar& Key) override;
    void UsuarioExit(velta::ui::Component* Sender);
    void UsuarioKeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                        velta::ui::ShiftState Shift);
    void SenhaKeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                      velta::ui::ShiftState Shift);
    // Opens the second connection with the typed user and password; closes
    // the dialog when it opens, otherwise says "Senha e usuário não
    // combinam !" and puts the focus back on the password.
    void B_OKClick(velta::ui::Component* Sender) override;
    void B_CancelaClick(velta::ui::Component* Sender) override;
    // The "Cancel" menu item.
    void BitBtn2Click(velta::ui::Component* Sender);

private:
    // The second connection is open for exactly the typed account.
    bool ConexaoConfirmada();
};

extern TF_Login_Confirmacao* F_Login_Confirmacao;

// Whether the user typed in the dialog held in F_Login_Confirmacao may accept
// returns of a defaulting client on a load; a user without an employee row
// may not.
bool permiteClienteDevRomaneio();
