// Service invoices in the kit console against the document server in process
// on 127.0.0.1: the RPS text of both layouts, the batch send with the key
// dialog per answer line, the already-existing RPS, the resolve, the discard
// and the e-mail to the taker's billing addresses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "../../KitConsoleFixture.h"
#include "../../SaidasGravadas.h"
#include "database/demo/DemoDatabase.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/nfse/U_eDocSetaChaveNFSe.h"
#include "framework/global/KeyLists.h"
#include "peers/common/HttpPeer.h"
#include "peers/document-server/Accounts.h"
#include "peers/document-server/DocumentServer.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"
#include "support/net/FakeSmtpServer.h"

using namespace velta;
using namespace velta::test;

namespace {

// The characters & ; = and % have a meaning of their own in form and query encoding. A client that
// sent the password unescaped would present a different one from the one hashed into the account,
// and the tests would fail at login.
const char* const kSenhaNfse = "n&f;s=e%1";

// Compares with the golden file (VELTA_UPDATE_GOLDEN=1 writes it).
void ConfereGolden(const std::string& atual, const std::string& nome) {
    const std::string caminho = std::string(VELTA_NFE_GOLDEN) + "/" + nome;
    // It is enough that the variable is set, whatever its value. The function then returns before
    // any comparison, so such a run proves nothing about the text.
    if (std::getenv("VELTA_UPDATE_GOLDEN")) {
        std::ofstream(caminho, std::ios::binary) << atual;
        return;
    }
    // Binary mode on both sides keeps the CR LF pairs of the RPS text as they are; text mode could
    // change them on some platforms and make equal files differ.
    std::ifstream in(caminho, std::ios::binary);
    std::stringstream s;
    // A missing golden file inserts nothing, so the comparison is against an empty string and
    // fails for any text that is not empty.
    s << in.rdbuf();
    EXPECT_EQ(atual, s.str()) << "golden " << nome;
}

// Fixture of the console tests: SetUp writes one company town, one client and its billing address,
// then Inicia brings up the document server and points company 1 at it. Tests add invoices with
// NFSe, act inside the opened console and afterwards read the database and the requests the peer
// recorded.
class NFSeTest : public KitConsoleTest {
protected:
    NFSeTest() : KitConsoleTest(true) {}
    void SetUp() override {
        KitConsoleTest::SetUp();
        Exec(
            "INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
            "VALUES (1, 'SAO PAULO', 'SP', 3550308)");
        Exec(
            "INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
            "VALUES (2, 'CAMPINAS', 'SP', 3509502)");
        // This postal code ties company 1 to town 1. The tests expect that town's name, SAO PAULO,
        // back as NomeCidade in the resolve, export and print requests.
        Exec("INSERT INTO VELTA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('01310100', 1)");
        Exec(
            "UPDATE VELTA_FIS.EMPRESA SET CEP = '01310100', INSCRICAO_MUNICIPAL = '4455667', "
            "EMAIL_FINANCEIRO = 'financeiro@velta.com.br' WHERE CODIGO_EMPRESA = 1");
        Exec("UPDATE VELTA_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 2");
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (900, 'CLINICA BOM PASTO')");
        // The e-mail test expects its first mail at this address, and the Birigui RPS carries it
        // as EmailDestinatario. Further addresses of the taker need the same ID_ENTIDADE and
        // TIPO_MAIL.
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, "
            "EMAIL) VALUES (1, 900, 'FA', 'contas@bompasto.com.br')");
        // The client is tied to its addresses by ID_ENTIDADE 900. The tax number, postal code and
        // phone are stored with their punctuation, so the code that writes the RPS meets them in
        // that form.
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, UF, CGC, "
            "ENDERECO, NUMERO, BAIRRO, CIDADE, CEP, TELEFONE, INSCRICAO_ESTADUAL, "
            "ENDERECO_COBRANCA) VALUES (900, 'CLINICA VETERINARIA BOM PASTO LTDA', 900, 'SP', "
            "'12.345.678/0001-95', 'RUA DAS PALMEIRAS', '120', 'CENTRO', 'CAMPINAS', '13010-000', "
            "'(19) 3232-1010', '244.555.666.777', 'CAIXA POSTAL 77')");
        // Must follow the base SetUp, since it uses the database and the certificate maker that
        // the base fixture provides.
        Inicia();
    }
    void TearDown() override {
        // The base fixture is taken down while the server still answers; the peer stops only
        // afterwards.
        KitConsoleTest::TearDown();
        // The peer is null when SetUp failed before Inicia created it, because gtest calls
        // TearDown in that case too.
        if (peer)
            peer->Stop();
        // The environment belongs to the process, not to the test. Left set, the variables would
        // send later tests in the same run to a database in a temporary folder that is gone.
        unsetenv("VELTA_EDOC_NFSE_BASE");
        unsetenv("VELTA_EDOC_NFSE_MUNICIPIO_IBGE");
    }
    // Builds the one account the server knows, starts the server on the peer and writes port and
    // password into the parameters of company 1, which is where the console finds them.
    void Inicia() {
        peers::docserver::Account a;
        a.section = "empresa";
        // Digits only, the same form the tests expect in the filters sent to the server, as in
        // cnpj=11222333000181.
        a.cnpj = "11222333000181";
        a.grupo = "DEMO";
        a.usuario = "velta";
        // The account holds only the hash, while the plain password goes into the parameters
        // below. Both come from the same constant, so they cannot drift apart.
        a.senhaHash = peers::docserver::HashPassword(kSenhaNfse, 1000);
        a.delimitador = "|";
        a.uf = "SP";
        a.certificado =
            pki.CompanyPkcs12("FRIGORIFICO VELTA LTDA", "11222333000181", "p", -10, 365);
        a.senhaCertificado = "p";
        peers::docserver::ServerOptions o;
        o.accounts = {a};
        o.schemasFolder = std::string(VELTA_DATA_DIR) + "/fiscal/schemas";
        o.smtpHost = "127.0.0.1";
        // The fake mail server is a member and so exists before SetUp runs; its port can be read
        // here.
        o.smtpPort = smtp.Port();
        server = std::make_unique<peers::docserver::DocumentServer>(o);
        peer = std::make_unique<peers::HttpPeer>();
        // The handlers are attached before the peer starts, so no request can arrive without one,
        // and the port is read after the start.
        server->Attach(*peer);
        peer->Start();
        db::Params p;
        p.CreateParam("PORTA").SetAsString(std::to_string(peer->Port()));
        // Bound as a parameter, the password reaches the column unchanged, with no SQL quoting to
        // care about.
        p.CreateParam("SENHA").SetAsString(kSenhaNfse);
        Db().ExecSQL(
            "UPDATE VELTA_NFE.PARAMETROS SET EDOC_PORTA = :PORTA, EDOC_SENHA = :SENHA WHERE "
            "CODIGO_EMPRESA = 1",
            p);
    }
    // A service invoice of the client with its services and titles.
    void NFSe(int id, int numero, const std::string& situacao, int titulos) {
        // The same id serves as SEQUENCIAL_NOTA_SAIDA and as ID_NOTA_FISCAL, which joins the two
        // records of the invoice and lets the tests look it up by one number.
        const std::string i = std::to_string(id);
        // The line break in OBSERVACOES_CORPO is deliberate: the generic RPS must carry the
        // observation on one line, since a break inside a value would split its NAME=value line.
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
            "ID_NOTA_FISCAL, CODIGO_CLIENTE, CODIGO_ATIVIDADE_SERVICO, OBSERVACOES_CORPO, "
            "VALOR_TOTAL, DATA_EMISSAO) VALUES (" +
            i + ", 1, " + std::to_string(numero) + ", " + i +
            ", 900, '0501', 'Servico de\nclassificacao de carcacas', 1500, TO_DATE('10/12/2026', "
            "'DD/MM/YYYY'))");
        // The tests pass D for an invoice in typing and P for one whose result is still to be
        // resolved; a successful send turns D into A.
        Exec(
            "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
            "SERIE, MODELO, ESPECIE, SITUACAO, FORMA_EMISSAO, TIPO_DOCUMENTO, ORIGEM, "
            "SEQUENCIAL_NOTA, ID_ENTIDADE_DEST, NOME_DEST, DATA_EMISSAO, VALOR_TOTAL, "
            "DATA_CRIACAO) VALUES (" +
            i + ", 1, " + std::to_string(numero) + ", '1', 'SE', 'NFSE', '" + situacao +
            "', 1, 1, 'A', " + i +
            ", 900, 'CLINICA BOM PASTO', TO_DATE('10/12/2026', 'DD/MM/YYYY'), 1500, SYSDATE)");
        // Item keys are the id times ten and the next number, so invoice 701 gets 7010 and 7011.
        // The items are worth 10 x 100 = 1000 and 1 x 500 = 500, which adds up to the 1500 of the
        // invoice header.
        const std::string s = std::to_string(id * 10);
        Exec(
            "INSERT INTO VELTA_MAT.ITEM_NOTA_SERVICO (ID_ITEM_NOTA_SERVICO, "
            "SEQUENCIAL_NOTA_SAIDA, DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, "
            "CODIGO_ATIVIDADE, NATUREZA_OPERACAO, ALIQUOTA_ISSQN, BASE_PIS, ALIQUOTA_PIS, "
            "BASE_COFINS, ALIQUOTA_COFINS, ALIQUOTA_IR) VALUES (" +
            s + ", " + i +
            ", 'CLASSIFICACAO DE CARCACAS', 10, 100, 1000, '0501', 1, 2, 1000, 0.65, 1000, 3, "
            "1.5)");
        Exec(
            "INSERT INTO VELTA_MAT.ITEM_NOTA_SERVICO (ID_ITEM_NOTA_SERVICO, "
            "SEQUENCIAL_NOTA_SAIDA, DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, "
            "CODIGO_ATIVIDADE, NATUREZA_OPERACAO, ALIQUOTA_ISSQN, BASE_PIS, ALIQUOTA_PIS, "
            "BASE_COFINS, ALIQUOTA_COFINS, ALIQUOTA_IR) VALUES (" +
            s + " + 1, " + i +
            ", 'LAUDO DE INSPECAO', 1, 500, 500, '0502', 1, 5, 500, 0.65, 500, 3, 1.5)");
        // Title keys are id * 10 + t: invoice 706 with three titles gets 7061 to 7063. More than
        // ten titles would run into the keys of the next id. The value is an integer division,
        // 1500 / 3 = 500, so use a count that divides 1500. With zero titles the loop does not run
        // and nothing is divided.
        for (int t = 1; t <= titulos; ++t) {
            const std::string st = std::to_string(id * 10 + t);
            // Due dates follow the title number, the first on 10/01/2027, the second on 11/01/2027
            // and so on.
            Exec(
                "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                "NUMERO_TITULO, CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO) VALUES (" +
                st + ", 1, '" + std::to_string(numero) + "/" + std::to_string(t) + "', 900, " +
                std::to_string(1500 / titulos) + ", TO_DATE('" + std::to_string(9 + t) +
                "/01/2027', 'DD/MM/YYYY'))");
            Exec(
                "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                "SEQUENCIAL_NOTA_SAIDA) VALUES (" +
                st + ", " + i + ")");
        }
        // Puts the invoice in key list 30, the number the tests hand to gerenciarNFSe. An invoice
        // left out of the list would not be among those the console is asked to manage.
        InsereClausulaIn(30, id);
    }
    std::string Situacao(int id) {
        return Scalar("SELECT SITUACAO FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " +
                      std::to_string(id))
            .AsString();
    }
    // Returns copies of the recorded requests for one action, in the order they arrived. The path
    // must match exactly, and requests from before the last ClearRequests are not seen.
    std::vector<peers::RecordedRequest> Pedidos(const std::string& caminho) {
        std::vector<peers::RecordedRequest> out;
        for (const auto& r : peer->Requests())
            if (r.path == "/ManagerAPIWeb/nfse/" + caminho)
                out.push_back(r);
        return out;
    }
    // The RPS text of one invoice with the console's parameters of company 1.
    std::string Rps(TF_eDoc_Nativo& c, int id) {
        // The parameters are set again on each call, so a test can change the company's town
        // between two calls on the same console and get the other layout.
        c.setarParametrosEDocNFCe(1, TTipoConexao::tcBDE, TOrigemEnvio_Log::oeGerenciadoreDOC, 0);
        TNFe r;
        // Only the id is filled in; the generator works out the rest from it and leaves the text
        // in NFe.
        r.id_nota = id;
        c.gerarNFSe(r);
        return r.NFe->Text();
    }
    std::string Log(TF_eDoc_Nativo& c) {
        std::string texto;
        // Each line ends in a single line feed, which lets a test search for a message that spans
        // two log lines.
        for (const auto& l : c.RichProgresso.RichLines())
            texto += l.Text + "\n";
        return texto;
    }

    // Members are destroyed in reverse order: first the peer, then the server attached to it, and
    // last the mail server whose port the server was given.
    velta::testing::FakeSmtpServer smtp;
    std::unique_ptr<peers::docserver::DocumentServer> server;
    std::unique_ptr<peers::HttpPeer> peer;
};

