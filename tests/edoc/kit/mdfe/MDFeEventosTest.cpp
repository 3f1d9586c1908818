// The events of authorised manifests on the kit console's MDF-e page against
// the SEFAZ simulator on 127.0.0.1: Cancela (the selection check, the
// dialog, 135 recorded "C", a rejection left "P"), Encerra (closed at the
// issuer's town, "E" from the consult's 132 or from the accepted event,
// refusals), Inserir Condutor through the fiscal document server
// ("mdfe/inccond", a driver row per manifest, an exception rolled back),
// and the e-mail of the XML and DAMDFE to the invoicing addresses through
// a fake SMTP server.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "../../EnvioFixture.h"
#include "../../ServidorDocumentosFixture.h"
#include "edoc/utilities/U_eDocNFeCancelamento.h"
#include "framework/global/KeyLists.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "platform/db/Params.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Components.h"
#include "support/net/FakeSmtpServer.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

const std::string kJustificativa = "Carga devolvida ao remetente";

// Matches a whole log line, number before the bar included. In these tests 255 stands before
// rejections, which the page's own message calls red, and 32768 before successes.
bool TemLinha(const std::vector<std::string>& log, const std::string& linha) {
    return std::find(log.begin(), log.end(), linha) != log.end();
}

// The key of MDF-e `numero` (its id too) of series 1 issued in May 2024.
std::string ChaveMDFe(int numero) {
    // Nine digits of number, the emission type 1 and eight digits of code: 90 gives 000000090, 1
    // and 00000090. With the 25 digits of the prefix that makes 43, and the check digit completes
    // the 44.
    char resto[32];
    std::snprintf(resto, sizeof resto, "%09d1%08d", numero, numero);
    const std::string chave = "3524051122233300018158001" + std::string(resto);
    return chave + velta::fiscalkit::AccessKeyDigit(chave);
}

// Number 90 gives 135240000001090. Adding 1000 keeps the tail at four digits, and the protocol at
// 15, for numbers up to 8999.
std::string Protocolo(int numero) {
    return "13524000000" + std::to_string(1000 + numero);
}

