// Closing an inbound invoice: the database's divergences against the
// delivered orders decide "F" (none), "D" (an item above its order, the
// detail dialog shown, leaving asks) or "V" (a price off its order); the
// warnings written off with a justification close it. Reopening refuses a
// closed ICMS ledger and puts a closed invoice back to "A" without its
// write-off stamp. "&Grava" closes an open invoice and audits a changed
// number.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "InboundFixture.h"
#include "inbound/header/U_Consulta_Divergencia_Baixar.h"
#include "inbound/header/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "support/net/FakeHttpServer.h"

using namespace velta;
using namespace velta::test;

namespace {

constexpr const char* kSairComDivergencia =
    "Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?";

class ClosingTest : public InboundTest {
protected:
    // `colunas` goes into the SELECT as it stands, so it can be an expression. Callers join
    // several columns with '/' and compare them all in one string, such as "F/101".
    std::string Nota(int nota, const char* colunas) {
        return Scalar(std::string("SELECT ") + colunas +
                      " FROM VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                      std::to_string(nota))
            .AsString();
    }
};

TEST_F(ClosingTest, TheDivergencesDecideTheSituation) {
    struct Caso {
        int nota;
        const char* situacao;
        const char* divergencia;  // nullptr: none, no dialog
    };
    // The same click gives three outcomes by invoice alone: 42003 agrees with its order, 42004 has
    // too large a quantity and blocks, 42005 has a different price and gives a warning.
    for (const Caso& c : {Caso{42003, "F", nullptr},
                          Caso{42004, "D",
                               "Quantidade da nota maior que a da ordem de compra: "
                               "SAL GROSSO PARA SALGA"},
                          Caso{42005, "V",
                               "Preço unitário diferente da ordem de compra: SAL "
                               "GROSSO PARA SALGA"}}) {
        SCOPED_TRACE(c.nota);
        AbreNota(c.nota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The dialog is expected just for the two invoices with a divergence. Its handler has
            // to close it, because the click that opened it does not return while the modal form
            // is up.
            if (c.divergencia != nullptr)
                ui->ExpectModal("TF_Consulta_Divergencia_Detalhe_Novo", [&](ui::Form& f) {
                    auto& detalhe = dynamic_cast<TF_Consulta_Divergencia_Detalhe_Novo&>(f);
                    EXPECT_EQ(detalhe.Q_Compra.FieldByName("OCORRENCIA").AsString(), c.divergencia);
                    f.Close();
                });
            Click(d.b_conferir_nota);
            EXPECT_EQ(d.MainTable->FieldByName("SITUACAO").AsString(), c.situacao);
            // The write-off button is open for both 'D' and 'V', and the main button still offers
            // to close, as neither of them counts as closed.
            EXPECT_EQ(d.b_baixar.Enabled(), std::string(c.situacao) != "F");
            EXPECT_EQ(d.b_conferir_nota.Caption(),
                      std::string(c.situacao) == "F" ? "&Reabrir Nota" : "&Fechar Nota");
            EXPECT_EQ(d.Q_Compra.RecordCount(), c.divergencia != nullptr ? 1 : 0);
            // AbreNota closes the form after this lambda returns, so the question must be queued
            // here, as the last step. A 'V' invoice is left without being asked.
            if (std::string(c.situacao) == "D")
                ui->ExpectMessage(kSairComDivergencia).Answer(ui::mrYes);
        });
        EXPECT_EQ(Nota(c.nota, "SITUACAO"), c.situacao);
    }
}

TEST_F(ClosingTest, AnInvoiceTheCompanyChecksAtSefazIsNotClosedUnconsulted) {
    // Switches the check on with no simulator behind it, unlike ClosingSefazTest. The answer has
    // to come from the check digit alone, and it ends up as the reason after the line break in the
    // message.
    Exec("UPDATE VELTA.CONFIG_VELTA SET VALIDA_SITUACAO_NE_FECHAMENTO = 1");
    Exec(
        "UPDATE VELTA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE ="
        " '35261261585865000151550010000420031000420030' WHERE SEQUENCIAL_NOTA_ENTRADA = 42003");
    // A key of a wrong check digit is never sent: not consulted.
    AbreNota(42003, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui->ExpectMessage(
            "Nota de Entrada 42003, Chave de Acesso 35261261585865000151550010000420031000420030 "
            "não pode ser fechada: a situação na SEFAZ não pôde ser consultada!\rChave de acesso "
            "inválida.");
        Click(d.b_conferir_nota);
        EXPECT_EQ(d.MainTable->FieldByName("SITUACAO").AsString(), "A");
    });
    EXPECT_EQ(Nota(42003, "SITUACAO"), "A");
}