// The key dialog of one answer line: it shows the line's document.
void ChaveCancelada(ScriptedUi& ui, const std::string& numero) {
    // The expectation is registered before the click that opens the dialog, because a modal form
    // holds the caller until it closes. The number is captured by value since the lambda runs
    // after this function has returned.
    ui->ExpectModal("TF_eDocSetaChaveNFSe", [numero](ui::Form& form) {
        auto& d = dynamic_cast<TF_eDocSetaChaveNFSe&>(form);
        EXPECT_EQ(d.edNFSe.Text(), numero);
        // Cancelling gives no key. The invoice is authorised all the same, as the tests that use
        // this helper check.
        Click(d.B_Cancela);
    });
}

}  // namespace

TEST_F(NFSeTest, SendOfTwoServiceInvoicesPostsOneBatchAndAuthorisesEachLine) {
    NFSe(701, 1201, "D", 1);
    NFSe(702, 1202, "D", 2);
    // The kit's NFS-e table, where the typed key marks a rejected RPS sent.
    velta::testing::TempFolder pasta;
    const std::string base = pasta.Path() + "/edocnfse.db";
    {
        // The inner block closes this connection before the console opens the same file.
        db::Database kit("EdocNFSe_teste");
        kit.Params().SetValue("SERVER NAME", base);
        kit.Create();
        kit.ExecSQL(
            "CREATE TABLE TspdNFSe (nrps VARCHAR2(20), situacao VARCHAR2(20), nprotocolo "
            "VARCHAR2(200), dtautorizacao DATE, nnota VARCHAR2(20), codverificacao VARCHAR2(20))");
        // Only 1201 has a row, and it is rejected. Invoice 1202 has none, so at the end the table
        // must still hold a single row.
        kit.ExecSQL("INSERT INTO TspdNFSe (nrps, situacao) VALUES ('1201', 'REJEITADA')");
    }
    // Both variables are set before the console is created. The town code is that of SAO PAULO in
    // the fixture and comes back at the end of the stored protocol.
    setenv("VELTA_EDOC_NFSE_BASE", base.c_str(), 1);
    setenv("VELTA_EDOC_NFSE_MUNICIPIO_IBGE", "3550308", 1);

    // The lambda runs when gerenciarNFSe opens the console further down, not here. Whatever the
    // click will bring up has to be announced inside it beforehand, in the order of appearance.
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        EXPECT_TRUE(f.telaNFSeAtiva());
        ui->ExpectModal("TF_eDocSetaChaveNFSe", [](ui::Form& form) {
            auto& d = dynamic_cast<TF_eDocSetaChaveNFSe&>(form);
            EXPECT_EQ(d.edNFSe.Text(), "1201");
            // The first key is too short and gets the message asking for a key, with the dialog
            // still open; the second, with four characters on each side, is accepted.
            Fill(d.edChave, "abc-xyz");
            Click(d.B_OK);
            Fill(d.edChave, "abcd-xyzw");
            Click(d.B_OK);
        });
        ui->ExpectMessage("Informe a chave!");
        ui->ExpectMessage("Ok, chave aplicada!");
        ChaveCancelada(ui, "1202");
        Click(f.btnEnvia);
        const std::string log = Log(f);
        EXPECT_NE(log.find("NFSe 1201 adicionada ao lote."), std::string::npos) << log;
        EXPECT_NE(log.find("NFS-e: 1201 : NFS-e autorizada pela prefeitura de SAO PAULO"),
                  std::string::npos)
            << log;
    });
    // Opens the console and runs the lambda above. The checks that follow look at what the session
    // left behind.
    Cria().gerenciarNFSe(30);

    // Both are authorised although the dialog of 1202 was cancelled: the key does not decide the
    // state of the invoice.
    EXPECT_EQ(Situacao(701), "A");
    EXPECT_EQ(Situacao(702), "A");
    EXPECT_FALSE(
        Scalar("SELECT NUMERO_PROTOCOLO FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 702")
            .IsNullOrEmpty());
    // One batch, its lines as golden; each invoice keeps its own RPS.
    const auto envios = Pedidos("envia");
    // An ASSERT rather than an EXPECT, because the next line indexes the list and would read past
    // an empty one.
    ASSERT_EQ(envios.size(), 1u);
    const std::string lote = envios[0].Field("arquivo");
    ConfereGolden(lote, "nfse/lote_generico.tx2");
    const std::string rps701 =
        Scalar("SELECT ARQUIVO_TX2 FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 701")
            .AsString();
    // A search backwards from position 0 can only match at the start, so comparing with 0 means
    // "starts with". The same idiom is used further down.
    EXPECT_EQ(rps701.rfind("INCLUIRRPS\r\nNUMERORPS=1201\r\n", 0), 0u) << rps701;
    // The text stored with the invoice must appear in the batch unchanged, so what is kept is
    // exactly what was sent.
    EXPECT_NE(lote.find(rps701), std::string::npos);
    // Resolve after the send names the company's town; consult by handle.
    const auto resolves = Pedidos("resolve");
    ASSERT_EQ(resolves.size(), 2u);
    EXPECT_EQ(resolves[0].Field("NomeCidade"), "SAO PAULO");
    EXPECT_FALSE(resolves[0].Field("Handle").empty());
    const auto consultas = Pedidos("consulta");
    ASSERT_EQ(consultas.size(), 2u);
    // The consult must use the very handle the resolve sent, not the RPS number.
    EXPECT_EQ(consultas[0].Query("Filtro"), "handle=" + resolves[0].Field("Handle"));
    EXPECT_EQ(consultas[0].Query("Campos"),
              "nprotocolo,idintegracao,motivo,situacao,envemail,email,dtCancelamento,"
              "dtAutorizacao,nrps,serie,nprotcanc");

    // The typed key reached the kit's table for the rejected RPS only.
    auto kit = std::make_unique<db::Database>("EdocNFSe_leitura");
    kit->Params().SetValue("SERVER NAME", base);
    kit->Open();
    db::Statement s = kit->Prepare("SELECT situacao, nprotocolo, nnota FROM TspdNFSe");
    // The statement has no parameters but is still bound, with an empty set, before the first
    // step.
    s.Bind(db::Params());
    ASSERT_TRUE(s.Step());
    EXPECT_EQ(s.Value(0).AsString(), "ENVIADA");
    // The key typed as abcd-xyzw is stored in capitals and begins the protocol text; a date with a
    // zero time and the town code follow.
    EXPECT_EQ(s.Value(1).AsString().rfind("ABCD-XYZW_", 0), 0u);
    EXPECT_NE(s.Value(1).AsString().find(" 00:00:00_1_3550308"), std::string::npos);
    EXPECT_EQ(s.Value(2).AsString(), "1201");
    s.Reset();
}

