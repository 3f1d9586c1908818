// The endorsement of the CT-e's cargo insurance against the insurer's
// service on 127.0.0.1: after the CT-e is sent and after it is cancelled,
// from the "Averbar Seguro" button, the insurer's errors and faults, and the
// retry of pending cancellations.

#include <gtest/gtest.h>

#include <cstdlib>

#include "KitConsoleCTeFixture.h"
#include "../../KitConsoleDemo.h"
#include "edoc/kit/cte/U_AverbacaoSeguro.h"
#include "peers/insurer/InsurerPeer.h"

using namespace velta;
using namespace velta::test;

namespace {

// These three values go both into the SEGURADORA row and into the peer's account, and the tests
// compare them with what the peer received; kSenha is also the text that SemSenha looks for in the
// logs.
const char* const kUsuario = "frigovelta";
const char* const kSenha = "Averb@2024-segredo";
const char* const kCodAtm = "ATM0451";

// Runs the console against an insurer peer that records the calls it gets. SetUp points the
// console at the peer through environment variables and registers two insurers; the tests add CT-e
// and insurance rows, act inside the AoAbrir callback, and afterwards compare the console's log,
// the peer's calls and the database.
class AverbacaoTest : public KitConsoleCTeTest {
protected:
    void SetUp() override {
        KitConsoleCTeTest::SetUp();
        insurer.Start();
        setenv("VELTA_AVERBACAO_URL", insurer.Url().c_str(), 1);
        // Shorter than the 4000 ms stall scripted further down, so that case ends in a timeout
        // after about 1.5 seconds rather than in a late answer.
        setenv("VELTA_AVERBACAO_TIMEOUT_MS", "1500", 1);
        // Insurer 1 has the web service on and retries pending cancellations for 30 days; insurer
        // 2 has neither, and serves to show that its rows stay untouched.
        Exec(
            "INSERT INTO VELTA_FIS.SEGURADORA (ID_SEGURADORA, NOME, UTILIZA_WEB_SERVICE, "
            "CODIGO_ATM, USUARIO_WEB_SERVICE, SENHA_WEB_SERVICE, BO_ENVIAR_AVERBACAO_PENDENTE, "
            "NUMERO_DIA_ENVIO) VALUES (1, 'SEGURADORA CARGAS', 1, '" +
            std::string(kCodAtm) + "', '" + kUsuario + "', '" + kSenha +
            "', 1, 30), (2, 'OUTRA SEGURADORA', 0, NULL, NULL, NULL, 0, 0)");
    }
    void TearDown() override {
        // The variables belong to the whole process, so they would otherwise reach later tests
        // with the address of a stopped peer.
        unsetenv("VELTA_AVERBACAO_URL");
        unsetenv("VELTA_AVERBACAO_TIMEOUT_MS");
        insurer.Stop();
        KitConsoleCTeTest::TearDown();
    }

    // The CT-e's insurance by the issuer (insurer 1), its trip order with
    // that insurer's and another's insurance, and manifest 1 carrying it
    // with two insurance rows.
    void Seguro(int cte) {
        const std::string c = std::to_string(cte);
        Exec(
            "INSERT INTO VELTA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, "
            "NOME_SEGURADORA, NUMERO_APOLICE, ID_SEGURADORA) VALUES (" +
            c + ", " + c + ", 4, 'SEGURADORA CARGAS', 'AP-77', 1)");
        Viagem(cte, {cte});
        // For CT-e 1 this gives order 11, and the two rows below get the ids 11 (insurer 1) and 12
        // (insurer 2) by appending a digit to the CT-e id; the first test looks them up by those
        // ids.
        const std::string pedido = std::to_string(cte * 10 + cte);
        Exec(
            "INSERT INTO VELTA_FIS.CTE_VIAGEM_PEDIDO_SEGURO (ID_CTE_VIAGEM_PEDIDO_SEGURO, "
            "ID_CTE_VIAGEM_PEDIDO, ID_SEGURADORA) VALUES (" +
            c + "1, " + pedido + ", 1), (" + c + "2, " + pedido + ", 2)");
        Exec("INSERT INTO VELTA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_CTE) VALUES (" +
             c + ", 1, " + c + ")");
    }
    // The ids are fixed at 1 and 2, so one call per test is enough, however many CT-e Seguro adds
    // to the manifest.
    void SeguroManifesto() {
        Exec(
            "INSERT INTO VELTA_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE, RESPONSAVEL_SEGURO) "
            "VALUES (1, 1, 1), (2, 1, 1)");
    }
    // Expects one insurance row per CT-e, as the tests insert them; coluna goes into the SQL as it
    // stands, so it must be a column name.
    std::string Seg(int cte, const std::string& coluna) {
        return Scalar("SELECT " + coluna +
                      " FROM VELTA_FIS.CTE_SEGURO WHERE ID_CTE = " + std::to_string(cte))
            .AsString();
    }
    std::int64_t LinhasManifesto(const std::string& protocolo) {
        return Conta(
            "SELECT COUNT(1) FROM VELTA_FIS.MDFE_SEGURO_AVERBACAO WHERE NUMERO_AVERBACAO = '" +
            protocolo + "'");
    }
    // The password must not show up in a log line, whether the call to the insurer succeeded or
    // failed.
    static void SemSenha(const std::vector<std::string>& log) {
        for (const std::string& l : log)
            EXPECT_EQ(l.find(kSenha), std::string::npos) << l;
    }

