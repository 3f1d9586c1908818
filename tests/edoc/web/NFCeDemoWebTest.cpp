// The demo database's point of sale of the web branch (company 61), the
// test standing in for the point-of-sale program: its NFC-e coupons are sent
// through the web-API console to the document server (the SEFAZ simulator
// behind it), authorised and one cancelled; its SAT receipts are sent and
// one cancelled through the SAT's own document server (--sat in the demo).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "database/demo/DemoDatabase.h"
#include "edoc/factory/U_ControleTipoDocumento.h"
#include "edoc/web/U_eDoc.h"
#include "framework/U_ConexaoPDV.h"
#include "framework/global/RetornoSefaz.h"
#include "peers/common/HttpPeer.h"
#include "peers/document-server/Accounts.h"
#include "peers/document-server/DocumentServer.h"
#include "peers/sefaz/SefazSimulator.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/fiscalkit/Components.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
#include "support/db/TestDatabase.h"
#include "support/fiscal/TestPki.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

const char* const kSenhaPdvWeb = "w&e;b=61";
const char* const kSenhaSatWeb = "s;a&t=61";
// Each pair is a variable name and its value. SetUp exports all of them and TearDown clears them
// by name, so a pair added here needs no other change. The CNPJ, group, user and password must
// stay equal to what ContaWeb puts in the SAT account.
const char* const kContaSatWeb[][2] = {{"VELTA_SAT_CNPJ", "11222333006112"},
                                       {"VELTA_SAT_GRUPO", "SAT"},
                                       {"VELTA_SAT_USUARIO", "velta"},
                                       {"VELTA_SAT_SENHA", kSenhaSatWeb}};

// Both servers' accounts come from here with the same CNPJ and user, differing in group, password
// and delimiter. The section is the group in lower case, "WEB" giving "web". Only a hash of the
// password is kept, so the console's side must use the same plain constant. No certificate is set;
// SetUp adds one to the NFC-e account alone.
peers::docserver::Account ContaWeb(const std::string& grupo, const std::string& senha,
                                   const std::string& delimitador) {
    peers::docserver::Account a;
    a.section = rtl::LowerCase(grupo);
    a.cnpj = "11222333006112";
    a.grupo = grupo;
    a.usuario = "velta";
    a.senhaHash = peers::docserver::HashPassword(senha, 1000);
    a.delimitador = delimitador;
    a.uf = "SP";
    return a;
}