TEST_F(NFSeTest, AnExistingRpsIsConsultedByNumberAndSeriesWithoutTheDialog) {
    NFSe(703, 123, "D", 1);
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        // Only the first send gets a dialog expectation. The second click has none, so it has to
        // get by without opening one.
        ChaveCancelada(ui, "123");
        Click(f.btnEnvia);
        EXPECT_EQ(Situacao(703), "A");
        // Typed again by hand: the server keeps the RPS already.
        Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 703");
        // The state was changed directly in the table, so the open query still holds the old row.
        // Closing and opening it makes the console see the invoice as being in typing.
        f.Q_NFSe.Close();
        f.Q_NFSe.Open();
        // Drops the requests of the first send, so that the counts below speak of the second one
        // alone.
        peer->ClearRequests();
        Click(f.btnEnvia);
    });
    Cria().gerenciarNFSe(30);
    EXPECT_EQ(Situacao(703), "A");
    const auto consultas = Pedidos("consulta");
    ASSERT_EQ(consultas.size(), 1u);
    // The invoice is found by company, number and series, with the blanks of the filter sent as
    // plus signs.
    EXPECT_EQ(consultas[0].Query("Filtro"), "cnpj=11222333000181+and+nrps=123+and+serie=1");
    EXPECT_EQ(consultas[0].Query("Visao"), "TspdNFSe");
    EXPECT_TRUE(Pedidos("resolve").empty());
}

