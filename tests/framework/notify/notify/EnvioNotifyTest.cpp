// A queued e-mail is sent by the library once what queued it is committed:
// at once outside a transaction, right after the commit inside one, never
// after a rollback; the server's acceptance marks it sent, its refusal is
// kept on the row and told.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/documents/wordproc/ModelFixtures.h"
#include "framework/notify/U_Notify.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "platform/db/Database.h"
#include "support/db/TestDatabase.h"
#include "support/net/FakeSmtpServer.h"
#include "support/ui/ScriptedUi.h"

using velta::rtl::Variant;
namespace docs = velta::testdocs;

namespace {

class EnvioNotifyTest : public velta::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        banco.Db().ExecSQL(
            "INSERT INTO VELTA_NFE.PARAMETROS (CODIGO_EMPRESA, SERVIDOR_SMTP, PORTA_SMTP) VALUES "
            "(1, '127.0.0.1', " +
            std::to_string(caixa.Port()) + ")");
    }
    // The window creates the shared search dialog when there is none; it
    // goes with the test.
    void TearDown() override {
        Free(F_PesquisaGlobal2);
        F_PesquisaGlobal2 = nullptr;
        UiTest::TearDown();
    }
    // Queues one e-mail of company 1 through the composer's writer.
    bool Notifica() {
        auto n = std::make_shared<TNotificacoes>();
        n->chave = Variant("5104");
        n->tabela = Variant("VELTA_FIN.TITULO_RECEBER");
        n->remetente = Variant("cobranca@frigorifico.example");
        n->destinatario = Variant("financeiro@cliente.example");
        n->assunto = Variant("Boleto");
        n->mensagem = Variant("Segue o boleto.");
        n->codigoEmpresa = Variant(1);
        n->idProcesso = Variant(1);
        TListaNotificacoes lista;
        lista.AddObject("5104", n);
        velta::ui::Owned<TF_Notify> janela = velta::ui::Make<TF_Notify>();
        return janela->notificar(lista);
    }
    std::vector<std::string> Fila() {
        return docs::RowsOf(banco.Db(),
                            "SELECT NVL(ENVIADO, 0) || '|' || NVL2(DATA_ENVIO, 'data', '-') || "
                            "'|' || NVL(ERRO_ENVIO, '-') FROM VELTA.NOTIFICACAO");
    }

    velta::testing::TestDatabase banco;
    velta::testing::FakeSmtpServer caixa;
};

TEST_F(EnvioNotifyTest, OutsideATransactionTheMailServerGetsItAtOnceAndTheRowSaysSent) {
    ASSERT_TRUE(Notifica());
    const auto mails = caixa.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].recipients, std::vector<std::string>{"financeiro@cliente.example"});
    EXPECT_EQ(Fila(), std::vector<std::string>{"1|data|-"});
}

TEST_F(EnvioNotifyTest, InsideATransactionItLeavesOnlyAfterTheCommitAndNeverAfterARollback) {
    velta::db::Database& db = banco.Db();
    db.StartTransaction();
    ASSERT_TRUE(Notifica());
    EXPECT_TRUE(caixa.Mails().empty());
    db.Rollback();
    EXPECT_TRUE(caixa.Mails().empty());
    EXPECT_TRUE(Fila().empty());

    db.StartTransaction();
    ASSERT_TRUE(Notifica());
    EXPECT_TRUE(caixa.Mails().empty());
    EXPECT_EQ(Fila(), std::vector<std::string>{"0|-|-"});
    db.Commit();
    EXPECT_EQ(caixa.Mails().size(), 1u);
    EXPECT_EQ(Fila(), std::vector<std::string>{"1|data|-"});
}

TEST_F(EnvioNotifyTest, ARefusalStaysQueuedWithItsReasonAndIsTold) {
    caixa.SetMode(velta::peers::SmtpSink::Mode::RefuseRecipient);
    ui->ExpectMessageContaining("E-mail não enviado. Erro: ");
    EXPECT_TRUE(Notifica());
    const auto fila = Fila();
    ASSERT_EQ(fila.size(), 1u);
    EXPECT_EQ(fila[0].rfind("0|-|", 0), 0u) << fila[0];
    EXPECT_GT(fila[0].size(), 5u) << fila[0];
}

// A company without a mail server of its own leaves its e-mails queued for
// the installation's sender, as before.
TEST_F(EnvioNotifyTest, ACompanyWithoutAMailServerKeepsItQueued) {
    banco.Db().ExecSQL("UPDATE VELTA_NFE.PARAMETROS SET SERVIDOR_SMTP = NULL");
    ASSERT_TRUE(Notifica());
    EXPECT_TRUE(caixa.Mails().empty());
    EXPECT_EQ(Fila(), std::vector<std::string>{"0|-|-"});
}

}  // namespace
