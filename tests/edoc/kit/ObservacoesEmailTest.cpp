// The observation dialog of the kit console's pages, the e-mail of the
// authorised invoices (after "Envia" and on "Reenvia Email") through the
// SMTP sink on 127.0.0.1, and the export of the stored NF-e XML.

#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>

#include "../DuasNotasLoteFixture.h"
#include "edoc/kit/freight/U_eDoc_Impressao_Comprovantes.h"
#include "edoc/utilities/U_eDocContingenciaEPEC.h"
#include "edoc/utilities/U_eDocObservacao.h"
#include "framework/global/KeyLists.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Components.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HeadlessBackend.h"
#include "support/db/WriteRefusals.h"
#include "support/net/FakeSmtpServer.h"

using namespace velta;
using namespace velta::test;

namespace {

// Shared by the tests that save for several invoices; it is handed to ExpectMessage as the
// complete text, line break included.
const char* const kPerguntaNFe =
    "Atenção! Existe mais de uma NFe selecionada. Esta observação será aplicada em todas NFe´s "
    "selecionadas.\nCofirma a operação?";

// Fixture for the observation button on load 1. A test scripts the ticked rows with Observacoes,
// then the dialogs that will appear, and last calls Roda, which opens the console and sets the
// script going.
class ObservacoesTest : public KitConsoleTest {
protected:
    void SetUp() override {
        KitConsoleTest::SetUp();
        Romaneio(1);
        Chave14(1);
    }
    // Reads the text from the outbound note, not from the invoice. A text that was not filled in
    // comes back as an empty string.
    std::string Observacao(int nota) {
        return Scalar("SELECT OBSERVACOES_CORPO FROM VELTA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = " +
                      std::to_string(nota))
            .AsString();
    }
    // The console on load 1 with these rows ticked, then "Observações".
    void Observacoes(std::initializer_list<int> linhas) {
        AoAbrir(ui, [linhas](TF_eDoc_Nativo& f) {
            // Unticks whatever the opening ticked, so the clicks below turn rows on rather than
            // off.
            f.b_DesmarcarTodos.Click();
            // The numbers are row positions counted from 0, not invoice ids: {0, 1, 2} are the
            // first three rows listed.
            for (int l : linhas)
                f.DBTVRomaneio.ClickCell(l, *f.DBTVRomaneio.ColumnByFieldName("SEL"));
            // A failed assertion leaves just this lambda; the button is then not clicked and the
            // scripted dialogs stay unanswered.
            ASSERT_TRUE(f.btnObservacoesRomaneio.Visible());
            Click(f.btnObservacoesRomaneio);
        });
    }
    void Roda() {
        // Creates a console when there is none. A test that frees the form must set the pointer to
        // null, or this would call into a destroyed object.
        if (console == nullptr)
            Cria();
        console->gerenciarRomaneio();
    }
};

}  // namespace

TEST_F(ObservacoesTest, ThreeTypedInvoicesShowTheFirstsTextAndYesWritesItToAllThree) {
    for (int i = 1; i <= 3; ++i)
        Nota(i, 100 + i, 1, "D");
    // The three invoices start with different texts, one of them empty, so a partial write after
    // "No" would show.
    Exec(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'Texto antigo' WHERE "
        "ID_NOTA_FISCAL = 1");
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'Outro' WHERE ID_NOTA_FISCAL = 3");
    // No: nothing changes.
    Observacoes({0, 1, 2});
    // The dialog is expected before the question, because the question is asked from within its
    // save button.
    ui->ExpectModal("TF_eDocObservacao", [](ui::Form& form) {
        auto& d = dynamic_cast<TF_eDocObservacao&>(form);
        EXPECT_EQ(d.Caption(), "Observações");
        EXPECT_EQ(d.DBMemo1.Text(), "Texto antigo");
        EXPECT_FALSE(d.DBMemo1.ReadOnly());
        Fill(d.DBMemo1, "Entregar pela manhã");
        Click(d.B_Grava);
    });
    ui->ExpectMessage(kPerguntaNFe).WithCaption("Atenção").Answer(ui::mrNo);
    Roda();
    // After "No" the three texts are still their own: the edit made in the memo reached no
    // invoice, not even the one whose text was shown.
    EXPECT_EQ(Observacao(1), "Texto antigo");
    EXPECT_EQ(Observacao(2), "");
    EXPECT_EQ(Observacao(3), "Outro");
    // Yes: the three get the same text, in one transaction.
    ui::Free(F_eDoc_Nativo);
    // The form was just freed, so the pointer is cleared and Roda builds a fresh console for the
    // second pass.
    console = nullptr;
    Chave14(1);
    Observacoes({0, 1, 2});
    ui->ExpectModal("TF_eDocObservacao", [](ui::Form& form) {
        auto& d = dynamic_cast<TF_eDocObservacao&>(form);
        // Typed with a plain line feed; the stored text is expected with carriage return and line
        // feed, as the memo holds its lines.
        Fill(d.DBMemo1, "Entregar pela manhã\nPortão 2");
        Click(d.B_Grava);
    });
    ui->ExpectMessage(kPerguntaNFe).Answer(ui::mrYes);
    Roda();
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Observacao(i), "Entregar pela manhã\r\nPortão 2") << i;
}