TEST_F(NFSeTest, ResolveOfAnUnknownNfseGoesBackToTypingAndTheDiscardFails) {
    // The invoice is in state P, but nothing was ever sent to this server, so no consult can find
    // it.
    NFSe(704, 1204, "P", 1);
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        Click(f.btnResolve);
        const std::string log = Log(f);
        EXPECT_NE(log.find("  NFSe não localizada...\nConsultando segunda tentativa......\n"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find("  NFSe não localizada, envie-a novamente..."), std::string::npos);
        try {
            // The discard looks for the handle first and throws when the server knows none. The
            // message is joined from parts without separators, hence the missing blanks in the
            // expected text.
            f.descartarNFSe(704);
            FAIL() << "discarded";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(),
                      "Problemas ao descartar NFse do Manager e-Doc!NFSe não encontrada no "
                      "Manager e-Doc! CNPJ 11222333000181Código Integração: 704");
        }
    });
    Cria().gerenciarNFSe(30);
    EXPECT_EQ(Situacao(704), "D");
    const auto consultas = Pedidos("consulta");
    // Two consults come from the resolve, first by integration id, which is the invoice id 704,
    // then by company, number and series. The third is the discard asking for the handle.
    ASSERT_EQ(consultas.size(), 3u);
    EXPECT_EQ(consultas[0].Query("Filtro"), "idintegracao=704");
    EXPECT_EQ(consultas[1].Query("Filtro"), "cnpj=11222333000181+and+nrps=1204+and+serie=1");
    EXPECT_EQ(consultas[2].Query("Campos"), "handle");
    // Without a handle the discard stops before posting anything.
    EXPECT_TRUE(Pedidos("descarta").empty());
}