// A test first stores manifests and puts them in key list 16, which is the page's selection. It
// then hands AoAbrir the steps to run on the open page, and only after that calls gerenciarMDFe,
// which opens it. Database columns and the simulator's requests are checked once that call
// returns.
class MDFeEventosTest : public EnvioTest {
protected:
    // The base set-up comes first because the inserts need its database. Entity 1 is the issuer
    // that MDFe() refers to, and entity 7 is the person behind the driver employee of Motorista().
    void SetUp() override {
        EnvioTest::SetUp();
        ConfiguraMDFe();
        Exec(
            "INSERT INTO VELTA_MAT.ESTADO (UF, NOME, FUSO_HORARIO) VALUES ('SP', 'SAO PAULO', "
            "'-03:00')");
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF, "
            "TIPO_PESSOA) VALUES (1, 1, 'FRIGORIFICO VELTA LTDA', '11222333000181', 'SP', 'J'), "
            "(7, 7, 'MARIA SOUZA', '98765432100', 'SP', 'F')");
    }
    // The document server outlives the base teardown and is then destroyed explicitly, before the
    // fixture object it was built from goes. In tests that never called Servidor() the reset does
    // nothing.
    void TearDown() override {
        EnvioTest::TearDown();
        servidor.reset();
    }

    // An authorised manifest of key list 16 (id and number alike), known to
    // the simulator with its protocol; its XML is the published sample.
    void MDFe(int id, const std::string& situacao = "A") {
        // The ID parameter fills both ID_MDFE and NUMERO_MDFE. The stored XML carries the sample's
        // own key, not the one in CHAVE_ACESSO, so names built from ChaveMDFe(id) can only come
        // from the column.
        db::Params p;
        p.CreateParam("ID").SetAsInteger(id);
        p.CreateParam("SITUACAO").SetAsString(situacao);
        p.CreateParam("CHAVE").SetAsString(ChaveMDFe(id));
        p.CreateParam("PROTOCOLO").SetAsString(Protocolo(id));
        p.CreateParam("XML").SetAsMemo(velta::testing::ReadFileText(
            std::string(VELTA_DATA_DIR) +
            "/fiscal/samples/41190876676436000167580010000500001000437558-mdfe.xml"));
        Db().ExecSQL(
            "INSERT INTO VELTA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_MDFE, SERIE, "
            "SITUACAO_MDFE, FORMA_EMISSAO, DATA_EMISSAO, SITUACAO_FECHAMENTO, CHAVE_ACESSO, "
            "NUMERO_PROTOCOLO, DATA_AUTORIZACAO, EMITENTE_CNPJ, EMITENTE_UF_CODIGO_IBGE, "
            "EMITENTE_MUNICIPIO_CODIGO, EMITENTE_ID_ENTIDADE, ARQUIVO_MDFE) VALUES (:ID, 1, :ID, "
            "'1', :SITUACAO, 1, SYSDATE - 1, 'F', :CHAVE, :PROTOCOLO, SYSDATE - 1, "
            "'11222333000181', 35, 3550308, 1, :XML)",
            p);
        // Only an "A" manifest is made known to the simulator; one stored as "D" exists in the
        // database alone.
        if (situacao == "A")
            sim().ScriptSyncAuthorised(ChaveMDFe(id), Protocolo(id));
        // Every manifest created is selected at once. A test that wants fewer has to clear list 16
        // and insert its choice again.
        InsereClausulaIn(16, id);
    }
    std::string ColunaMDFe(int id, const std::string& coluna) {
        return Scalar("SELECT " + coluna +
                      " FROM VELTA_FIS.MDFE WHERE ID_MDFE = " + std::to_string(id))
            .AsString();
    }
    // The event bodies SEFAZ received, in order.
    std::vector<std::string> Eventos() {
        // The simulator also records consults and other calls, so counting all requests would not
        // tell how many events were sent.
        std::vector<std::string> corpos;
        for (const auto& r : sim().Requests())
            if (r.service == "MDFeRecepcaoEvento")
                corpos.push_back(r.body);
        return corpos;
    }
    void Cancelamento(const std::string& justificativa) {
        // Queued before the click, because the click does not return until the dialog closes. The
        // text is captured by value since the handler runs after this method has returned.
        ui->ExpectModal("TF_eDocNFeCancelamento", [justificativa](ui::Form& f) {
            auto& d = dynamic_cast<TF_eDocNFeCancelamento&>(f);
            Fill(d.MemoJustificativaCancelamento, justificativa);
            Click(d.B_OK);
        });
    }

    // The fiscal document server with the company's account, answering
    // through the simulator.
    void Servidor() {
        // The server's port is known only once it runs, so it is written to the company's
        // parameters afterwards; a test must call this before the page sends an event.
        servidor = std::make_unique<ServidorDocumentosLocal>(pki, sim());
        Exec("UPDATE VELTA_NFE.PARAMETROS SET EDOC_PORTA = '" + std::to_string(servidor->Porta()) +
             "' WHERE CODIGO_EMPRESA = 1");
    }
    // A driver employee (code 31) of the configured drivers' function.
    void Motorista() {
        // Function 9 is set as the drivers' function. Employee 31 has it and employee 32 has
        // function 4, so a search that forgot the filter would show two rows.
        Exec("UPDATE VELTA.CONFIG_VELTA SET CODIGO_FUNCAO_MOTORISTA = 9");
        Exec(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE, "
            "CODIGO_FUNCAO) VALUES (31, 'MARIA SOUZA', 7, 9), (32, 'JOSE ESCRITORIO', 1, 4)");
    }
    // "Inserir Condutor" choosing employee 31 in the search; `aviso`, when
    // given, is the message expected after the search.
    void InsereCondutor(TF_eDoc_Nativo& f, const std::string& aviso = "") {
        // The search and the message are queued in the order they appear, both before the handler
        // that raises them.
        ui->ExpectModal("TF_PesquisaGlobal5", [](ui::Form& form) {
            auto& p = dynamic_cast<TF_PesquisaGlobal5&>(form);
            // Only the drivers are listed.
            EXPECT_EQ(p.Query.RecordCount(), 1);
            Click(p.B_OK);
        });
        if (!aviso.empty())
            ui->ExpectMessage(aviso);
        // The handler is called directly because the button is hidden when the page is opened
        // through gerenciarMDFe.
        f.btnInserirCondutorClick(&f.btnInserirCondutor);
    }

    std::unique_ptr<ServidorDocumentosLocal> servidor;
};

}  // namespace

