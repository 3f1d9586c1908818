// The weighing-divergence release on a database file: the console's weighing
// queries, the password check, the permission, the justification that
// stamps every load of the weighing, and the e-mail to the superiors through
// an SMTP sink on 127.0.0.1.

#include <gtest/gtest.h>

#include <string>

#include "billing/console/U_Faturamento.h"
#include "billing/weight_check/U_PesagemJustificativaDivergenciaCarregamento.h"
#include "billing/weight_check/U_VerificaPeso.h"
#include "billing/weight_check/U_Verifica_Senha.h"
#include "database/Accounts.h"
#include "platform/db/Statement.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"
#include "support/net/FakeSmtpServer.h"
#include "support/ui/ScriptedUi.h"

namespace {

using namespace velta::ui;
using velta::test::Click;
using velta::test::Fill;

// Drives the release of a divergent weighing from the console to the mail sink. SetUp fills a
// database with one weighing, three loads, their orders and the employees, then opens the
// console's queries before creating the release form. The tests script the nested dialogs in
// advance, since each handler runs only once its dialog is shown. They then compare the stored
// stamps and the mail received with the seeded rows.
class VerificaPesoTest : public velta::test::UiTest {
protected:
    void SetUp() override {
        velta::database::CreateAccount(banco.Db(), "SUPERVISOR", "segredo");
        velta::database::CreateAccount(banco.Db(), "AUXILIAR", "outra");
        // The mail settings point at the sink: members are constructed before SetUp runs, so its
        // port is already known and can be written into the company's row.
        Exec(
            "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, SMTP, "
            "PORTA, MAIL_FATURAMENTO_SAIDA, SENHA_FATURAMENTO, POSSUI_CONEXAO_SEGURA_SSL, "
            "UTILIZA_AUTENTICACAO_SERVIDOR) VALUES (1, 'Frigorífico', 'FRIG', '127.0.0.1', " +
            std::to_string(smtp.Port()) + ", 'faturamento@frigo.com.br', 'conta', 0, 1)");
        // The limits 50 and 40 reappear in the justification dialog; 2 per hook and 20 per pallet
        // enter the calculated weight of the loads.
        Exec(
            "INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA, PESO_MAXIMO_BALANCAO, "
            "PESO_MINIMO_BALANCAO, PESO_MEDIO_GANCHO, PESO_MEDIO_PALLET) "
            "VALUES (1, 50, 40, 2, 20)");
        Exec(
            "INSERT INTO VELTA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, DATA_CRIACAO, PLACA, "
            "PESO_BRUTO, TARA) VALUES (9001, 1, SYSDATE, 'ABC1D23', 25000, 10000)");
        // Two loads on one weighing, the first with a child load.
        for (const char* r : {"100", "101", "102"})
            Exec(std::string("INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, "
                             "DATA, SITUACAO, ID_PESAGEM, QUANTIDADE_GANCHO, QUANTIDADE_PALLET) "
                             "VALUES (") +
                 r + ", 1, TRUNC(SYSDATE) + 0.5, 'F', 9001, 10, 1)");
        // Load 101 loses its own weighing and hangs on load 100 instead, so the queries can reach
        // it only through its master.
        Exec(
            "UPDATE VELTA_VEN.ROMANEIO SET ID_PESAGEM = NULL, SEQUENCIAL_ROMANEIO_MESTRE = 100 "
            "WHERE SEQUENCIAL_ROMANEIO = 101");
        int item = 1;
        for (const char* r : {"100", "101", "102"}) {
            Exec(std::string("INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, "
                             "SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (") +
                 r + ", 1, " + r + ", 'A')");
            // Each load gets one item of 4500 net and 5000 gross with a quantity of 200, so the
            // totals over three loads are easy to tell apart.
            Exec(
                "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                "PESO_LIQUIDO, PESO_BRUTO, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO) VALUES (" +
                std::to_string(item++) + ", " + r + ", 4500, 5000, 200, 4500)");
        }
        // USERNAME ties the employee to the account created above, and the flag grants the
        // release: 1 for SUPERVISOR, 0 for AUXILIAR.
        Exec(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
            "LIBERA_CARREGAMENTO_DIVERGENTE) VALUES (1, 'S', 'SUPERVISOR', 1)");
        Exec(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
            "LIBERA_CARREGAMENTO_DIVERGENTE) VALUES (2, 'A', 'AUXILIAR', 0)");
        // The superior has no account here; ID_ENTIDADE leads to the mail addresses.
        Exec(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE) "
            "VALUES (3, 'Gerente', 'GERENTE', 30)");
        Exec("INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (30, 'Gerente')");
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, "
            "EMAIL) VALUES (1, 30, 'PE', 'gerente@frigo.com.br')");
        // A second address of another type for the same person. The release mail must go to the
        // 'PE' address and leave this one out.
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, "
            "EMAIL) VALUES (2, 30, 'FI', 'financeiro@frigo.com.br')");

        // The forms are reached through globals, so F_Faturamento is set before the release form
        // is created.
        console = App().CreateForm<TF_Faturamento>();
        F_Faturamento = console;
        console->Show();
        console->Q_Pesagem.ParamByName("sequencial_romaneio").SetAsFloat(100);
        console->Q_Pesagem.Open();
        console->Q_PesoRomaneios.ParamByName("ID_PESAGEM").SetAsFloat(9001);
        console->Q_PesoRomaneios.Open();
        console->Q_PesoTipoFrota.ParamByName("ID_PESAGEM").SetAsFloat(9001);
        console->Q_PesoTipoFrota.Open();
        F_VerificaPeso = Create<TF_VerificaPeso>(&App());
    }
    // The release form goes before the console it was opened from. The global is cleared first, so
    // it never points at a freed console.
    void TearDown() override {
        Free(F_VerificaPeso);
        F_Faturamento = nullptr;
        Free(console);
        UiTest::TearDown();
    }
    void Exec(const std::string& sql) { banco.Db().ExecSQL(sql); }
    // Joins the first column of all rows with blanks and writes "-" for NULL, so one string
    // comparison covers a whole result. No rows give an empty string.
    std::string Texto(const std::string& sql) {
        velta::db::Statement s = banco.Db().Prepare(sql);
        s.Bind(velta::db::Params());
        std::string out;
        while (s.Step()) {
            if (!out.empty())
                out += ' ';
            out += s.Value(0).IsNull() ? "-" : s.Value(0).AsString();
        }
        s.Reset();
        return out;
    }
    // The release, as far as the password check with `usuario`.
    void Liberar(const std::string& usuario, const std::string& senha) {
        // This only registers what to do when the password dialog appears, so it must be called
        // before the click that opens it. The strings are captured by value because the handler
        // runs after this method has returned.
        ui->ExpectModal("F_Verifica_Senha", [=](Form& form) {
            auto& f = static_cast<TF_Verifica_Senha&>(form);
            Fill(f.Usuario, usuario);
            Fill(f.Senha, senha);
            Click(f.B_OK);
        });
    }

    velta::testing::TestDatabase banco{true};
    velta::testing::FakeSmtpServer smtp;
    TF_Faturamento* console = nullptr;
};