TEST_F(NFSeTest, RpsOfBiriguiWritesInstalmentsOnlyForTwoOrMoreTitles) {
    // The town name on the company record chooses the RPS layout; the last part of the test
    // changes it to get the generic one.
    Exec("UPDATE VELTA_FIS.EMPRESA SET CIDADE = 'Birigui' WHERE CODIGO_EMPRESA = 1");
    NFSe(705, 1205, "D", 1);
    NFSe(706, 1206, "D", 3);
    // The console is created but never opened, since only the text generator is needed here.
    TF_eDoc_Nativo& c = Cria();
    const std::string um = Rps(c, 705);
    const std::string tres = Rps(c, 706);
    auto conta = [](const std::string& t, const std::string& s) {
        std::size_t n = 0;
        // The search goes on one character after each hit, and a text that does not occur counts
        // as zero.
        for (auto i = t.find(s); i != std::string::npos; i = t.find(s, i + 1))
            ++n;
        return n;
    };
    // A single title gives no instalment record. Three titles give three, numbered 1206/1 to
    // 1206/3, each worth 1500 / 3 = 500.00.
    EXPECT_EQ(conta(um, "INCLUIRFATURA"), 0u);
    EXPECT_EQ(conta(tres, "INCLUIRFATURA\r\nNumFatura=1206/"), 3u);
    EXPECT_NE(tres.find("NumFatura=1206/1\r\nVencimentoFatura=10/01/2027\r\nValorFatura=500.00"),
              std::string::npos)
        << tres;
    // The town's own record, services after it, the e-mail lines last.
    EXPECT_EQ(um.rfind("INCLUIRRPS\r\nNUMERORT=1205\r\nCODIGOSERIERT=1\r\n", 0), 0u) << um;
    EXPECT_EQ(conta(um, "INCLUIRSERVICO\r\nQUANTIDADE="), 2u);
    EXPECT_NE(um.find("INSCRICAOMUNICIPALEMISSOR=555555"), std::string::npos);
    EXPECT_NE(um.find("IMPOSTORETIDO=False\r\nSALVARSERVICO"), std::string::npos);
    // The key columns the console reads along with the data must not end up as lines of the text.
    EXPECT_EQ(um.find("ID_ITEM_NOTA_SERVICO"), std::string::npos);
    EXPECT_EQ(um.find("ID_NOTA_FISCAL="), std::string::npos);
    EXPECT_NE(um.find("SALVARSERVICO\r\nEmailDestinatario=contas@bompasto.com.br\r\n"),
              std::string::npos)
        << um;

    // A generic town, no titles: the printing data is a blank before the
    // observation, made one line.
    Exec("UPDATE VELTA_FIS.EMPRESA SET CIDADE = 'SAO PAULO' WHERE CODIGO_EMPRESA = 1");
    // Removing the links is enough to leave the invoice without titles; the titles themselves stay
    // in their table.
    Exec("DELETE FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER");
    const std::string generico = Rps(c, 705);
    EXPECT_NE(
        generico.find("\r\nDADOSIMPRESSAO=|Observacao=Servico de classificacao de carcacas\r\n"),
        std::string::npos)
        << generico;
    // Totals over both services: 0.65% of 1500 is 9.75 and 3% of 1500 is 45.00.
    EXPECT_NE(generico.find("VALORPIS=9.75\r\nVALORCOFINS=45.00\r\n"), std::string::npos);
}