// One manifest that is not authorised blocks the whole selection: 90 could be cancelled, yet no
// event leaves while 91 is selected with it.
TEST_F(MDFeEventosTest, CancelaRefusesAMixedSelectionThenRecordsTheAcceptedEvent) {
    MDFe(90);
    MDFe(91, "D");
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        // Only 91 is named in the message. No question is queued, as the refusal comes before it.
        ui->ExpectMessage(
            "Não é permitido o cancelamento da(s) MDFe(s) 91 pois somente é permitido o "
            "cancelamento de MDFe Autorizadas! ");
        Click(f.btnCancela);
    });
    Cria().gerenciarMDFe();
    EXPECT_TRUE(Eventos().empty());

    // MDFe() had put both in the list, so it is rebuilt with 90 alone.
    LimpaClausulaIn(16);
    InsereClausulaIn(16, 90);
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        // The confirmation comes first and the justification dialog second; both have to be queued
        // before the click.
        ui->ExpectMessage("Deseja realmente Cancelar esta(s) MDFe(s)?").Answer(ui::mrYes);
        Cancelamento(kJustificativa);
        Click(f.btnCancela);
        EXPECT_TRUE(TemLinha(Log(f), "32768|Evento registrado e vinculado a MDF-e"))
            << ::testing::PrintToString(Log(f));
    });
    Cria().gerenciarMDFe();
    EXPECT_EQ(ColunaMDFe(90, "SITUACAO_MDFE"), "C");
    EXPECT_EQ(ColunaMDFe(90, "JUSTIFICATIVA_CANCELAMENTO"), kJustificativa);
    EXPECT_FALSE(ColunaMDFe(90, "NUMERO_PROTOCOLO_CANCELAMENTO").empty());
    EXPECT_FALSE(ColunaMDFe(90, "DATA_CANCELAMENTO").empty());
    ASSERT_EQ(Eventos().size(), 1u);
    EXPECT_EQ(Valida(Eventos()[0], "mdfe_v3_0/eventoMDFe_v3.00.xsd"), "");
    // The protocol and the justification are matched as one run of text, which also proves that
    // nothing stands between them.
    EXPECT_NE(Eventos()[0].find("<nProt>" + Protocolo(90) + "</nProt><xJust>" + kJustificativa),
              std::string::npos);
}

// The manifest is marked before the event goes out, so a rejection leaves "P" and not the earlier
// "A". A refused closing behaves differently and keeps "A".
TEST_F(MDFeEventosTest, ACancellationSefazRejectsLeavesTheManifestInProcessing) {
    MDFe(90);
    // The scripted status replaces the service's normal answer, although the simulator knows the
    // manifest as authorised.
    sim().ScriptServiceStatus("MDFeRecepcaoEvento", "999", "Rejeicao: Erro nao catalogado");
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        ui->ExpectMessage("Deseja realmente Cancelar esta(s) MDFe(s)?").Answer(ui::mrYes);
        Cancelamento(kJustificativa);
        Click(f.btnCancela);
        EXPECT_TRUE(TemLinha(Log(f), "255|Rejeicao: Erro nao catalogado"))
            << ::testing::PrintToString(Log(f));
    });
    Cria().gerenciarMDFe();
    // Marked before the kit, settled by Resolve.
    EXPECT_EQ(ColunaMDFe(90, "SITUACAO_MDFE"), "P");
    EXPECT_TRUE(ColunaMDFe(90, "NUMERO_PROTOCOLO_CANCELAMENTO").empty());
}

// Closing takes two calls, the event and then a consult, and the success line in the log shows the
// consult's 132 rather than the event's own code.
TEST_F(MDFeEventosTest, EncerraClosesAtTheIssuersTownAndRecordsTheConsultsClosing) {
    MDFe(90);
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        EXPECT_TRUE(f.btnEncerra.Visible());
        ui->ExpectMessage("Deseja realmente Encerrar esta(s) MDFe(s)?").Answer(ui::mrYes);
        Click(f.btnEncerra);
        const auto log = Log(f);
        EXPECT_TRUE(TemLinha(log, "0|Configurando Encerramento..."))
            << ::testing::PrintToString(log);
        EXPECT_TRUE(
            TemLinha(log, "32768|MDFe: 90 : Resultado: 132  Encerramento de MDF-e homologado"))
            << ::testing::PrintToString(log);
    });
    Cria().gerenciarMDFe();
    EXPECT_EQ(ColunaMDFe(90, "SITUACAO_MDFE"), "E");
    EXPECT_FALSE(ColunaMDFe(90, "NUMERO_PROTOCOLO_ENCERRAMENTO").empty());
    EXPECT_FALSE(ColunaMDFe(90, "DATA_ENCERRAMENTO").empty());
    ASSERT_EQ(Eventos().size(), 1u);
    // State and town are the EMITENTE_UF_CODIGO_IBGE and EMITENTE_MUNICIPIO_CODIGO that MDFe()
    // stored, 35 and 3550308.
    EXPECT_NE(Eventos()[0].find("<cUF>35</cUF><cMun>3550308</cMun>"), std::string::npos);

    // A closed manifest is not closed again.
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        // Unlike the cancellation, the question comes before the check of the situation, so the
        // user answers Yes and is refused afterwards.
        ui->ExpectMessage("Deseja realmente Encerrar esta(s) MDFe(s)?").Answer(ui::mrYes);
        ui->ExpectMessage(
            "Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!");
        Click(f.btnEncerra);
    });
    Cria().gerenciarMDFe();
    // Still the one event of the first closing: the refusal happened before anything was sent.
    EXPECT_EQ(Eventos().size(), 1u);
}