// The three in one transaction: the second invoice's write failing, the
// first keeps its text and the error is shown.
TEST_F(ObservacoesTest, ASecondInvoiceFailingUndoesTheFirstsText) {
    for (int i = 1; i <= 3; ++i)
        Nota(i, 100 + i, 1, "D");
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'Texto antigo'");
    // The database refuses the update of invoice 2 alone. Invoice 1 is written before it, so the
    // test sees whether that earlier write is taken back.
    velta::testing::RefuseWrites(Db(), {"RECUSA_2", "VELTA_MAT.NOTA_SAIDA", "UPDATE",
                                        "NEW.ID_NOTA_FISCAL = 2", "ORA-20001: nota bloqueada"});
    Observacoes({0, 1, 2});
    ui->ExpectModal("TF_eDocObservacao", [](ui::Form& form) {
        auto& d = dynamic_cast<TF_eDocObservacao&>(form);
        Fill(d.DBMemo1, "Entregar pela manhã");
        Click(d.B_Grava);
    });
    ui->ExpectMessage(kPerguntaNFe).Answer(ui::mrYes);
    // The error is shown after the "Yes", when the write has been tried.
    ui->ExpectMessageContaining("Problemas ao gravar Observações!");
    Roda();
    // Invoice 1 shows the rollback, 2 the refusal, and 3 that the save did not go on past the
    // failure.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Observacao(i), "Texto antigo") << i;
}

// Two openings of the console: row 0 is authorised and gets a message in place of the dialog, row
// 1 is cancelled and gets the dialog with its memo locked.
TEST_F(ObservacoesTest, OnlyAuthorisedInvoicesAreRefusedAndACancelledOneOpensReadOnly) {
    Nota(1, 101, 1, "A");
    Nota(2, 102, 1, "C");
    Observacoes({0});
    // No dialog is scripted here, since the refusal must come before it opens.
    ui->ExpectMessage("Somente é permitido alterar observações de notas fiscais em digitaçao!");
    Roda();

    ui::Free(F_eDoc_Nativo);
    console = nullptr;
    Chave14(1);
    Observacoes({1});
    ui->ExpectModal("TF_eDocObservacao", [](ui::Form& form) {
        auto& d = dynamic_cast<TF_eDocObservacao&>(form);
        EXPECT_TRUE(d.DBMemo1.ReadOnly());
        // Saving from the locked memo asks no question and writes nothing, as the empty text below
        // confirms.
        Click(d.B_Grava);
    });
    Roda();
    EXPECT_EQ(Observacao(2), "");
}