TEST_F(NFSeTest, EmailGoesToEveryBillingAddressOfTheTaker) {
    // Both invoices belong to client 900, and so share its billing addresses.
    NFSe(707, 1207, "D", 1);
    NFSe(708, 1208, "D", 1);
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
        "VALUES (2, 900, 'FA', 'diretoria@bompasto.com.br')");
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        ChaveCancelada(ui, "1207");
        ChaveCancelada(ui, "1208");
        Click(f.btnEnvia);
        // 1208 goes back to typing before the selection is read, which leaves one invoice that may
        // be mailed and one that may not.
        Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 708");
        db::Query& sel = *f.selecionarNFSe();
        // One in typing: refused, naming it.
        ui->ExpectMessage(
            "Para a(s) NFSe(s) 1208 selecionada(s) não é permitido envio de email! Somente é "
            "permitido enviar e-mail de NFSes Autorizadas ou Canceladas! ");
        // The check starts at the first row, so that it passes over the allowed 1207 and still
        // refuses the selection because of 1208.
        sel.First();
        EXPECT_THROW(f.verificaSelecaoReenviarEmailNFSe(sel), rtl::EAbort);
        sel.First();
        // Two steps from the first of two rows put the query past its end, which counts as nothing
        // selected.
        sel.Next();
        sel.Next();
        ui->ExpectMessage("Atenção! Selecione uma NFS-e para prosseguir! ");
        EXPECT_THROW(f.verificaSelecaoReenviarEmailNFSe(sel), rtl::EAbort);

        peer->ClearRequests();
        f.RichProgresso.Clear();
        f.enviarEmailNFSe("", 707, 900, "1207", "CLINICA BOM PASTO");
        const std::string log = Log(f);
        EXPECT_NE(log.find("! Nota: 1207 ! Destinatário :CLINICA BOM PASTO"), std::string::npos)
            << log;
    });
    Cria().gerenciarNFSe(30);
    const auto emails = Pedidos("email");
    // One request for each address of the taker, both for the same invoice.
    ASSERT_EQ(emails.size(), 2u);
    // The mails may arrive after the console has returned, so the test waits up to five seconds
    // before reading them.
    ASSERT_TRUE(smtp.WaitForMails(2, std::chrono::seconds(5)));
    const auto mails = smtp.Mails();
    // Each mail has a single recipient, in the order of the address records.
    EXPECT_EQ(mails[0].recipients, std::vector<std::string>{"contas@bompasto.com.br"});
    EXPECT_EQ(mails[1].recipients, std::vector<std::string>{"diretoria@bompasto.com.br"});
    // "Envio de Nota de Serviço Eletronica - 1207", as the mail header carries it.
    EXPECT_NE(mails[0].data.find("RW52aW8gZGUgTm90YSBkZSBTZXJ2acOnbyBFbGV0cm9uaWNhIC0gMTIwNw=="),
              std::string::npos)
        << mails[0].data;
}