// Covers both halves of the closing separately: first the event is accepted and the consult fails,
// then the event itself is refused.
TEST_F(MDFeEventosTest, AnAcceptedClosingIsKeptWhenTheConsultFailsAndARefusalIsReported) {
    MDFe(90);
    // Only the consult is scripted to fail, so the event before it is still accepted and supplies
    // the protocol that gets recorded.
    sim().ScriptServiceStatus("MDFeConsulta", "999", "Rejeicao: Erro nao catalogado");
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        ui->ExpectMessage("Deseja realmente Encerrar esta(s) MDFe(s)?").Answer(ui::mrYes);
        Click(f.btnEncerra);
    });
    Cria().gerenciarMDFe();
    // The consult answered 999: the accepted event itself closes the manifest.
    EXPECT_EQ(ColunaMDFe(90, "SITUACAO_MDFE"), "E");
    EXPECT_FALSE(ColunaMDFe(90, "NUMERO_PROTOCOLO_ENCERRAMENTO").empty());

    MDFe(92);
    // The list still holds 90, now closed, which would raise the refusal about the situation; only
    // 92 may stay selected.
    LimpaClausulaIn(16);
    InsereClausulaIn(16, 92);
    sim().ScriptServiceStatus("MDFeRecepcaoEvento", "999", "Rejeicao: Erro nao catalogado");
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        ui->ExpectMessage("Deseja realmente Encerrar esta(s) MDFe(s)?").Answer(ui::mrYes);
        ui->ExpectMessage(
            "Ocorreu um erro durante o Encerramento da MDFe.\rVerifique a mensagem destacada em "
            "vermelho no campo \"Progresso\" !");
        Click(f.btnEncerra);
        EXPECT_TRUE(TemLinha(Log(f), "255|Rejeicao: Erro nao catalogado"))
            << ::testing::PrintToString(Log(f));
    });
    Cria().gerenciarMDFe();
    // Nothing was marked before sending, so the refused manifest keeps its situation and can be
    // closed later.
    EXPECT_EQ(ColunaMDFe(92, "SITUACAO_MDFE"), "A");
}

// The event travels from the page to the document server and from there to the simulator, so
// Eventos() sees what the server sent. The driver's row is written by the same action and must
// stand or fall with the event.
TEST_F(MDFeEventosTest, InserirCondutorPostsToTheDocumentServerAndAddsTheDriver) {
    Servidor();
    Motorista();
    MDFe(90);
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        // Through gerenciarMDFe the command is hidden; its handler works alike.
        EXPECT_FALSE(f.btnInserirCondutor.Visible());
        InsereCondutor(f);
        EXPECT_TRUE(TemLinha(Log(f), "32768|Condutor MARIA SOUZA incluído na MDFe."))
            << ::testing::PrintToString(Log(f));
    });
    Cria().gerenciarMDFe();
    // Name and CPF must match entity 7, which employee 31 points to, so the count also proves that
    // the right person was taken.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_FIS.MDFE_MOTORISTA WHERE ID_MDFE = 90 AND "
                    "ID_ENTIDADE = 7 AND NOME = 'MARIA SOUZA' AND CPF = '98765432100'"),
              1);
    ASSERT_EQ(Eventos().size(), 1u);
    EXPECT_EQ(Valida(Eventos()[0], "mdfe_v3_0/eventoMDFe_v3.00.xsd"), "");
    EXPECT_NE(Eventos()[0].find("<tpEvento>110114</tpEvento>"), std::string::npos);
    EXPECT_NE(Eventos()[0].find("<xNome>MARIA SOUZA</xNome><CPF>98765432100</CPF>"),
              std::string::npos);

    // The same event again: the server's exception, the driver row undone.
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        InsereCondutor(f,
                       "Ocorreu um erro durante a Inserção do Condutor da MDFe.\rVerifique a "
                       "mensagem destacada em vermelho no campo \"Progresso\" !");
        const auto log = Log(f);
        // The full text of the server's exception is not fixed here: a line that starts with 255
        // and contains the duplicate code 573 is enough.
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
            return l.rfind("255|", 0) == 0 && l.find("573") != std::string::npos;
        })) << ::testing::PrintToString(log);
    });
    Cria().gerenciarMDFe();
    // One row, not two: the second attempt's insert was rolled back when the event was refused.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_FIS.MDFE_MOTORISTA WHERE ID_MDFE = 90"), 1);
}