// The manifest's text goes to the manifest of the observation row; a CT-e's
// to the console's selected CT-e.
TEST_F(ObservacoesTest, AManifestsAndACTesObservationsAreWrittenToTheirOwnRows) {
    // The starting text differs from the one saved later, so both the reading and the writing of
    // manifest 5 can be told apart.
    Exec(
        "INSERT INTO VELTA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SITUACAO_MDFE, "
        "INFORMACAO_COMPLEMENTAR) VALUES (5, 1, 'D', 'antes')");
    // A second manifest without text, there to catch an update that is not limited to the
    // observation's row.
    Exec("INSERT INTO VELTA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SITUACAO_MDFE) VALUES (6, 1, 'D')");
    TF_eDoc_Nativo& c = Cria();
    struct Caso {
        const char* parametro;
        int id;
        const char* tipo;
    };
    // The query is closed before its parameters change and opened again afterwards, so that the
    // new values are used.
    c.Q_Observacoes.Close();
    // Of the three ids one is given and two are null; the single row asserted below shows that
    // only the manifest's part of the union answers.
    for (const char* p : {"ID_NOTA_FISCAL", "ID_CTE"})
        c.Q_Observacoes.ParamByName(p).SetValue(rtl::Variant::Null());
    c.Q_Observacoes.ParamByName("ID_MDFE").SetAsInteger(5);
    c.Q_Observacoes.Open();
    ASSERT_EQ(c.Q_Observacoes.RecordCount(), 1);
    EXPECT_EQ(c.Q_Observacoes.FieldByName("TIPO").AsString(), "mdf");
    EXPECT_EQ(c.Q_Observacoes.FieldByName("OBSERVACOES").AsString(), "antes");
    // The dialog is built by hand, without being shown. The setters supply situation, kind,
    // database, data source and console, and must all run before gravaObservacoes.
    auto* d = ui::Create<TF_eDocObservacao>(&c);
    d->prc_set_situacaoDocumento("D");
    d->prc_set_tipoObservacao("mdf");
    d->prc_set_database(&c.Q_Observacoes.GetDatabase());
    d->prc_set_dsObservacoes(&c.DS_Observacoes);
    d->prc_set_telaEdoc(&c);
    d->DBMemo1.SetText("Carga lacrada");
    d->gravaObservacoes();
    ui::Free(d);
    EXPECT_EQ(
        Scalar("SELECT INFORMACAO_COMPLEMENTAR FROM VELTA_FIS.MDFE WHERE ID_MDFE = 5").AsString(),
        "Carga lacrada");
    // Still null: the save touched manifest 5 alone.
    EXPECT_TRUE(
        Scalar("SELECT INFORMACAO_COMPLEMENTAR FROM VELTA_FIS.MDFE WHERE ID_MDFE = 6").IsNull());
    // The CT-e branch of the union.
    Exec(
        "INSERT INTO VELTA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SITUACAO, OBSERVACOES_GERAIS) VALUES "
        "(7, 1, 'D', 'frete pago')");
    // Discards edits the dialog may have left pending in the query before it is closed and pointed
    // at the CT-e.
    c.Q_Observacoes.CancelUpdates();
    c.Q_Observacoes.Close();
    // The manifest's id goes back to null, or the query would return its row beside the CT-e's.
    c.Q_Observacoes.ParamByName("ID_MDFE").SetValue(rtl::Variant::Null());
    c.Q_Observacoes.ParamByName("ID_CTE").SetAsInteger(7);
    c.Q_Observacoes.Open();
    ASSERT_EQ(c.Q_Observacoes.RecordCount(), 1);
    EXPECT_EQ(c.Q_Observacoes.FieldByName("TIPO").AsString(), "ct");
    EXPECT_EQ(c.Q_Observacoes.FieldByName("OBSERVACOES").AsString(), "frete pago");
}

// ---- e-mail and export ----------------------------------------------------------

