// The supervisor confirmation on a real database file: the typed account is
// proven by a second connection that the database checks against its
// accounts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "database/Accounts.h"
#include "framework/U_Login_Confirmacao.h"
#include "platform/ui/Dialogs.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta::ui;
using velta::test::Click;
using velta::test::Fill;
using velta::test::Focus;
using velta::test::PressKey;

namespace {

// One message for a wrong password, an unknown user, a locked account and a database without
// accounts: the dialog does not tell which it was.
constexpr const char* kErro = "Senha e usuário não combinam !";

class LoginConfirmacaoTest : public velta::test::UiTest {
protected:
    // Two separate records are needed: the account, against which the password is proven, and the
    // employee row, whose flag grants the permission. The dialog is created last, when both are in
    // place.
    void SetUp() override {
        velta::database::CreateAccount(banco.Db(), "SUPERVISOR", "segredo");
        banco.Db().ExecSQL(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
            "PERMITE_CLIENTE_DEV_ROMANEIO) VALUES (1, 'Supervisor', 'SUPERVISOR', 1)");
        F_Login_Confirmacao = Create<TF_Login_Confirmacao>(&App());
    }
    void TearDown() override {
        // Free also sets the global to null, so the next test cannot meet a form that is already
        // gone. It runs before the base class takes down its part of the UI.
        Free(F_Login_Confirmacao);
        EXPECT_EQ(F_Login_Confirmacao, nullptr);
        UiTest::TearDown();
    }
    // Types the user and password and presses OK.
    static void Tenta(TF_Login_Confirmacao& f, const std::string& usuario,
                      const std::string& senha) {
        Fill(f.Usuario, usuario);
        Fill(f.Senha, senha);
        Click(f.B_OK);
    }
    velta::testing::TestDatabase banco{true};
};

TEST_F(LoginConfirmacaoTest, TheRightAccountConfirmsWithThePasswordSentInLowerCase) {
    ui->ExpectModal("F_Login_Confirmacao", [](Form& form) {
        // The cast relies on the expected name above: the script runs only for the form of that
        // name, which SetUp created as this type.
        auto& f = static_cast<TF_Login_Confirmacao&>(form);
        EXPECT_EQ(f.Caption(), "Login");
        EXPECT_EQ(f.Usuario.Text(), "TESTE");  // the current user to begin with
        // Setting the text does not change its case; the user name is upper-cased only when the
        // focus leaves the field, hence the move to Senha.
        f.Usuario.SetText("supervisor");
        Focus(f.Senha);  // leaving the user field upper-cases it
        EXPECT_EQ(f.Usuario.Text(), "SUPERVISOR");
        // Typed in capitals, the password is turned to lower case at once. The account was created
        // with "segredo", so the confirmation would fail without this.
        Fill(f.Senha, "SEGREDO");
        EXPECT_EQ(f.Senha.Text(), "segredo");
        EXPECT_EQ(f.Senha.PasswordChar(), U'*');
        PressKey(f, VK_RETURN);
    });
    F_Login_Confirmacao->ShowModal();
    EXPECT_TRUE(F_Login_Confirmacao->conectou);
    EXPECT_EQ(F_Login_Confirmacao->current_user, "SUPERVISOR");
    // The second connection serves only to prove the account. After success it is closed and its
    // password parameter is gone, while conectou and current_user keep the outcome.
    EXPECT_FALSE(F_Login_Confirmacao->Database_Login.Connected());
    EXPECT_EQ(F_Login_Confirmacao->Database_Login.Params().IndexOfName("PASSWORD"), -1);
    EXPECT_TRUE(permiteClienteDevRomaneio());
}

TEST_F(LoginConfirmacaoTest, WrongTriesKeepTheDialogOpenUntilEscCancels) {
    ui->ExpectModal("F_Login_Confirmacao", [](Form& form) {
        auto& f = static_cast<TF_Login_Confirmacao&>(form);
        // Three kinds of refusal: an existing account with a wrong password, a name without an
        // account, and the user the dialog starts with. After each one the dialog stays open with
        // the focus back on the password.
        for (const char* usuario : {"SUPERVISOR", "NINGUEM", "TESTE"}) {
            Tenta(f, usuario, "errada");
            // A refused password stays in no parameter of the connection.
            EXPECT_EQ(f.Database_Login.Params().IndexOfName("PASSWORD"), -1);
            EXPECT_TRUE(f.Visible());
            EXPECT_EQ(f.ActiveControl(), &f.Senha);
        }
        PressKey(f, VK_ESCAPE);
    });
    // One message for each of the three tries, queued before ShowModal because the dialog raises
    // them while it runs.
    for (int i = 0; i < 3; ++i)
        ui->ExpectMessage(kErro);
    EXPECT_EQ(F_Login_Confirmacao->ShowModal(), mrCancel);
    EXPECT_FALSE(F_Login_Confirmacao->conectou);
    // The refused names must not be left behind here, as a caller would take a name in this field
    // for a confirmed user.
    EXPECT_TRUE(F_Login_Confirmacao->current_user.empty());
}

TEST_F(LoginConfirmacaoTest, ALockedAccountDoesNotConfirm) {
    // The password used below is the right one, so the refusal can come only from the lock.
    banco.Db().ExecSQL(
        "UPDATE VELTA.USUARIO_BANCO SET BLOQUEADO = 1 WHERE USERNAME = 'SUPERVISOR'");
    ui->ExpectModal("F_Login_Confirmacao", [](Form& form) {
        auto& f = static_cast<TF_Login_Confirmacao&>(form);
        Tenta(f, "SUPERVISOR", "segredo");
        Click(f.B_Cancela);
    });
    ui->ExpectMessage(kErro);
    F_Login_Confirmacao->ShowModal();
    EXPECT_FALSE(F_Login_Confirmacao->conectou);
}

TEST_F(LoginConfirmacaoTest, ADatabaseWithoutAccountsConfirmsNobody) {
    // The main connection's parameters name a database that keeps no
    // accounts: the engine would let any password in there.
    // A file of the test's own (a server's test database has no folder).
    char pasta[] = "/tmp/velta-vazio-XXXXXX";
    // mkdtemp replaces the six X in place, so pasta has to be a writable array, and the folder
    // name may be read only after this call.
    ASSERT_NE(mkdtemp(pasta), nullptr);
    const std::string vazio = std::string(pasta) + "/vazio.db";
    // Removes the folder when the test ends, also when a failed assertion leaves it early. It
    // holds its own copy of the path, made after mkdtemp has filled it in.
    struct Remove {
        std::string folder;
        ~Remove() { std::filesystem::remove_all(folder); }
    } remove{pasta};
    {
        // The inner block ends this connection before the dialog opens the same file; Create
        // leaves behind a database without the accounts.
        velta::db::Database semContas("Database_Vazio");
        semContas.Params().SetValue("SERVER NAME", vazio);
        semContas.Create();
    }
    // Only the parameter changes. The dialog takes the database for its own connection from here,
    // so the check now meets the empty file.
    banco.Db().Params().SetValue("SERVER NAME", vazio);
    ui->ExpectModal("F_Login_Confirmacao", [](Form& form) {
        auto& f = static_cast<TF_Login_Confirmacao&>(form);
        Tenta(f, "QUALQUER", "coisa");
        Click(f.Cancel1);
    });
    ui->ExpectMessage(kErro);
    F_Login_Confirmacao->ShowModal();
    EXPECT_FALSE(F_Login_Confirmacao->conectou);
}

TEST_F(LoginConfirmacaoTest, AUserWithoutAnEmployeeRowMayNotAcceptReturns) {
    // SetUp writes an employee row for SUPERVISOR alone, so TESTE has none. A missing row must
    // count as a refusal and not as an error, and the dialog need not be shown for the question to
    // be asked.
    F_Login_Confirmacao->Usuario.SetText("TESTE");
    EXPECT_FALSE(permiteClienteDevRomaneio());
}

}  // namespace