// The driver is chosen first and the situation checked after, so the search still opens for a
// manifest that will be refused. Neither an event nor a driver row may result.
TEST_F(MDFeEventosTest, InserirCondutorStopsAtAManifestThatIsNotAuthorised) {
    Servidor();
    Motorista();
    MDFe(91, "D");
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        InsereCondutor(f,
                       "Atenção! Somente é permitido inserir um novo condutor para uma MDFe na "
                       "situação \"Autorizada\"!");
    });
    Cria().gerenciarMDFe();
    EXPECT_TRUE(Eventos().empty());
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_FIS.MDFE_MOTORISTA"), 0);
}

TEST_F(MDFeEventosTest, TheManifestIsMailedToEachInvoicingAddressWithItsXmlAndDamdfe) {
    // The fake server asks for the same user and password that the parameters and the environment
    // variable supply below, so a mail that arrives also proves the login.
    velta::testing::FakeSmtpServer smtp({"", "", false, "faturamento", "smtp-segredo"});
    // The password is taken from the environment and has no column in the update that follows. The
    // variable belongs to the whole process, hence the unsetenv at the end.
    setenv("VELTA_SMTP_SENHA_1", "smtp-segredo", 1);
    Exec("UPDATE VELTA_NFE.PARAMETROS SET SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = " +
         std::to_string(smtp.Port()) +
         ", EMAIL_REMETENTE = 'nfe@velta.com.br', USUARIO_AUT_SMTP = 'faturamento'");
    MDFe(90);
    // The invoice carried and its recipient; the issuer's own address.
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF, "
        "TIPO_PESSOA) VALUES (8, 8, 'ACOUGUE CENTRAL ME', '33000167000101', 'MG', 'J')");
    // The recipient is reached in steps: manifest 90 carries invoice 5, whose ID_ENTIDADE_DEST is
    // entity 8, whose addresses are in ENTIDADE_EMAIL.
    Nota(5, 345, 1, "A");
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 8 WHERE ID_NOTA_FISCAL = 5");
    Exec(
        "INSERT INTO VELTA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_NOTA_FISCAL) "
        "VALUES (901, 90, 5)");
    // Three addresses but two mails: the 'CO' one of entity 8 must be passed over, while the 'FA'
    // ones of the recipient and of the issuer are used.
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
        "VALUES (1, 8, 'FA', 'compras@acougue.com.br'), (2, 8, 'CO', 'outro@acougue.com.br'), "
        "(3, 1, 'FA', 'fiscal@velta.com.br')");
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        // The check and the sending work on the same query, and the mails are sent only if the
        // check accepts the selection.
        db::Query& selecao = *f.selecionarMDFe();
        ASSERT_TRUE(f.verificaSelecaoReenviarEmailMDFe(selecao, false));
        f.gerenciaReenvioEmailsMDFe(selecao, false);
        const auto log = Log(f);
        EXPECT_TRUE(TemLinha(log, "32768|! MDFe: 90 ! Destinatário :compras@acougue.com.br"))
            << ::testing::PrintToString(log);
        EXPECT_TRUE(TemLinha(log, "32768|! MDFe: 90 ! Destinatário :fiscal@velta.com.br"));
    });
    Cria().gerenciarMDFe();
    // Waits up to five seconds for the two mails; the exact count after it would show a third that
    // had arrived.
    ASSERT_TRUE(smtp.WaitForMails(2, std::chrono::seconds(5)));
    const auto mails = smtp.Mails();
    ASSERT_EQ(mails.size(), 2u);
    // A single recipient in the mail shows that each address gets its own message, the invoice's
    // recipient before the issuer.
    EXPECT_EQ(mails[0].recipients, std::vector<std::string>{"compras@acougue.com.br"});
    EXPECT_EQ(mails[0].authUser, "faturamento");
    EXPECT_EQ(mails[0].from, "nfe@velta.com.br");
    EXPECT_NE(mails[0].data.find(ChaveMDFe(90) + ".xml"), std::string::npos);
    EXPECT_NE(mails[0].data.find(ChaveMDFe(90) + ".pdf"), std::string::npos);

    // A refused login: red, and the remaining address is not tried.
    smtp.SetMode(velta::peers::SmtpSink::Mode::RefuseAuth);
    AoAbrir(ui, [](TF_eDoc_Nativo& f) {
        f.gerenciaReenvioEmailsMDFe(*f.selecionarMDFe(), true);
        const auto log = Log(f);
        // Two addresses are due, so going on after the refused login would leave two red lines
        // instead of one.
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const std::string& l) { return l.rfind("255|", 0) == 0; }),
                  1)
            << ::testing::PrintToString(log);
    });
    Cria().gerenciarMDFe();
    // The count stays at the two mails of the first round.
    EXPECT_EQ(smtp.Mails().size(), 2u);
    unsetenv("VELTA_SMTP_SENHA_1");
}

