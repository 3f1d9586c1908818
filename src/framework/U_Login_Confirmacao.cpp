#include "framework/U_Login_Confirmacao.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;
using velta::framework::DataBase;

TF_Login_Confirmacao* F_Login_Confirmacao = nullptr;

TF_Login_Confirmacao::TF_Login_Confirmacao(Component* AOwner, std::string name)
    : TFilter(AOwner, std::move(name)) {
    SetCaption("Login");
    Label1.SetParent(this);
    Label1.SetCaption("Digite o nome do usuário e a senha");
    Label2.SetParent(this);
    Label2.SetCaption("Usuário");
    Label2.SetFocusControl(&Usuario);
    Label3.SetParent(this);
    Label3.SetCaption("Senha");
    Label3.SetFocusControl(&Senha);
    Usuario.SetParent(this);
    Usuario.SetTabStop(true);
    Usuario.SetCharCase(EditCharCase::ecUpperCase);
    Senha.SetParent(this);
    Senha.SetTabStop(true);
    Senha.SetCharCase(EditCharCase::ecLowerCase);
    Senha.SetPasswordChar('*');
    Usuario.SetTabOrder(0);
    Senha.SetTabOrder(1);

    Ok1.SetCaption("Ok");
    Ok1.SetShortCut(ShortCut(VK_RETURN, 0));
    Cancel1.SetCaption("Cancel");
    Cancel1.SetShortCut(ShortCut(VK_ESCAPE, 0));
    PopupMenu1.Add(&Ok1);
    PopupMenu1.Add(&Cancel1);
    SetPopupMenu(&PopupMenu1);

    Query1.SQL().Add("SELECT /*PRG #4760*/ * FROM DUAL");

    Ok1.OnClick = Bind(this, &TF_Login_Confirmacao::B_OKClick);
    Cancel1.OnClick = Bind(this, &TF_Login_Confirmacao::BitBtn2Click);
    OnActivate = Bind(this, &TF_Login_Confirmacao::FormActivate);
    OnShow = Bind(this, &TF_Login_Confirmacao::FormShow);
    OnClose = [this](Component* Sender, CloseAction& Action) { FormClose(Sender, Action); };
    Usuario.OnExit = Bind(this, &TF_Login_Confirmacao::UsuarioExit);
    Usuario.OnKeyDown = Bind(this, &TF_Login_Confirmacao::UsuarioKeyDown);
    Senha.OnKeyDown = Bind(this, &TF_Login_Confirmacao::SenhaKeyDown);
}

TF_Login_Confirmacao::~TF_Login_Confirmacao() {
    if (F_Login_Confirmacao == this)
        F_Login_Confirmacao = nullptr;
}

void TF_Login_Confirmacao::FormActivate(Component* Sender) {
    (void)Sender;
    Usuario.SetText(UsuarioBanco());
}

void TF_Login_Confirmacao::FormShow(Component* Sender) {
    (void)Sender;
    Query1.Open();
}

void TF_Login_Confirmacao::FormClose(Component* Sender, CloseAction& Action) {
    (void)Sender;
    (void)Action;
    Database_Login.Close();
    Database_Login.Params().SetValue("PASSWORD", "");
}

void TF_Login_Confirmacao::FormKeyPress(Component* Sender, KeyChar& Key) {
    (void)Sender;
    (void)Key;
}

void TF_Login_Confirmacao::UsuarioExit(Component* Sender) {
    (void)Sender;
    Usuario.SetText(velta::rtl::AnsiUpperCase(Usuario.Text()));
}

void TF_Login_Confirmacao::UsuarioKeyDown(Component* Sender, Word& Key, ShiftState Shift) {
    (void)Sender;
    (void)Shift;
    if (Key == VK_ESCAPE)
        B_Cancela.Click();
}

void TF_Login_Confirmacao::SenhaKeyDown(Component* Sender, Word& Key, ShiftState Shift) {
    (void)Sender;
    (void)Shift;
    if (Key == VK_RETURN)
        B_OK.Click();
    else if (Key == VK_ESCAPE)
        B_Cancela.Click();
}

bool TF_Login_Confirmacao::ConexaoConfirmada() {
    // The engine checks the user and password against the accounts of the
    // database it opens. A database that keeps no accounts (another file, a
    // new empty one) would take any password, so the connection counts only
    // when it reached the accounts and is logged in as the typed user.
    if (!Database_Login.Connected() ||
        Database_Login.SessionUser() != velta::rtl::UpperCase(Usuario.Text()))
        return false;
    velta::db::Params params;
    params.CreateParam("USUARIO").SetAsString(Database_Login.SessionUser());
    velta::db::Statement conta =
        Database_Login.Prepare("SELECT 1 FROM VELTA.USUARIO_BANCO WHERE USERNAME = :USUARIO");
    conta.Bind(params);
    return conta.Step();
}

void TF_Login_Confirmacao::B_OKClick(Component* Sender) {
    (void)Sender;
    bool confirmado = false;
    try {
        Query1.Open();
        Database_Login.Close();
        velta::db::Database& principal = DataBase();
        Database_Login.Params() = principal.Params();
        Database_Login.Params().SetValue("SERVER NAME", principal.Params().Values("SERVER NAME"));
        Database_Login.Params().SetValue("USER NAME", Usuario.Text());
        Database_Login.Params().SetValue("PASSWORD", Senha.Text());
        // The typed password serves this one log-in and is kept nowhere.
        struct Esquece {
            velta::db::Database& banco;
            ~Esquece() { banco.Params().SetValue("PASSWORD", ""); }
        } esquece{Database_Login};
        Database_Login.Open();
        confirmado = ConexaoConfirmada();
    } catch (const std::exception&) {
        // every failure of the second connection means the same to the user
    }
    if (confirmado) {
        current_user = Usuario.Text();
        conectou = true;
        Close();
        return;
    }
    Database_Login.Close();
    conectou = false;
    MessageBox("Senha e usuário não combinam !", "Erro", MB_OK | MB_ICONERROR);
    if (Senha.CanFocus())
        Senha.SetFocus();
}

void TF_Login_Confirmacao::B_CancelaClick(Component* Sender) {
    TFilter::B_CancelaClick(Sender);
    conectou = false;
    Close();
}

void TF_Login_Confirmacao::BitBtn2Click(Component* Sender) {
    (void)Sender;
    conectou = false;
    Close();
}

bool permiteClienteDevRomaneio() {
    if (F_Login_Confirmacao == nullptr)
        return false;
    velta::db::Params params;
    params.CreateParam("USUARIO").SetAsString(F_Login_Confirmacao->Usuario.Text());
    const auto row = velta::framework::FirstRow(
        velta::framework::SqlLines({"SELECT PERMITE_CLIENTE_DEV_ROMANEIO",
                                    "  FROM VELTA_RH.FUNCIONARIO", " WHERE USERNAME = :USUARIO"}),
        params);
    return row && !row->values.front().IsNull() && row->values.front().AsFloat() == 1;
}

VELTA_REGISTER_FORM(TF_Login_Confirmacao)