    // The account must equal the one in SetUp's SEGURADORA row, since that row is what the console
    // signs in with.
    peers::InsurerPeer insurer{{kUsuario, kSenha, kCodAtm}, Esquemas() + "/cte_v4_0"};
};

}  // namespace

// Three steps in one console session give three calls to the insurer, in this order: the sending
// (calls[0]), the button (calls[1]) and the cancellation (calls[2]). The database is read only
// after the session, so the checks see the state after the cancellation.
TEST_F(AverbacaoTest, TheSentCTeIsEndorsedOnItsTripOrderAndOnceOnTheManifestThenCancelled) {
    CTe(1, 12, "D");
    Seguro(1);
    SeguroManifesto();
    std::vector<std::string> envio, botao;
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        Click(f.btnEnvia);
        // Copied before the next click, so that envio holds nothing the button writes.
        envio = Log(f);
        // Again from the button: the insurer answers "001" with the same
        // protocol, which counts as endorsed and inserts nothing more.
        Click(f.btnAverbarSeguroManual);
        botao = Log(f);
        CancelaCTe(ui, f);
    });
    Cria().gerenciarCTe();

    const std::string chave = ChaveCTe(12);
    const std::string protocolo = insurer.Protocol(chave);
    // An empty protocol has to stop the test: find("") succeeds on any text, so the later searches
    // for the protocol would pass without proving anything.
    ASSERT_FALSE(protocolo.empty()) << ::testing::PrintToString(envio);
    const auto calls = insurer.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].user, kUsuario);
    EXPECT_EQ(calls[0].codatm, kCodAtm);
    // The insurer must get the very XML stored for the CT-e, not one built again for the
    // endorsement.
    EXPECT_EQ(calls[0].xml, ColunaCTe(1, "ARQUIVO_CTE"));
    for (const auto& c : calls)
        EXPECT_EQ(c.errors, "") << c.xml.substr(0, 200);
    EXPECT_TRUE(TemLinha(envio,
                         "32768|Averbação Seguro. CTe 12 Averbado com Sucesso! "
                         "Protocolo Averbação: " +
                             protocolo))
        << ::testing::PrintToString(envio);
    EXPECT_TRUE(TemLinha(botao, "0|Iniciando processo de Averbação Seguro CTe..."));
    // The insurer's answer here is an error code, yet the console must report success, because
    // "001" comes with the protocol of the earlier endorsement.
    EXPECT_NE(calls[1].answer.find("<CODIGO>001</CODIGO>"), std::string::npos);
    EXPECT_TRUE(TemLinha(botao,
                         "32768|Averbação Seguro. CTe 12 Averbado com Sucesso! "
                         "Protocolo Averbação: " +
                             protocolo))
        << ::testing::PrintToString(botao);
    SemSenha(envio);
    SemSenha(botao);

    // The trip order's insurance of the same insurer took the protocol,
    // the other insurer's did not; the manifest lists it on one row only.
    EXPECT_EQ(Scalar("SELECT NUMERO_AVERBACAO FROM VELTA_FIS.CTE_VIAGEM_PEDIDO_SEGURO WHERE "
                     "ID_CTE_VIAGEM_PEDIDO_SEGURO = 11")
                  .AsString(),
              protocolo);
    EXPECT_TRUE(Scalar("SELECT NUMERO_AVERBACAO FROM VELTA_FIS.CTE_VIAGEM_PEDIDO_SEGURO WHERE "
                       "ID_CTE_VIAGEM_PEDIDO_SEGURO = 12")
                    .IsNull());
    // Remains "A" even though the button endorsed the CT-e a second time.
    EXPECT_EQ(Seg(1, "ORIGEM_AVERBACAO"), "A");
    // The user recorded is the one of the database session, not the insurer's web service user.
    EXPECT_EQ(Seg(1, "USUARIO_AVERBACAO"), Scalar("SELECT USER FROM DUAL").AsString());
    EXPECT_FALSE(Seg(1, "DATA_AVERBACAO").empty());
    // The last answer stored: the insurer's "001" with the same protocol.
    EXPECT_NE(Seg(1, "XML_RETORNO_AVERBACAO").find(protocolo), std::string::npos);

    // The cancellation went to the insurer with the cancellation XML and
    // removed the manifest's row of that protocol.
    EXPECT_EQ(ColunaCTe(1, "SITUACAO"), "C");
    EXPECT_EQ(calls[2].xml, ColunaCTe(1, "XML_CANCELAMENTO"));
    EXPECT_EQ(Seg(1, "SITUACAO_AVERBACAO"), "C");
    // The cancellation changes the status but keeps the endorsement's number, so the protocol can
    // still be traced.
    EXPECT_EQ(Seg(1, "NUMERO_AVERBACAO"), protocolo);
    EXPECT_FALSE(Seg(1, "DATA_CANCELAMENTO").empty());
    EXPECT_NE(Seg(1, "XML_RETORNO_CANCELAMENTO").find(protocolo), std::string::npos);
    EXPECT_EQ(LinhasManifesto(protocolo), 0);
    // The table as a whole must be empty too: this also catches a row left under another number,
    // which the count by protocol would miss.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_FIS.MDFE_SEGURO_AVERBACAO"), 0);
}