TEST_F(VerificaPesoTest, TheWeighingQueriesAddUpEveryLoadOfTheWeighing) {
    auto& q = console->Q_Pesagem;
    // Gross 25000 minus tare 10000.
    EXPECT_EQ(q.FieldByName("PESO_LIQUIDO_PESAGEM").AsFloat(), 15000);
    // The gross weight of load 100 alone; the other loads of the weighing are added up in
    // Q_PesoRomaneios.
    EXPECT_EQ(q.FieldByName("PESO_BRUTO_ROMANEIO").AsFloat(), 5000);
    EXPECT_EQ(q.FieldByName("PESAGEM_LOCAL_EMBARQUE").AsFloat(), 0);
    // The items count with their gross weight, 3 x 5000 = 15000; net weight would give 13500.
    auto& r = console->Q_PesoRomaneios;
    // Three loads: items 15000, hooks 30 x 2, pallets 3 x 20.
    EXPECT_EQ(r.FieldByName("PESO_TOTAL_EXPEDIDO").AsFloat(), 15120);
    EXPECT_EQ(r.FieldByName("QUANTIDADE_EXPEDIDO").AsFloat(), 600);
    // The child load 101 is listed between the two loads that carry the weighing themselves.
    EXPECT_EQ(r.FieldByName("ROMANEIO").AsString(), "100, 101, 102");
    EXPECT_TRUE(console->Q_PesoTipoFrota.IsEmpty());
    EXPECT_TRUE(console->cobrarFreteCliente(100) == false);
    // Orders were seeded with the number of their load, so order 100 belongs to load 100.
    Exec("UPDATE VELTA_VEN.PEDIDO SET COBRAR_FRETE_VENDA = 1 WHERE SEQUENCIAL_PEDIDO = 100");
    EXPECT_TRUE(console->cobrarFreteCliente(100));
    // A load that does not exist counts as one without freight to charge.
    EXPECT_FALSE(console->cobrarFreteCliente(999));
}