class PdvWebDemoTest : public UiTest {
protected:
    void SetUp() override {
        // The database is created in the test's own temporary folder, so situations written by one
        // test are not seen by the other.
        velta::database::demo::CreateDemoDatabase(pasta / "demo.db", "TESTE",
                                                  velta::testing::SchemaTemplate());
        base.Params().Add("SERVER NAME=" + (pasta / "demo.db"));
        base.Open();
        // A global pointer to a member of this fixture: TearDown has to clear it before base is
        // destroyed.
        FDConnectionPDV = &base;
        setenv("VELTA_KIT_DIR", pasta.Path().c_str(), 1);
        peers::docserver::Account web = ContaWeb("WEB", kSenhaPdvWeb, "|");
        // The certificate's CNPJ is the account's own, and senhaCertificado below must repeat the
        // password the container is made with.
        web.certificado = pki.CompanyPkcs12("FRIGORIFICO DEMONSTRACAO FILIAL CAMPINAS",
                                            "11222333006112", "p", -10, 365);
        web.senhaCertificado = "p";
        peers::docserver::ServerOptions o;
        o.accounts = {web};
        o.schemasFolder = std::string(VELTA_DATA_DIR) + "/fiscal/schemas";
        // The server's SEFAZ calls go straight to the simulator in this process, under the CNPJ of
        // the account that made the request. The lambda holds this, so the fixture must outlive
        // the server.
        o.sefaz = [this](const peers::docserver::Account& conta,
                         const fiscalkit::ServiceRequest& r) {
            return sim.Handle(r.authoriser, r.service, r.body, conta.cnpj);
        };
        servidor = std::make_unique<peers::docserver::DocumentServer>(o);
        // Attached before the peer starts, so no request can arrive before the server is there to
        // answer it.
        servidor->Attach(peer);
        peer.Start();
        peers::docserver::ServerOptions s;
        s.accounts = {ContaWeb("SAT", kSenhaSatWeb, ";")};
        // This server gets neither a schemas folder nor a SEFAZ callback: its receipts do not pass
        // through the simulator.
        s.sat = true;
        servidorSat = std::make_unique<peers::docserver::DocumentServer>(s);
        servidorSat->Attach(peerSat);
        peerSat.Start();
        // What velta-host writes from its peers file: the point of sale's
        // server, the terminals' SAT link and the SAT account's settings.
        db::Params p;
        p.CreateParam("PORTA").SetAsString(std::to_string(peer.Port()));
        p.CreateParam("SENHA").SetAsString(kSenhaPdvWeb);
        // Port and password are bound, not joined into the SQL, so the password's punctuation
        // needs no escaping here.
        base.ExecSQL(
            "UPDATE VELTA_PDV.PARAMETROS SET EDOC_PORTA = :PORTA, EDOC_SENHA = :SENHA WHERE "
            "CODIGO_EMPRESA = 61",
            p);
        db::Params q;
        q.CreateParam("PORTA").SetAsString(std::to_string(peerSat.Port()));
        // Only terminals that have a SAT delimiter are pointed at the SAT server; the others keep
        // their settings.
        base.ExecSQL(
            "UPDATE VELTA_PDV.PDV SET SAT_IP = '127.0.0.1', SAT_PORTA = :PORTA WHERE "
            "SAT_DELIMITADOR IS NOT NULL",
            q);
        for (const auto& [variavel, valor] : kContaSatWeb)
            setenv(variavel, valor, 1);
    }
    // The order matters: pending messages run and the console is freed while the connection and
    // both servers still exist. Only then is the global connection cleared, and the peers stop
    // last.
    void TearDown() override {
        ui::App().ProcessMessages();
        if (F_eDoc != nullptr)
            ui::Free(F_eDoc);
        FDConnectionPDV = nullptr;
        for (const auto& conta : kContaSatWeb)
            unsetenv(conta[0]);
        unsetenv("VELTA_KIT_DIR");
        UiTest::TearDown();
        peerSat.Stop();
        peer.Stop();
    }
    // Reads one column of a coupon straight from the database, so the tests check what was stored
    // and not only what the console returned. The column name is joined into the SQL and must be a
    // literal; the id is bound. A coupon that does not exist gives an empty string.
    std::string Coluna(int cupom, const std::string& coluna) {
        db::Params p;
        p.CreateParam("ID").SetAsInteger(cupom);
        db::Statement s =
            base.Prepare("SELECT " + coluna + " FROM VELTA_PDV.CUPOM WHERE ID_CUPOM = :ID");
        s.Bind(p);
        const std::string v = s.Step() ? rtl::VarToStr(s.Value(0)) : std::string();
        s.Reset();
        return v;
    }
    // The web console of the branch pointed at a terminal.
    TF_eDoc& Caixa(double terminal) {
        auto* c = dynamic_cast<TF_eDoc*>(criarGerenciadorEdoc(0, 61));
        EXPECT_NE(c, nullptr);
        c->setarParametrosEDocNFCe(61, TTipoConexao::tcDBE, terminal, TOrigemEnvio_Log::oePDV);
        return *c;
    }
    TFormaEmissao Normal() {
        TFormaEmissao f;
        f.codigo = 1;
        f.descricao = "Normal";
        return f;
    }

    // Declared first because pki is built from its path; members are destroyed in reverse, so the
    // folder outlasts the database and the servers.
    velta::testing::TempFolder pasta;
    velta::testing::TestPki pki{pasta.Path()};
    db::Database base{"Data_Base"};
    peers::SefazSimulator sim{{std::string(VELTA_DATA_DIR) + "/fiscal/schemas", 2}};
    peers::HttpPeer peer;
    peers::HttpPeer peerSat;
    std::unique_ptr<peers::docserver::DocumentServer> servidor;
    std::unique_ptr<peers::docserver::DocumentServer> servidorSat;
};

}  // namespace