namespace {

// Adds mail settings and a local SMTP sink to the two-invoice batch fixture. Envia brings invoice
// 10 to authorised and 11 to denied; the tests then read what the sink received and what the
// console logged.
class EmailNFeTest : public DuasNotasLoteTest {
protected:
    void SetUp() override {
        DuasNotasLoteTest::SetUp();
        // The bank-slip screen is linked into this program; these sends make no slips.
        RegistrarGeradorBoletos({});
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, "
            "EMAIL) VALUES (9, 101, 'FA', 'fiscal@serra.com.br')");
        // The two invoices get different recipients, so one can be denied and the mails can be
        // told apart by address.
        Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 100 WHERE ID_NOTA_FISCAL = 10");
        Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 101 WHERE ID_NOTA_FISCAL = 11");
        // Host and port lead to the sink. User and password must equal those the sink was built
        // with, as it checks the login against them.
        Exec("UPDATE VELTA_NFE.PARAMETROS SET SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = " +
             std::to_string(smtp.Port()) +
             ", EMAIL_REMETENTE = 'nfe@velta.com.br', USUARIO_AUT_SMTP = 'nfe', SENHA_EMAIL = "
             "'senha-smtp' WHERE CODIGO_EMPRESA = 1");
    }
    // "Envia" of the two invoices of load 10, 502 denied.
    void Envia() {
        // The scripted answer is tied to the recipient's number, not to an invoice, so in one
        // batch invoice 11 ends as "G" while 10 is authorised.
        local->sim.ScriptRecipientCode("07526557000100", "110", "Uso Denegado");
        form->enviarNFe(Seleciona({10, 11}));
        // These checks end Envia but not the calling test, which would go on with its own checks.
        ASSERT_EQ(Coluna(10, "SITUACAO"), "A");
        ASSERT_EQ(Coluna(11, "SITUACAO"), "G");
    }
    // Looks for a part of a line. Log lines read "colour|text", so "255|" alone finds a red line
    // whatever it says.
    static bool Contem(const std::vector<std::string>& log, const std::string& texto) {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) {
            return l.find(texto) != std::string::npos;
        });
    }

    // As a member it is built before SetUp runs, so its port is known when the parameters are
    // written.
    velta::testing::FakeSmtpServer smtp{peers::SmtpOptions{"", "", false, "nfe", "senha-smtp"}};
};

}  // namespace

TEST_F(EmailNFeTest, AfterEnviaTheAuthorisedInvoiceIsMailedOncePerBillingAddressSilently) {
    Envia();
    const std::string chave = Coluna(10, "CHAVE_ACESSO");
    // Two mails for one invoice: recipient 100 has two billing addresses and each gets its own
    // message. The wait gives delivery up to five seconds.
    ASSERT_TRUE(smtp.WaitForMails(2, std::chrono::seconds(5)));
    const auto mails = smtp.Mails();
    ASSERT_EQ(mails.size(), 2u);
    const std::string enderecos[] = {"fiscal@acougue.com.br", "nfe@acougue.com.br"};
    for (std::size_t i = 0; i < mails.size(); ++i) {
        const auto& m = mails[i];
        EXPECT_EQ(m.from, "nfe@velta.com.br");
        // A single recipient per message, so the addresses are not disclosed to one another.
        ASSERT_EQ(m.recipients.size(), 1u);
        EXPECT_EQ(m.recipients[0], enderecos[i]);
        EXPECT_EQ(m.authUser, "nfe");
        EXPECT_NE(m.data.find(chave + ".pdf"), std::string::npos);
        EXPECT_NE(m.data.find(chave + ".xml"), std::string::npos);
        // The SMTP password must show up neither in the message nor, further down, in the log.
        EXPECT_EQ(m.data.find("senha-smtp"), std::string::npos);
    }
    // The denied invoice's recipient gets nothing, and nothing is logged.
    const auto log = Log(*form);
    // The send that follows "Envia" writes no progress lines; the resend does, which the next test
    // checks.
    EXPECT_FALSE(Contem(log, "Enviando email"));
    EXPECT_FALSE(Contem(log, "senha-smtp"));
    // The attached XML is the stored, schema-valid authorised document.
    EXPECT_EQ(local->Valida(
                  velta::testing::ReadFileText(form->GetNomeDiretorioTemp() + "/" + chave + ".xml"),
                  "nfe_v4_0/procNFe_v4.00.xsd"),
              "");
}