// "Exporta XML" asks the server for the invoice's own number in the
// company's town and keeps the file it answers; an answer naming another
// host or a file that is not XML writes nothing.
TEST_F(NFSeTest, ExportKeepsTheServersFileOfTheInvoiceAndRefusesOtherAnswers) {
    NFSe(709, 1209, "D", 1);
    velta::testing::TempFolder pasta;
    // The text file is served by the peer itself, so the host is accepted and only the content can
    // be the reason for refusing it.
    peer->On("GET", "/ManagerAPIWeb/arquivos/nao-xml.txt", [](const peers::RecordedRequest&) {
        peers::Reply r;
        r.body = "EXPORTACAO EM ANDAMENTO";
        r.contentType = "text/plain";
        return r;
    });
    const std::string arquivo = pasta.Path() + "/1209.xml";
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        ChaveCancelada(ui, "1209");
        Click(f.btnEnvia);
        // A failed ASSERT leaves only this lambda; the test goes on after gerenciarNFSe, where the
        // checks on the requests then fail as well.
        ASSERT_EQ(Situacao(709), "A");
        f.b_SelecionarTodos.Click();
        // Announces what one export shows, in order: the question, the folder dialog and, if erro
        // is given, the failure message. A null erro means that no message may appear; an empty
        // one asks for the message without fixing its ending.
        auto exporta = [&](const char* erro) {
            ui->ExpectMessage("Deseja realmente Exportar o XML?").Answer(ui::mrYes);
            ui->ExpectFileDialog(ui::FileDialogRequest::Kind::Folder).AnswerPaths({pasta.Path()});
            if (erro)
                ui->ExpectMessageContaining(std::string("Problemas ao exportar XML!\r") + erro);
            Click(f.btnExporta);
        };
        // The first answer names another host, with the right port and a plausible path; the
        // second names the right host but a file that is not XML.
        const struct {
            std::string resposta;
            const char* erro;
        } recusas[] = {
            {"http://127.0.0.2:" + std::to_string(peer->Port()) + "/ManagerAPIWeb/arquivos/x.xml",
             ""},
            {peer->BaseUrl() + "/ManagerAPIWeb/arquivos/nao-xml.txt",
             "O arquivo informado pelo Manager eDoc não é um XML."},
        };
        for (const auto& r : recusas) {
            // The scripted answer replaces the server's own for the export that follows it. The
            // last export has none scripted and gets the real file.
            server->ScriptReply("nfse", "exportaxml", r.resposta);
            exporta(r.erro);
            // Checked after each refusal, since a file left by one would be taken for the result
            // of the successful export.
            EXPECT_FALSE(std::filesystem::exists(arquivo)) << r.resposta;
        }
        // Leaves only the successful export to be counted below.
        peer->ClearRequests();
        exporta(nullptr);
    });
    Cria().gerenciarNFSe(30);
    const auto pedidos = Pedidos("exportaxml");
    ASSERT_EQ(pedidos.size(), 1u);
    // Both ends of the number range are the invoice's own number, so the export cannot bring in
    // its neighbours.
    EXPECT_EQ(pedidos[0].Field("NInicial"), "1209");
    EXPECT_EQ(pedidos[0].Field("NFinal"), "1209");
    EXPECT_EQ(pedidos[0].Field("NomeCidade"), "SAO PAULO");
    EXPECT_EQ(pedidos[0].Field("DtInicial"), "10/12/2026");
    EXPECT_EQ(pedidos[0].Field("CNPJ"), "11222333000181");
    // The bytes the server handed out, as they came.
    const std::string xml = velta::testing::ReadFileText(arquivo);
    EXPECT_EQ(xml.rfind("<?xml", 0), 0u) << xml;
    EXPECT_NE(xml.find("<nrps>1209</nrps>"), std::string::npos) << xml;
}

// An authorised NFS-e previews as the document server's PDF opened on the
// desktop; "Imprime" has the server print it on its default printer, or,
// with PDF printing, hands the server's PDF to the print queue.
TEST_F(NFSeTest, PreviewAndPrintOfAnAuthorisedNfseGoThroughTheDocumentServer) {
    NFSe(710, 1210, "D", 1);
    velta::testing::TempFolder pasta;
    // Records what would go to the desktop opener and the print queue, so that no real program is
    // needed.
    SaidasGravadas saidas(pasta.Path());
    // Declared outside the lambda because the form's log is copied here and read after the console
    // has returned.
    std::string log;
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        ChaveCancelada(ui, "1210");
        Click(f.btnEnvia);
        ASSERT_EQ(Situacao(710), "A");
        f.b_SelecionarTodos.Click();
        peer->ClearRequests();
        Click(f.btnPreview);
        ui->ExpectMessage("Documentos impressos na impressora padrão!");
        Click(f.btnImprime);
        // The flag is set between two clicks without reopening the query, and the second print
        // must follow it.
        Exec(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET IMPRIME_DOCUMENTO_PDF = 1 WHERE ID_NOTA_FISCAL = "
            "710");
        Click(f.btnImprime);
        log = Log(f);
    });
    Cria().gerenciarNFSe(30);
    EXPECT_EQ(log.find("Exception"), std::string::npos) << log;
    const auto pedidos = Pedidos("imprime");
    ASSERT_EQ(pedidos.size(), 3u);
    for (const auto& pedido : pedidos) {
        EXPECT_EQ(pedido.Query("NumRPS"), "1210");
        EXPECT_EQ(pedido.Query("SerieRPS"), "1");
        EXPECT_EQ(pedido.Query("NomeCidade"), "SAO PAULO");
    }
    // The three requests are in the order of the clicks: the preview and the PDF print ask for an
    // address with url=1, while the plain print has Url=0 and leaves the printing to the server.
    EXPECT_EQ(pedidos[0].Query("url"), "1");
    EXPECT_EQ(pedidos[1].Query("Url"), "0");
    EXPECT_EQ(pedidos[1].Query("ModoImpressao"), "Impressora");
    EXPECT_EQ(pedidos[1].Query("Impressora"), "");
    EXPECT_EQ(pedidos[1].Query("quantidade"), "1");
    EXPECT_EQ(pedidos[2].Query("url"), "1");
    // The server's PDF reached the opener and the print queue.
    ASSERT_EQ(saidas.Recebidos(os::kOpenProgram, 1).size(), 1u);
    EXPECT_NE(saidas.TextoDoPdf(os::kOpenProgram).find("espelho do RPS 1210"), std::string::npos);
    ASSERT_EQ(saidas.Recebidos(os::kPrintProgram, 1).size(), 1u);
    EXPECT_NE(saidas.TextoDoPdf(os::kPrintProgram).find("espelho do RPS 1210"), std::string::npos);
}