// The CT-e is sent once with the web service off; after that the button is clicked once per case,
// with a different failure scripted just before each click. Whatever the failure, the insurance
// must end as "P" and the log must end in a red line.
TEST_F(AverbacaoTest, InsurerErrorsAndFaultsLeaveTheCTePendingWithARedLine) {
    CTe(1, 12, "D");
    Seguro(1);
    // Sent without the web service, endorsed afterwards from the button.
    Exec("UPDATE VELTA_FIS.SEGURADORA SET UTILIZA_WEB_SERVICE = 0");
    // prepara scripts the failure and runs right before the click. Where the wording of a
    // transport error is not fixed, linha stops after "Erro: " and only that beginning is
    // compared.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        std::string linha;     // the red line (a part of it)
        std::string situacao;  // afterwards
    };
    // A scripted reply of the insurer's address.
    const auto falha = [&](int status, std::string corpo, std::string tipo, int atraso = 0) {
        // The arguments are captured by value because the returned function runs long after falha
        // has returned, when references to its parameters would dangle; this is needed to reach
        // insurer.
        return [=, this] {
            peers::Fault f;
            // A status of 0 or an empty body leaves the default of Fault in place; the stall case
            // uses both, so the delay is the only thing it changes.
            if (status != 0)
                f.status = status;
            if (!corpo.empty())
                f.body = corpo;
            f.contentType = tipo;
            f.delay = std::chrono::milliseconds(atraso);
            insurer.Http().ScriptFault("POST", peers::InsurerPeer::kPath, f);
        };
    };
    const std::vector<Caso> casos = {
        {"insurer error",
         [&] { insurer.ScriptError("002", "Valor da carga acima do limite da apólice"); },
         "Averbação Seguro. CTe 12. Erro: 002 | Valor da carga acima do limite da apólice", "P"},
        {"SOAP fault",
         falha(500, peers::InsurerPeer::FaultEnvelope("Serviço em manutenção"),
               "text/xml; charset=utf-8"),
         "Averbação Seguro. CTe 12. Erro: Serviço em manutenção", "P"},
        {"HTTP 500", falha(500, "Internal Server Error", "text/plain"),
         "Averbação Seguro. CTe 12. Erro: ", "P"},
        {"not XML", falha(200, "<html>manutencao", "text/html"),
         "Averbação Seguro. CTe 12. Erro: ", "P"},
        {"stall", falha(0, "", "text/xml", 4000), "Averbação Seguro. CTe 12. Erro: ", "P"},
    };
    std::vector<std::pair<std::string, std::vector<std::string>>> logs;
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        Click(f.btnEnvia);
        ASSERT_EQ(ColunaCTe(1, "SITUACAO"), "A");
        // With the web service off the CT-e is authorised without a single call, so the calls that
        // follow come from the button.
        EXPECT_TRUE(insurer.Calls().empty());
        Exec("UPDATE VELTA_FIS.SEGURADORA SET UTILIZA_WEB_SERVICE = 1");
        for (const Caso& c : casos) {
            // Cleared before each case, otherwise the "P" left by the case before would satisfy
            // the check even if this click recorded nothing.
            Exec("UPDATE VELTA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = NULL");
            c.prepara();
            Click(f.btnAverbarSeguroManual);
            // One entry per case in the order of casos, which lets the loop below pair logs[i]
            // with casos[i].
            logs.emplace_back(c.nome, Log(f));
            EXPECT_EQ(Seg(1, "SITUACAO_AVERBACAO"), c.situacao) << c.nome;
        }
    });
    Cria().gerenciarCTe();
    for (std::size_t i = 0; i < casos.size(); ++i) {
        const auto& log = logs[i].second;
        ASSERT_FALSE(log.empty()) << logs[i].first;
        // The failure has to be the last line, so nothing may be logged after it.
        EXPECT_EQ(log.back().substr(0, 4), "255|")
            << logs[i].first << ::testing::PrintToString(log);
        EXPECT_NE(log.back().find(casos[i].linha), std::string::npos)
            << logs[i].first << ::testing::PrintToString(log);
        for (const auto& l : log)
            EXPECT_EQ(l.find("32768|"), std::string::npos) << logs[i].first << l;
        SemSenha(log);
    }
}