TEST_F(VerificaPesoTest, AReleaseStampsEveryLoadAndMailsTheSuperiors) {
    // Makes employee 3 the superior of employee 1, SUPERVISOR, which is what gives the release a
    // recipient.
    Exec(
        "INSERT INTO VELTA_RH.FUNCIONARIO_SUBORDINADO (CODIGO_FUNCIONARIO, CODIGO_SUBORDINADO) "
        "VALUES (3, 1)");
    ui->ExpectModal("F_VerificaPeso", [&](Form& form) {
        auto& f = static_cast<TF_VerificaPeso&>(form);
        // 15000 weighed minus 15120 calculated, shown with a decimal comma and three places.
        EXPECT_EQ(f.lblDiferenca.Caption(), "-120,000");
        EXPECT_TRUE(f.gbDiferenca.Visible());
        // Without the right: the warning, nothing stored.
        Liberar("AUXILIAR", "outra");
        ui->ExpectMessage("Usuário sem permissão para Liberar Divergência de Peso!");
        Click(f.btnLiberarDivergencia);
        // The refusal leaves the form open, so the same button can be tried again with the other
        // user.
        EXPECT_TRUE(f.Visible());

        Liberar("SUPERVISOR", "segredo");
        // Expected after the password dialog and before the click, in the order in which the two
        // appear.
        ui->ExpectModal("F_PesagemJustificativaDivergenciaCarregamento", [&](Form& j) {
            auto& d = static_cast<TF_PesagemJustificativaDivergenciaCarregamento&>(j);
            EXPECT_EQ(d.pnlMensagem.Caption(),
                      "\"Diferença de peso maior que o limite permitido\"");
            EXPECT_EQ(d.pnlVal[0]->Caption(), "15.000 Kg");
            EXPECT_EQ(d.pnlVal[3]->Caption(), "50 Kg");  // the company's limits
            EXPECT_EQ(d.pnlVal[4]->Caption(), "40 Kg");
            // Thirteen characters typed, but nine once the blanks around them are removed: the
            // minimum of ten applies to the trimmed text.
            Fill(d.memoJustificativa, "  123456789  ");
            ui->ExpectMessage("A justificativa deverá conter pelo menos 10 (Dez) caracteres!");
            Click(d.btnGravar);
            EXPECT_EQ(Texto("SELECT COUNT(*) FROM VELTA_VEN.ROMANEIO WHERE "
                            "USUARIO_LIBERACAO_PESO IS NOT NULL"),
                      "0");
            // The dialog stayed open after the refusal, so a longer text can be saved from the
            // same one.
            Fill(d.memoJustificativa, "Balança aferida");
            Click(d.btnGravar);
        });
        Click(f.btnLiberarDivergencia);
    });
    EXPECT_EQ(F_VerificaPeso->ShowModal(), mrOk);
    // The stamp goes to the loads that carry the weighing, 100 and 102. The child load 101 stays
    // empty, although it counts in the weight and is named in the subject.
    EXPECT_EQ(Texto("SELECT SEQUENCIAL_ROMANEIO || ':' || NVL(USUARIO_LIBERACAO_PESO, '-') || ':' "
                    "|| NVL(JUSTIFICATIVA_LIBERACAO_PESO, '-') FROM VELTA_VEN.ROMANEIO ORDER BY 1"),
              "100:SUPERVISOR:Balança aferida 101:-:- 102:SUPERVISOR:Balança aferida");
    // Waits up to five seconds for the mail to arrive; fatal, because front() needs at least one
    // entry.
    ASSERT_TRUE(smtp.WaitForMails(1, std::chrono::seconds(5)));
    const auto mail = smtp.Mails().front();
    EXPECT_EQ(mail.recipients, std::vector<std::string>{"gerente@frigo.com.br"});
    // The sender address is also the login name at the mail server.
    EXPECT_EQ(mail.authUser, "faturamento@frigo.com.br");
    // "Liberação Romaneio 100, 101, 102 com divergência de peso", as RFC 2047 words.
    EXPECT_NE(mail.data.find("Subject: =?UTF-8?B?TGliZXJhw6fDo28gUm9tYW5laW8gMTAwLCAxMDEsIDEwMiBj"
                             "b20gZGl2ZXJn?=\r\n =?UTF-8?B?w6puY2lhIGRlIHBlc28=?="),
              std::string::npos)
        << mail.data;
    // The release leaves the console's weighing query closed.
    EXPECT_FALSE(console->Q_Pesagem.Active());
}

// No superior is recorded for SUPERVISOR here; the release must still succeed and be stored.
TEST_F(VerificaPesoTest, WithoutSuperiorsTheReleaseStandsWithoutMail) {
    ui->ExpectModal("F_VerificaPeso", [&](Form& form) {
        auto& f = static_cast<TF_VerificaPeso&>(form);
        Liberar("SUPERVISOR", "segredo");
        ui->ExpectModal("F_PesagemJustificativaDivergenciaCarregamento", [&](Form& j) {
            auto& d = static_cast<TF_PesagemJustificativaDivergenciaCarregamento&>(j);
            // Exactly ten characters, the shortest justification accepted.
            Fill(d.memoJustificativa, "1234567890");
            Click(d.btnGravar);
        });
        Click(f.btnLiberarDivergencia);
    });
    EXPECT_EQ(F_VerificaPeso->ShowModal(), mrOk);
    // Loads 100 and 102; the child load is again not stamped.
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM VELTA_VEN.ROMANEIO WHERE USUARIO_LIBERACAO_PESO = "
                    "'SUPERVISOR'"),
              "2");
    EXPECT_TRUE(smtp.Mails().empty());
}

}  // namespace