TEST_F(EmailNFeTest, ResendLogsEachStepTheRecipientWithoutAddressAndTheServersRefusal) {
    Envia();
    ASSERT_TRUE(smtp.WaitForMails(2, std::chrono::seconds(5)));
    // Drops the lines of "Envia", so the searches below see the resend alone.
    form->RichProgresso.Clear();
    form->gerenciaReenvioemails(Seleciona({10}), false);
    // The sink's count runs on: 2 mails from "Envia" and 2 from the resend.
    ASSERT_TRUE(smtp.WaitForMails(4, std::chrono::seconds(5)));
    auto log = Log(*form);
    EXPECT_TRUE(Contem(log, "0|Configurando envio de email..."));
    EXPECT_TRUE(Contem(log, "0|Enviando email..."));
    EXPECT_TRUE(Contem(log, "32768|! Nota: 501 ! Destinatário :"));

    // A refusal at RCPT is a red line with the server's text; the next
    // invoice goes on.
    Exec("DELETE FROM VELTA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 100 AND ID_ENTIDADE_EMAIL = 2");
    // Invoice 11 was denied, so it is made authorised and given the XML of invoice 10 to have
    // something to send.
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 11");
    Exec(
        "UPDATE VELTA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = (SELECT ARQUIVO_NFE FROM "
        "VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 10) WHERE ID_NOTA_FISCAL = 11");
    // From here the sink turns down the recipient address, while connection and login still work.
    smtp.SetMode(peers::SmtpSink::Mode::RefuseRecipient);
    form->RichProgresso.Clear();
    form->gerenciaReenvioemails(Seleciona({10, 11}), false);
    log = Log(*form);
    EXPECT_TRUE(Contem(log, "255|")) << "a red line for the refusal";
    EXPECT_FALSE(Contem(log, "senha-smtp"));
    // Each recipient has one address left, so two such lines mean one attempt per invoice: the
    // refusal of the first did not end the run. The lines are compared whole.
    EXPECT_GE(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l == "0|Enviando email..."; }),
              2);

    // A recipient without billing address: nothing to send, so neither the
    // DANFE nor the XML attachment is written for it.
    Exec("DELETE FROM VELTA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 100");
    const std::string pdf =
        form->GetNomeDiretorioTemp() + "/" + Coluna(10, "CHAVE_ACESSO") + ".pdf";
    const std::string xml =
        form->GetNomeDiretorioTemp() + "/" + Coluna(10, "CHAVE_ACESSO") + ".xml";
    // Earlier sends left both files behind; they are removed so that finding one afterwards would
    // prove it was written again.
    std::filesystem::remove(pdf);
    std::filesystem::remove(xml);
    form->RichProgresso.Clear();
    form->gerenciaReenvioemails(Seleciona({10}), false);
    log = Log(*form);
    const std::string nome = Coluna(10, "NOME_DEST");
    // The line names the recipient and the invoice number, so the user knows whose address to
    // register.
    EXPECT_TRUE(
        Contem(log, "255|Não  existe email cadastrado para destinatário: " + nome + ", nota :501"));
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_FALSE(std::filesystem::exists(xml));
}

// The export runs twice on invoice 10: with its stored XML, then with an error text in the same
// column.
TEST_F(EmailNFeTest, ExportWritesTheStoredXmlByteForByteAndRefusesAStoredError) {
    Envia();
    const std::string chave = Coluna(10, "CHAVE_ACESSO");
    velta::testing::TempFolder destino;
    // The export is called directly, so the company is set here in the parameter query.
    form->Q_Parametros.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
    form->gerenciaExportacao(Seleciona({10}), destino.Path());
    // The file bears the access key as its name and must equal the column exactly; any
    // reformatting would break the document's signature.
    EXPECT_EQ(velta::testing::ReadFileText(destino / (chave + ".xml")), Coluna(10, "ARQUIVO_NFE"));

    // The column can hold an error marked "EXCEPTION|" in place of XML; such a text must not leave
    // as a document.
    Exec(
        "UPDATE VELTA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = 'EXCEPTION|Falha na assinatura' WHERE "
        "ID_NOTA_FISCAL = 10");
    ui->ExpectMessageContaining("Problemas ao exportar XML!");
    // The failure is both shown and thrown on, so a caller learns of it too.
    EXPECT_THROW(form->gerenciaExportacao(Seleciona({10}), destino.Path()), std::exception);
}