TEST_F(ClosingTest, LeavingWithBlockingDivergencesIsAsked) {
    AbreNota(42004, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui->ExpectModal("TF_Consulta_Divergencia_Detalhe_Novo", [](ui::Form& f) { f.Close(); });
        Click(d.b_conferir_nota);
        ui->ExpectMessage(kSairComDivergencia).Answer(ui::mrNo);
        // Starts from a value other than the expected one, so that caNone proves the handler
        // vetoed the closing. The dataset staying in Edit shows that the user can go on working on
        // the invoice.
        ui::CloseAction acao = ui::CloseAction::caHide;
        d.FormClose(&d, acao);
        EXPECT_EQ(acao, ui::CloseAction::caNone);
        EXPECT_EQ(d.MainTable->State(), db::DatasetState::Edit);
        // This second answer is for the real closing of the form when the lambda ends; without a
        // yes there the form would be held open again.
        ui->ExpectMessage(kSairComDivergencia).Answer(ui::mrYes);
    });
}

TEST_F(ClosingTest, WarningsWrittenOffWithAJustificationClose) {
    AbreNota(42005, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The first close has to leave the invoice at 'V', since the write-off below starts from
        // that situation.
        ui->ExpectModal("TF_Consulta_Divergencia_Detalhe_Novo", [](ui::Form& f) { f.Close(); });
        Click(d.b_conferir_nota);
        ASSERT_EQ(d.MainTable->FieldByName("SITUACAO").AsString(), "V");
        // Cancelled: nothing changes.
        ui->ExpectModal("TF_Consulta_Divergencia_Baixar", [](ui::Form& f) {
            Click(dynamic_cast<TF_Consulta_Divergencia_Baixar&>(f).B_Cancela);
        });
        Click(d.b_baixar);
        EXPECT_EQ(d.MainTable->FieldByName("SITUACAO").AsString(), "V");
        ui->ExpectModal("TF_Consulta_Divergencia_Baixar", [&](ui::Form& f) {
            auto& baixa = dynamic_cast<TF_Consulta_Divergencia_Baixar&>(f);
            // Registered while the write-off dialog is already open, as the message comes from
            // inside it. An empty justification must keep the dialog up, which is why Visible is
            // checked before the memo is filled and OK is pressed again.
            ui->ExpectMessage("Justificativa inválida !");
            Click(baixa.B_OK);
            EXPECT_TRUE(baixa.Visible());
            Fill(baixa.Memo1, "Preço negociado com o comprador");
            Click(baixa.B_OK);
        });
        Click(d.b_baixar);
        EXPECT_EQ(d.MainTable->FieldByName("SITUACAO").AsString(), "F");
        EXPECT_EQ(d.b_conferir_nota.Caption(), "&Reabrir Nota");
    });
    // NVL2 replaces the date and the user by fixed words, so the check holds whenever and by
    // whomever it is run. A missing stamp would leave its place between the slashes empty.
    EXPECT_EQ(Nota(42005,
                   "SITUACAO || '/' || JUSTIFICATIVA_BAIXA_DIVERGEN || '/' ||"
                   " NVL2(DATA_BAIXA_DIVERGENCIA, 'data', '') || '/' ||"
                   " NVL2(USUARIO_BAIXA_DIVERGENCIA, 'usuario', '')"),
              "F/Preço negociado com o comprador/data/usuario");
}

TEST_F(ClosingTest, ReopeningRefusesAClosedLedgerAndClearsTheWriteOff) {
    AbreNota(42006, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_EQ(d.b_conferir_nota.Caption(), "&Reabrir Nota");
        // The ledger refusal must come without any change to the invoice: the dataset is checked
        // while the form is open and the stored row afterwards.
        ui->ExpectMessage(
            "Não é possível reabrir a nota porque a Apuração ICMS/IPI deste período já está "
            "fechada. Por favor, reabra a apuração para prosseguir com a reabertura da Nota!");
        Click(d.b_conferir_nota);
        EXPECT_EQ(d.MainTable->FieldByName("SITUACAO").AsString(), "F");
    });
    EXPECT_EQ(Nota(42006, "SITUACAO"), "F");
    // The ledger reopened: the invoice is open again, its write-off gone.
    Exec("UPDATE VELTA_FIS.APURACAO_ICMS SET DATA_FECHAMENTO = NULL");
    // The write-off columns are filled by hand first; without values in them, finding them empty
    // after the reopening would prove nothing.
    Exec(
        "UPDATE VELTA_MAT.NOTA_ENTRADA SET USUARIO_BAIXA_DIVERGENCIA = 'ANA',"
        " DATA_BAIXA_DIVERGENCIA = SYSDATE, JUSTIFICATIVA_BAIXA_DIVERGEN = 'ok',"
        " VALOR_RESSARCIMENTO = 15 WHERE SEQUENCIAL_NOTA_ENTRADA = 42006");
    AbreNota(42006, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Click(d.b_conferir_nota);
        EXPECT_EQ(d.MainTable->FieldByName("DESCRICAO_SITUACAO").AsString(), "Aberta");
        EXPECT_EQ(d.b_conferir_nota.Caption(), "&Fechar Nota");
        EXPECT_EQ(d.Tipo_Operacao, "D");
    });
    // The user and the justification become null, shown as '-', while the refunded amount goes
    // from 15 to 0. A null amount would leave nothing after the last slash and fail the
    // comparison.
    EXPECT_EQ(Nota(42006,
                   "SITUACAO || '/' || NVL(USUARIO_BAIXA_DIVERGENCIA, '-') || '/' ||"
                   " NVL(JUSTIFICATIVA_BAIXA_DIVERGEN, '-') || '/' || VALOR_RESSARCIMENTO"),
              "A/-/-/0");
}