namespace {

// The demo database as scripts/run serves it: the services company's
// account at the document server, its address and password as velta-host
// writes them.
class NFSeDemoTest : public UiTest {
protected:
    void SetUp() override {
        // The database file is created complete in the temporary folder before the connection
        // opens it.
        velta::database::demo::CreateDemoDatabase(pasta / "demo.db", "TESTE",
                                                  velta::testing::SchemaTemplate());
        base.Params().Add("SERVER NAME=" + (pasta / "demo.db"));
        base.Open();
        peers::docserver::Account a;
        a.section = "servicos";
        a.cnpj = "11222333004764";
        a.grupo = "SERVICOS";
        a.usuario = "velta";
        a.senhaHash = peers::docserver::HashPassword(kSenhaNfse, 1000);
        a.certificado = pki.CompanyPkcs12("FRIGORIFICO DEMONSTRACAO SERVICOS LTDA",
                                          "11222333004764", "p", -10, 365);
        a.senhaCertificado = "p";
        peers::docserver::ServerOptions o;
        o.accounts = {a};
        o.schemasFolder = std::string(VELTA_DATA_DIR) + "/fiscal/schemas";
        server = std::make_unique<peers::docserver::DocumentServer>(o);
        server->Attach(peer);
        peer.Start();
        db::Params p;
        p.CreateParam("PORTA").SetAsString(std::to_string(peer.Port()));
        p.CreateParam("SENHA").SetAsString(kSenhaNfse);
        // Company 47 also gets the host written, together with port and password, so the console
        // needs no other setting to reach the server.
        base.ExecSQL(
            "UPDATE VELTA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = :PORTA, "
            "EDOC_SENHA = :SENHA WHERE CODIGO_EMPRESA = 47",
            p);
    }
    void TearDown() override {
        // Pending messages are handled while the form they may be meant for still exists.
        ui::App().ProcessMessages();
        // The console form is global and would outlive the test. It is freed before the base
        // teardown and before the peer stops; it is null if the test never created it.
        if (F_eDoc_Nativo != nullptr)
            ui::Free(F_eDoc_Nativo);
        UiTest::TearDown();
        peer.Stop();
    }
    // The folder is declared first because the certificate maker takes its path and the database
    // file lies in it. Being destroyed last, it outlives both.
    velta::testing::TempFolder pasta;
    velta::testing::TestPki pki{pasta.Path()};
    db::Database base{"Data_Base"};
    peers::HttpPeer peer;
    std::unique_ptr<peers::docserver::DocumentServer> server;
};

}  // namespace

TEST_F(NFSeDemoTest, TheServicesCompanySendsItsServiceInvoiceThroughTheDocumentServer) {
    // The invoice comes with the demo data, id 47001 and number 4701, so the test only has to put
    // it in the key list.
    InsereClausulaIn(30, 47001);
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        ChaveCancelada(ui, "4701");
        Click(f.btnEnvia);
    });
    // The console comes from the factory for company 47, and the cast is needed to reach the
    // service invoice screen.
    dynamic_cast<TF_eDoc_Nativo*>(criarGerenciadorEdoc(0, 47))->gerenciarNFSe(30);
    db::Statement s = base.Prepare(
        "SELECT SITUACAO, ARQUIVO_TX2 FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 47001");
    s.Bind(db::Params());
    ASSERT_TRUE(s.Step());
    EXPECT_EQ(s.Value(0).AsString(), "A");
    // Read from the RPS text stored with the invoice, which shows that the send kept it here as
    // well.
    EXPECT_NE(s.Value(1).AsString().find("CODIGOCIDADEPRESTACAO=3502804"), std::string::npos)
        << s.Value(1).AsString();
    s.Reset();
}