// One failing CT-e must not end the run for the others: the insurer's first answer is an HTTP 500
// and the second is a normal one, and both CT-e go out with a single click.
TEST_F(AverbacaoTest, AFaultOnOneCTeLeavesItPendingAndTheNextIsEndorsed) {
    CTe(1, 12, "D");
    CTe(2, 13, "D");
    Seguro(1);
    // CT-e 2 gets only its own insurance row, without the trip order and manifest rows that Seguro
    // adds, so endorsing must also work when there is nothing further to update.
    Exec(
        "INSERT INTO VELTA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, "
        "ID_SEGURADORA) VALUES (2, 2, 4, 1)");
    peers::Fault f;
    f.status = 500;
    f.body = "Internal Server Error";
    f.contentType = "text/plain";
    // One scripted fault serves one request. It meets CT-e 1, which is sent first; the request for
    // CT-e 2 gets the regular answer.
    insurer.Http().ScriptFault("POST", peers::InsurerPeer::kPath, f);
    std::vector<std::string> log;
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        Click(f.btnEnvia);
        log = Log(f);
    });
    Cria().gerenciarCTe();
    EXPECT_EQ(Seg(1, "SITUACAO_AVERBACAO"), "P") << ::testing::PrintToString(log);
    EXPECT_EQ(Seg(2, "SITUACAO_AVERBACAO"), "A") << ::testing::PrintToString(log);
    // 13 is the CT-e's number, from which its key is made; 2 is its row id.
    EXPECT_EQ(Seg(2, "NUMERO_AVERBACAO"), insurer.Protocol(ChaveCTe(13)));
}

TEST_F(AverbacaoTest, PendingCancellationsAreRetriedWithinTheInsurersDays) {
    // Two cancelled CT-e whose endorsement cancellation is pending; the
    // second was issued longer ago than the insurer retries.
    for (int id : {1, 2}) {
        CTe(id, 11 + id, "C");
        // A cancelled CT-e ("C") with a stored endorsement number and status "P" stands for a
        // cancellation the insurer has not confirmed yet.
        Exec(
            "INSERT INTO VELTA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, "
            "ID_SEGURADORA, SITUACAO_AVERBACAO, XML_RETORNO_AVERBACAO, NUMERO_AVERBACAO) VALUES "
            "(" +
            std::to_string(id) + ", " + std::to_string(id) +
            ", 4, 1, 'P', '<RETORNO><AVERBADO/></RETORNO>', '065100000000009')");
    }
    // Against the 30 days in NUMERO_DIA_ENVIO, 2 days is inside the limit and 31 is one day past
    // it, so only CT-e 1 is tried again.
    Exec("UPDATE VELTA_FIS.CTE SET DATA_EMISSAO = SYSDATE - 2 WHERE ID_CTE = 1");
    Exec("UPDATE VELTA_FIS.CTE SET DATA_EMISSAO = SYSDATE - 31 WHERE ID_CTE = 2");
    std::vector<std::string> log;
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        Click(f.btnAverbarSeguroManual);
        log = Log(f);
    });
    Cria().gerenciarCTe();
    // Only the first went again; the insurer refused its (empty) XML, so it
    // stays pending for the next run.
    ASSERT_EQ(insurer.Calls().size(), 1u) << ::testing::PrintToString(log);
    EXPECT_TRUE(TemLinha(log,
                         "255|Averbação Seguro. CTe 12. Erro: 920 | XML do CT-e inválido: "
                         "documento desconhecido"))
        << ::testing::PrintToString(log);
    // Both remain "P" for different reasons: CT-e 1 was tried and refused, CT-e 2 was not tried.
    EXPECT_EQ(Seg(1, "SITUACAO_AVERBACAO"), "P");
    EXPECT_EQ(Seg(2, "SITUACAO_AVERBACAO"), "P");
}