TEST_F(ClosingTest, SavingClosesTheInvoiceAndAuditsANewNumber) {
    // The audit setting is off, and the entry about the changed number is still expected further
    // down: this record does not depend on that switch.
    Exec("UPDATE VELTA.CONFIG_VELTA SET ATIVA_LOG_AUDITORIA = 0");
    // Sets a known old number, so that the log can be compared as a change from 100 to 101.
    Exec(
        "UPDATE VELTA_MAT.NOTA_ENTRADA SET NOTA_ENTRADA = 100, ID_MODELO_DOCUMENTO_EFD = NULL "
        "WHERE SEQUENCIAL_NOTA_ENTRADA = 42003");
    AbreNota(42003, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.MainTable->Edit();
        // The number field is enabled by the test itself before it is filled. The closing button
        // is not clicked anywhere here, so the 'F' read afterwards comes from saving.
        d.DBEdit4.SetEnabled(true);
        Fill(d.DBEdit4, "101");
        Click(d.B_Grava);
        EXPECT_NE(d.ModalResult(), ui::mrNone);
    });
    EXPECT_EQ(Nota(42003, "SITUACAO || '/' || NOTA_ENTRADA"), "F/101");
    const std::string log =
        Scalar("SELECT OBSERVACAO FROM VELTA.LOG_VELTA WHERE FORM = 'F_Nota_Entrada_Detalhe'")
            .AsString();
    // A find from the end limited to position 0 tests that the text starts with this prefix. The
    // user and the time that follow change from run to run, so they are not compared.
    EXPECT_EQ(log.rfind("(Alteração) Numero Antigo da Nota: 100 - Numero Novo da Nota: 101 - "
                        "Usuário: ",
                        0),
              0u)
        << log;
    EXPECT_NE(log.find(" - Data: "), std::string::npos);
}

}  // namespace