// The CT-e goes to the taker's billing address with its XML and DACTE; the
// kit's answer closes the green line.
TEST_F(EmailNFeTest, ACTeIsMailedToTheTakersBillingAddressWithItsDacte) {
    std::string xml = velta::testing::ReadFileText(
        std::string(VELTA_DATA_DIR) +
        "/fiscal/samples/43120178408960000182570010000000041000000047-cte.xml");
    // The sample's key with its check digit mended, as SEFAZ would have it.
    const std::string antiga = "43120178408960000182570010000000041000000047";
    // An access key has 44 digits, the last being a check digit computed from the first 43. It is
    // recomputed here and then put into the XML, so that key and document agree.
    const std::string base = antiga.substr(0, 43);
    const std::string chave = base + fiscalkit::AccessKeyDigit(base);
    xml.replace(xml.find(antiga), antiga.size(), chave);
    form->enviarEmailCTe(chave, true, xml, 1, "TRANSPORTES RAPIDOS LTDA", "4", 200);
    // Gathers the log so that a mail that does not arrive is reported together with the console's
    // own explanation.
    std::string texto;
    for (const std::string& l : Log(*form))
        texto += l + "\n";
    ASSERT_TRUE(smtp.WaitForMails(1, std::chrono::seconds(5))) << texto;
    const auto mails = smtp.Mails();
    ASSERT_EQ(mails.size(), 1u);
    // Compares the whole list, so a further recipient would fail the test.
    EXPECT_EQ(mails[0].recipients, std::vector<std::string>{"cte@rapidos.com.br"});
    EXPECT_NE(mails[0].data.find(chave + ".pdf"), std::string::npos);
    EXPECT_NE(mails[0].data.find(chave + ".xml"), std::string::npos);
    // A PDF begins with "%PDF", which tells a rendered document from an empty or wrong file.
    EXPECT_EQ(velta::testing::ReadFileText(form->GetNomeDiretorioTemp() + "/" + chave + ".pdf")
                  .substr(0, 4),
              "%PDF");
    const auto log = Log(*form);
    EXPECT_TRUE(Contem(log,
                       "32768|Email enviado com sucesso! CTe: 4 ! Destinatário :TRANSPORTES "
                       "RAPIDOS LTDA"));
    // A key that is not 44 digits names no file: a red line, nothing sent.
    form->RichProgresso.Clear();
    form->enviarEmailCTe("../../etc/x", true, xml, 1, "TRANSPORTES RAPIDOS LTDA", "5", 200);
    EXPECT_TRUE(Contem(Log(*form), "255|Chave de acesso inválida"));
    // The count is still the one mail sent before, so the refused key reached no recipient.
    EXPECT_EQ(smtp.Mails().size(), 1u);
}

// The receipt options: OK only with a box checked; "Visualiza" asks for a
// preview; "Sair" cancels.
TEST_F(ObservacoesTest, TheReceiptOptionsCloseWithOkOnlyWithABoxChecked) {
    // The form is created once and shown twice; its choices are read after ShowModal has returned
    // and before it is freed.
    auto* d = ui::Create<TF_eDoc_Impressao_Comprovantes>(nullptr);
    ui->ExpectModal("TF_eDoc_Impressao_Comprovantes", [](ui::Form& form) {
        auto& f = dynamic_cast<TF_eDoc_Impressao_Comprovantes&>(form);
        EXPECT_TRUE(f.chkComprovanteEntrega.Checked());
        EXPECT_TRUE(f.chkRelacaoCanhotos.Checked());
        // Both boxes start checked, so these two clicks clear them and the print button has
        // nothing to print.
        Click(f.chkComprovanteEntrega);
        Click(f.chkRelacaoCanhotos);
        Click(f.B_Imprime);
        // No modal result means the form stays open after the message, and the user can correct
        // the choice.
        EXPECT_EQ(f.ModalResult(), ui::mrNone);
        Click(f.chkRelacaoCanhotos);
        Click(f.B_Visualiza);
    });
    // Registered before ShowModal, as the message appears while the form is still open.
    ui->ExpectMessage("Não foi selecionado uma opção para impressão!");
    EXPECT_EQ(d->ShowModal(), ui::mrOk);
    // OK is returned for both print and preview; vVisualiza tells the caller which one was asked
    // for.
    EXPECT_TRUE(d->vVisualiza);
    EXPECT_FALSE(d->chkComprovanteEntrega.Checked());
    EXPECT_TRUE(d->chkRelacaoCanhotos.Checked());
    // Here the form is handled through its base class, which has the "Sair" button.
    ui->ExpectModal("TF_eDoc_Impressao_Comprovantes",
                    [](ui::Form& form) { Click(dynamic_cast<TF_Print_Form5&>(form).B_Sair); });
    EXPECT_EQ(d->ShowModal(), ui::mrCancel);
    ui::Free(d);
}