// "Reenvia Email" on the MDF-e page: the question first; No sends nothing,
// Yes mails the manifest with progress lines.
TEST_F(MDFeEventosTest, ReenviaEmailAsksThenMailsTheManifest) {
    velta::testing::FakeSmtpServer smtp({"", "", false, "faturamento", "smtp-segredo"});
    setenv("VELTA_SMTP_SENHA_1", "smtp-segredo", 1);
    Exec("UPDATE VELTA_NFE.PARAMETROS SET SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = " +
         std::to_string(smtp.Port()) +
         ", EMAIL_REMETENTE = 'nfe@velta.com.br', USUARIO_AUT_SMTP = 'faturamento'");
    // No invoice is linked to this manifest, so the issuer's address is the only one due and a
    // single mail is expected.
    MDFe(92);
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
        "VALUES (3, 1, 'FA', 'fiscal@velta.com.br')");
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        // Both answers are tried on one open page. The log has to be empty after No, which shows
        // that the question comes before the first progress line.
        ui->ExpectMessage("Deseja reenviar o email da MDFe?").Answer(ui::mrNo);
        Click(f.btnReenvia);
        EXPECT_TRUE(Log(f).empty());
        ui->ExpectMessage("Deseja reenviar o email da MDFe?").Answer(ui::mrYes);
        Click(f.btnReenvia);
        const auto log = Log(f);
        EXPECT_TRUE(TemLinha(log, "0|Configurando envio de email..."))
            << ::testing::PrintToString(log);
        EXPECT_TRUE(TemLinha(log, "32768|! MDFe: 92 ! Destinatário :fiscal@velta.com.br"));
        // The button must be usable again once the sending ends, or a second resend would need the
        // page reopened.
        EXPECT_TRUE(f.btnReenvia.Enabled());
    });
    Cria().gerenciarMDFe();
    ASSERT_TRUE(smtp.WaitForMails(1, std::chrono::seconds(5)));
    const auto mails = smtp.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].recipients, std::vector<std::string>{"fiscal@velta.com.br"});
    EXPECT_NE(mails[0].data.find(ChaveMDFe(92) + ".pdf"), std::string::npos);
    unsetenv("VELTA_SMTP_SENHA_1");
}

// The check reports its reason in a message and returns false; the test covers a manifest in the
// wrong situation and an empty selection.
TEST_F(MDFeEventosTest, AManualResendNeedsAuthorisedManifests) {
    MDFe(91, "D");
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        ui->ExpectMessage(
            "Para a(s) mdfe(s) 91 selecionada(s) não é permitido envio de email! Somente é "
            "permitido enviar e-mail de MDFes Autorizadas! ");
        EXPECT_FALSE(f.verificaSelecaoReenviarEmailMDFe(*f.selecionarMDFe(), false));
        LimpaClausulaIn(16);
        // Q_MDFe keeps the rows it read when it was opened, so emptying the list shows only after
        // it is closed and opened again.
        f.Q_MDFe.Close();
        f.Q_MDFe.Open();
        ui->ExpectMessage("Atenção! Selecione uma MDFe para prosseguir! ");
        EXPECT_FALSE(f.verificaSelecaoReenviarEmailMDFe(*f.selecionarMDFe(), false));
    });
    Cria().gerenciarMDFe();
}