namespace {

// Invoice 42003 with a composed item whose reception moved a child product:
// closing posts the reclassification of type "NF".
class ClosingWebhookTest : public ClosingTest {
protected:
    // The base fixture adds no data of its own, so the rows needed for the posting are all made
    // here, before the form opens.
    ClosingWebhookTest() {
        // The list is in order of dependence. Product 42101 has material 11001, and its child
        // 42102 has material 42101. The reception took in 25 of the child, while the invoice's
        // item names the parent's material, also 25, at 2 each for a total of 50. The last row
        // ties the child's material to that item.
        for (const char* sql : {
                 "INSERT INTO VELTA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL) VALUES (42101,"
                 " 'SAL REFINADO')",
                 "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL,"
                 " CODIGO_PRODUTO) VALUES (42101, 11001, 'SAL-G'), (42102, 42101, 'SAL-R')",
                 "INSERT INTO VELTA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO_PAI,"
                 " SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (42101, 42101, 42102, 1)",
                 "INSERT INTO VELTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO,"
                 " NUMERO_NOTA_ENTRADA, SERIE, ID_ENTIDADE) VALUES (42101, 42003, '1', 11001)",
                 "INSERT INTO VELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO,"
                 " ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, CODIGO_ALMOXARIFADO)"
                 " VALUES (42101, 42101, 42102, 1, 25, 11001)",
                 "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA,"
                 " SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE,"
                 " VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL) VALUES"
                 " (42101, 42003, 11001, 11001, 25, 2, 50, 50)",
                 "INSERT INTO VELTA_MAT.ITEM_ENTRADA_COMPOSTO (ID_ITEM_ENTRADA_COMPOSTO,"
                 " SEQUENCIAL_ITEM_ENTRADA, CODIGO_MATERIAL) VALUES (42101, 42101, 42101)",
             })
            Exec(sql);
        db::Params p;
        // The fake server's address is known at run time only. The server is a member, so it is
        // already built when this constructor body runs.
        p.CreateParam("URL").SetAsString(server.BaseUrl() + "/");
        // The demo's webhook API, off until it has an address.
        base_.Db().ExecSQL(
            "UPDATE VELTA_MAT.INTEGRACAO_API SET URL = :URL, USUARIO = 'webhook',"
            " SENHA = 'segredo' WHERE NOME = 'TavoroniWebhooks'",
            p);
    }
    static constexpr const char* kCaminho = "/reclassificacao";
    velta::testing::FakeHttpServer server;
};

TEST_F(ClosingWebhookTest, AClosedInvoiceWithComposedItemsPostsOnce) {
    server.Reply("POST", kCaminho, 200, R"({"status":"OK","message":"recebido"})");
    AbreNota(42003, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Click(d.b_conferir_nota);
        EXPECT_EQ(d.MainTable->FieldByName("SITUACAO").AsString(), "F");
        // The flag reads "N" after a good posting, and the refused posting in the next test
        // expects the same, so it is not left standing for a later save in either case.
        EXPECT_EQ(d.EnviaWebHooks, "N");
    });
    const auto pedido = server.OnlyRequest();
    const auto corpo = nlohmann::json::parse(pedido.body);
    EXPECT_EQ(corpo["operacao"], "insert");
    // The document is named by "NE" followed by the invoice's 42003.
    EXPECT_EQ(corpo["dados"]["documento"], "NE42003");
    EXPECT_FALSE(corpo["dados"]["itens"].empty());
    EXPECT_EQ(Nota(42003, "SITUACAO"), "F");
}

TEST_F(ClosingWebhookTest, ARefusedPostKeepsTheInvoiceOpenAndSavesWithoutIt) {
    // The HTTP status is 200 here too. It is the "status" field inside the body that separates
    // this refusal from the success above, so testing the HTTP code alone would close the invoice
    // wrongly.
    server.Reply("POST", kCaminho, 200, R"({"status":"Erro","message":"recusado"})");
    AbreNota(42003, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui->ExpectMessageContaining("Erro ao comunicar com o WebHooks ");
        Click(d.b_conferir_nota);
        EXPECT_EQ(d.MainTable->FieldByName("SITUACAO").AsString(), "A");
        EXPECT_EQ(d.EnviaWebHooks, "N");
    });
    // The posting decides before the closing is kept: with the refusal, neither the dataset nor
    // the stored row may end at 'F'.
    EXPECT_EQ(Nota(42003, "SITUACAO"), "A");
}

}  // namespace

namespace {

// A closed invoice bound to a return note: reopened only once the return's
// NF-e is cancelled.
TEST_F(ClosingTest, AnInvoiceOfAStandingReturnNoteIsNotReopened) {
    // Builds the path from the invoice to the NF-e backwards: NF-e 50401, its outgoing note, the
    // return note, and finally the row that ties that return to invoice 50002.
    Exec("INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (50401, 'A')");
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL)"
        " VALUES (50401, 50401)");
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_DEVOLUCAO (SEQUENCIAL_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA)"
        " VALUES (50401, 50401)");
    Exec(
        "INSERT INTO VELTA_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_ENTRADA_NOTA_DEVOLUCAO,"
        " SEQUENCIAL_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_ENTRADA) VALUES (50401, 50401, 50002)");
    AbreNota(50002, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui->ExpectMessage(
            "Atenção! Não é possivel reabrir a Nota, pois a mesma esta vinculada a uma Nota de "
            "Devolução. \r\nPor favor, verifique!");
        Click(d.b_conferir_nota);
    });
    EXPECT_EQ(Nota(50002, "SITUACAO"), "F");
    // The rows that bind the invoice to the return stay in place. The cancelled situation 'C' of
    // the NF-e alone lifts the refusal.
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 50401");
    // Set to 1 beforehand so that the 0 expected at the end shows the reopening resetting the
    // flag.
    Exec("UPDATE VELTA_MAT.NOTA_ENTRADA SET IMPORTADA = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 50002");
    AbreNota(50002, [&](TF_Nota_Entrada_Detalhe_Novo& d) { Click(d.b_conferir_nota); });
    EXPECT_EQ(Nota(50002, "SITUACAO || '/' || IMPORTADA"), "A/0");
}

}  // namespace