TEST_F(PdvWebDemoTest, TheBranchsCouponsAreSentAndOneIsCancelled) {
    TF_eDoc& c = Caixa(52501);
    ui::RichEdit fita(nullptr, "fita");
    for (int cupom : {52501, 52502}) {
        EXPECT_TRUE(c.EnviarNFCe(cupom, &fita, Normal(), TTipoEnvioNFCe::teNFCE)) << cupom;
        EXPECT_EQ(Coluna(cupom, "SITUACAO"), "A") << cupom;
        EXPECT_FALSE(Coluna(cupom, "NUMERO_PROTOCOLO").empty());
    }
    // The card coupon's XML carries its card group and validates.
    const std::string xml = Coluna(52502, "XML_SEFAZ");
    // The group is searched as one unbroken string, so the order of its elements and the absence
    // of whitespace are checked too.
    EXPECT_NE(xml.find("<card><tpIntegra>2</tpIntegra><CNPJ>01027058000191</CNPJ><tBand>02</"
                       "tBand><cAut>405060</cAut></card>"),
              std::string::npos)
        << xml;
    const std::string arquivo = pasta / "nfce.xml";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // xmllint opens it.
    std::ofstream(arquivo, std::ios::binary) << xml;
    std::string saida;
    // xmllint exits with 0 only when the document validates; its messages are shown on failure.
    EXPECT_EQ(
        velta::testing::RunProgram(
            "xmllint",
            {"--noout", "--schema",
             std::string(VELTA_DATA_DIR) + "/fiscal/schemas/nfe_v4_0/procNFe_v4.00.xsd", arquivo},
            &saida),
        0)
        << saida;

    // The call's outcome is read from the coupon's row: "A" from the send must have become "C",
    // with a cancellation protocol.
    c.CancelarNFCe(52501, Coluna(52501, "CHAVE_ACESSO"), "Cliente desistiu da compra", &fita,
                   "caixa", TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(Coluna(52501, "SITUACAO"), "C");
    EXPECT_FALSE(Coluna(52501, "CANCELAMENTO_PROTOCOLO").empty());
}

TEST_F(PdvWebDemoTest, TheSatTerminalsReceiptsAreSentAndOneIsCancelled) {
    TF_eDoc& c = Caixa(52502);
    ui::RichEdit fita(nullptr, "fita");
    for (int cupom : {52511, 52512}) {
        // The returned situation and the stored one are checked separately, since either could be
        // right without the other.
        const TRetornoManager r = c.EnviarCFeSAT(cupom, &fita, Normal(), TTipoEnvioNFCe::TeCFE);
        EXPECT_EQ(r.situacao, "A") << cupom << "\n" << r.descricaoRetorno;
        EXPECT_EQ(Coluna(cupom, "SITUACAO"), "A") << cupom;
        // An access key has 44 digits, for a CF-e as for an NFC-e.
        EXPECT_EQ(Coluna(cupom, "CHAVE_ACESSO").size(), 44u);
    }
    c.CancelarCFe(52511, Coluna(52511, "CHAVE_ACESSO"), "Cliente desistiu da compra", &fita,
                  "caixa", TTipoEnvioNFCe::TeCFE);
    EXPECT_EQ(Coluna(52511, "SITUACAO"), "C");
    // Sent to the SAT's own server, not to the NFC-e server.
    for (const auto& r : peer.Requests())
        EXPECT_NE(r.path, "/ManagerAPIWeb/nfce/consultaoffline");
    // Becomes true once any request to the SAT peer has the cancellation path, whatever else was
    // sent; that path is under nfce for a CF-e too.
    bool cancelado = false;
    for (const auto& r : peerSat.Requests())
        cancelado = cancelado || r.path == "/ManagerAPIWeb/nfce/cancela";
    EXPECT_TRUE(cancelado);
}