// The EPEC list: the unauthorised EPEC invoices, the selection buttons, and
// the ticked ones sent through the console's resolve; the document sent
// stays listed with its new situation.
TEST_F(EnvioTest, TheEpecListSendsTheTickedInvoicesAndKeepsThemListed) {
    TF_eDoc_Nativo& c = Cria();
    // The receipt is that of a batch really sent to the simulated service, so the query made later
    // finds an answer for invoice 101.
    const std::string recibo = EnviaLoteDourado(c);
    NotaComChave(1, 101, kChave1, "P", recibo);
    NotaComChave(2, 102, kChave2, "P", recibo);
    // Invoices 3 and 4 must stay out of the list: 3 is authorised already, and 4 is waiting but is
    // not one of the EPEC ones. The count of 2 below depends on it.
    Nota(3, 103, 1, "A", 4);
    Nota(4, 104, 1, "P", 1);
    // Emission form 4 is EPEC; it turns the two waiting invoices into those the list looks for.
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 4 WHERE ID_NOTA_FISCAL IN (1, 2)");
    auto* d = ui::Create<TF_eDocContingenciaEPEC>(&c);
    ui->ExpectModal("TF_eDocContingenciaEPEC", [](ui::Form& form) {
        auto& f = dynamic_cast<TF_eDocContingenciaEPEC&>(form);
        EXPECT_EQ(f.Caption(), "Documentos em Contingência EPEC não Autorizados");
        ASSERT_EQ(f.Q_EPEC.RecordCount(), 2);
        // Sent over listed. The error count starts at 2 because it covers the listed invoices not
        // yet authorised.
        EXPECT_EQ(f.lblEnviadosValor.Caption(), "0 / 2");
        EXPECT_EQ(f.lblErrosValor.Caption(), "2");
        EXPECT_EQ(f.lblAutorizadosValor.Caption(), "0");
        // All ticked at start; inverting leaves none.
        Click(f.b_InverterSelecao);
        for (f.Q_EPEC.First(); !f.Q_EPEC.Eof(); f.Q_EPEC.Next())
            EXPECT_EQ(f.Q_EPEC.FieldByName("SEL").AsInteger(), 0);
        // Ticks both again; the click below then unticks the second row, which leaves invoice 101
        // alone to be sent.
        Click(f.b_InverterSelecao);
        f.cxGridDBTV.ClickCell(1, *f.cxGridDBTV.ColumnByFieldName("SEL"));
        Click(f.btnTransmitir);
        // Sending has ended when the click returns, so the state and the labels can be read at
        // once.
        EXPECT_FALSE(f.EnviandoSefaz());
        EXPECT_TRUE(f.btnTransmitir.Enabled());
        ASSERT_EQ(f.Q_EPEC.RecordCount(), 2);
        // One of two sent and authorised, so the errors fall from 2 to 1. The row count above
        // stays at 2, as the authorised invoice is not dropped from the list.
        EXPECT_EQ(f.lblEnviadosValor.Caption(), "1 / 2");
        EXPECT_EQ(f.lblAutorizadosValor.Caption(), "1");
        EXPECT_EQ(f.lblErrosValor.Caption(), "1");
        const auto& linhas = f.RichProgresso.RichLines();
        ASSERT_FALSE(linhas.empty());
        EXPECT_EQ(linhas.back().Text, "Processo Concluído");
        EXPECT_TRUE(std::any_of(linhas.begin(), linhas.end(), [](const ui::RichLine& l) {
            return l.Text == "NFe: 000000101 : Autorizado o uso da NF-e";
        }));
        Click(f.B_Sair);
    });
    // Both invoices share the receipt, hence the question. With "No" just the ticked one is
    // resolved, and invoice 2 is still in "P" at the end.
    ui->ExpectMessage(
          "Deseja resolver todos os documentos em \"Processamento\" deste mesmo Lote/Recibo?")
        .Answer(ui::mrNo);
    d->ShowModal();
    ui::Free(d);
    EXPECT_EQ(Coluna(1, "SITUACAO"), "A");
    EXPECT_EQ(Coluna(2, "SITUACAO"), "P");
}