// Calls the reader directly, without console or database. What decides the result is the element
// under RETORNO, with one exception: an ERRO with code "001" counts as endorsed.
TEST(AverbacaoRetorno, TheInsurersAnswersReadIntoTheRecord) {
    const TXMLAverbacao ja = lerRetornoAverbacao(
        "<RETORNO><ERRO><NUMDOC>12</NUMDOC><ERRODETALHE><CODIGO>001</CODIGO><DESCCOMPLETA>"
        "Documento já averbado.</DESCCOMPLETA><PROTOCOLO><DATA>05/03/2024</DATA><HORA>10:11:12"
        "</HORA><PROTOCOLONUMERO>0651000000077</PROTOCOLONUMERO></PROTOCOLO></ERRODETALHE>"
        "</ERRO></RETORNO>");
    EXPECT_EQ(ja.tipoRetorno, TTipoRetorno::trAverbado);
    EXPECT_EQ(ja.ProtocoloAverbacao, "0651000000077");
    EXPECT_EQ(ja.DataAverbacao, "05/03/2024");
    // The code is kept although the answer counts as endorsed, so a caller can still tell a
    // repeated endorsement from a first one.
    EXPECT_EQ(ja.CodigoErro, "001");
    const TXMLAverbacao teste = lerRetornoAverbacao(
        "<RETORNO><TESTE><NUMDOC>7</NUMDOC><PROTOCOLO><PROTOCOLONUMERO>0</PROTOCOLONUMERO>"
        "</PROTOCOLO></TESTE></RETORNO>");
    // A TESTE answer has its own type, so its protocol "0" is not taken for an endorsement.
    EXPECT_EQ(teste.tipoRetorno, TTipoRetorno::trTeste);
    EXPECT_EQ(teste.NumDoc, "7");
    // Text that is not XML and XML with an unknown element both throw; neither yields a
    // half-filled record.
    EXPECT_THROW(lerRetornoAverbacao("manutencao"), std::exception);
    EXPECT_THROW(lerRetornoAverbacao("<RETORNO><OUTRO/></RETORNO>"), std::exception);
}

// The demo's CT-e of load 7002 is endorsed when it is sent, as scripts/run
// serves it (the insurer's stand-in, this run's password in the settings).
TEST_F(KitConsoleDemo, TheDemoCTeIsEndorsedWhenItIsSent) {
    // This test has another fixture, so it starts its own peer. The password given here must equal
    // the one in the environment variable below, otherwise the sign-in would not match.
    peers::InsurerPeer seguradora{{"velta", "senha-desta-execucao", "DEMO-ATM"},
                                  Esquemas() + "/cte_v4_0"};
    seguradora.Start();
    setenv("VELTA_AVERBACAO_URL", seguradora.Url().c_str(), 1);
    setenv("VELTA_AVERBACAO_SENHA_36001", "senha-desta-execucao", 1);
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 7002);
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        f.PageControl1.SetActivePage(&f.TabSheetViagem);
        Click(f.btnEnvia);
    });
    dynamic_cast<TF_eDoc_Nativo*>(criarGerenciadorEdoc(0, 1))->gerenciarRomaneio();
    // Undone before the checks, because a failing ASSERT leaves the test at once and would skip
    // any cleanup placed after it.
    unsetenv("VELTA_AVERBACAO_URL");
    unsetenv("VELTA_AVERBACAO_SENHA_36001");
    seguradora.Stop();
    ASSERT_EQ(Coluna("VELTA_FIS.CTE", "ID_CTE", 32001, "SITUACAO"), "A");
    const auto calls = seguradora.Calls();
    // Exactly one call: the load's CT-e is endorsed once, with no click on the button.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].errors, "");
    const std::string protocolo =
        Coluna("VELTA_FIS.CTE_SEGURO", "ID_CTE", 32001, "NUMERO_AVERBACAO");
    EXPECT_FALSE(protocolo.empty());
    EXPECT_EQ(Coluna("VELTA_FIS.CTE_SEGURO", "ID_CTE", 32001, "SITUACAO_AVERBACAO"), "A");
    // The trip order's insurance row must take over the same protocol as the CT-e's own.
    EXPECT_EQ(Coluna("VELTA_FIS.CTE_VIAGEM_PEDIDO_SEGURO", "ID_CTE_VIAGEM_PEDIDO", 32001,
                     "NUMERO_AVERBACAO"),
              protocolo);
}
