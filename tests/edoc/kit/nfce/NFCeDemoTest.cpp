// The demo database's point of sale: its terminal and its typing coupons
// are sent through the document server (the SEFAZ simulator behind it) and
// authorised.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "../../KitConsoleFixture.h"
#include "database/demo/DemoDatabase.h"
#include "framework/U_ConexaoPDV.h"
#include "peers/common/HttpPeer.h"
#include "peers/document-server/Accounts.h"
#include "peers/document-server/DocumentServer.h"
#include "peers/sefaz/SefazSimulator.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/fiscalkit/Components.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
#include "support/db/TestDatabase.h"

using namespace velta;
using namespace velta::test;

namespace {

// The value contains "&", ";" and "=", which separate fields in query strings. The same constant
// is hashed into the server's account and bound into EDOC_SENHA, so both sides agree on it.
const char* const kSenha = "d&m;o=35";

class NFCeDemoTest : public UiTest {
protected:
    // The database file has to exist before base opens it, and the peer has to be started before
    // its port is read and written to PARAMETROS.
    void SetUp() override {
        velta::database::demo::CreateDemoDatabase(pasta / "demo.db", "TESTE",
                                                  velta::testing::SchemaTemplate());
        base.Params().Add("SERVER NAME=" + (pasta / "demo.db"));
        base.Open();
        // A plain pointer to a member of the fixture; TearDown clears it because base is destroyed
        // with the fixture.
        FDConnectionPDV = &base;
        setenv("VELTA_KIT_DIR", pasta.Path().c_str(), 1);
        peers::docserver::Account a;
        a.section = "pdv";
        a.cnpj = "11222333000181";
        a.grupo = "DEMO";
        a.usuario = "velta";
        a.senhaHash = peers::docserver::HashPassword(kSenha, 1000);
        a.delimitador = "|";
        a.uf = "SP";
        a.certificado =
            pki.CompanyPkcs12("FRIGORIFICO DEMONSTRACAO LTDA", "11222333000181", "p", -10, 365);
        a.senhaCertificado = "p";
        peers::docserver::ServerOptions o;
        o.accounts = {a};
        o.schemasFolder = std::string(VELTA_DATA_DIR) + "/fiscal/schemas";
        // Runs when a request reaches the server, not here; it captures the fixture, so sim has to
        // outlive server.
        o.sefaz = [this](const peers::docserver::Account& conta,
                         const fiscalkit::ServiceRequest& r) {
            return sim.Handle(r.authoriser, r.service, r.body, conta.cnpj);
        };
        server = std::make_unique<peers::docserver::DocumentServer>(o);
        server->Attach(peer);
        peer.Start();
        // Bound as parameters, so the password's punctuation needs no SQL quoting. The row's other
        // settings stay as the demo database wrote them.
        db::Params p;
        p.CreateParam("PORTA").SetAsString(std::to_string(peer.Port()));
        p.CreateParam("SENHA").SetAsString(kSenha);
        base.ExecSQL(
            "UPDATE VELTA_PDV.PARAMETROS SET EDOC_PORTA = :PORTA, EDOC_SENHA = :SENHA WHERE "
            "CODIGO_EMPRESA = 1",
            p);
    }
    // Pending messages are handled while the console still exists; the console is then freed
    // before the connection pointer is cleared and the peer stops.
    void TearDown() override {
        ui::App().ProcessMessages();
        if (F_eDoc_Nativo != nullptr)
            ui::Free(F_eDoc_Nativo);
        FDConnectionPDV = nullptr;
        unsetenv("VELTA_KIT_DIR");
        UiTest::TearDown();
        peer.Stop();
    }
    // Declared before pki, which is built from this folder's path, and so destroyed after it.
    velta::testing::TempFolder pasta;
    velta::testing::TestPki pki{pasta.Path()};
    db::Database base{"Data_Base"};
    peers::SefazSimulator sim{{std::string(VELTA_DATA_DIR) + "/fiscal/schemas", 2}};
    peers::HttpPeer peer;
    // Declared last and so destroyed first, ahead of the peer it is attached to and the simulator
    // its callback calls.
    std::unique_ptr<peers::docserver::DocumentServer> server;
};

}  // namespace

TEST_F(NFCeDemoTest, TheTerminalsTypingCouponsAreSentAndAuthorised) {
    auto* c = dynamic_cast<TF_eDoc_Nativo*>(criarGerenciadorEdoc(0, 1));
    ASSERT_NE(c, nullptr);
    // Here 35001 is the terminal; in the loop below the same number is a coupon's id.
    c->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, TOrigemEnvio_Log::oePDV, 35001);
    TFormaEmissao normal;
    normal.codigo = 1;
    normal.descricao = "Normal";
    for (int cupom : {35001, 35002}) {
        ui::RichEdit fita(nullptr, "fita");
        EXPECT_TRUE(c->EnviarNFCe(&fita, normal, TTipoEnvioNFCe::teNFCE, cupom)) << cupom;
        db::Params p;
        p.CreateParam("ID").SetAsInteger(cupom);
        db::Statement s = base.Prepare(
            "SELECT SITUACAO, NUMERO_PROTOCOLO FROM VELTA_PDV.CUPOM WHERE ID_CUPOM = :ID");
        s.Bind(p);
        // Stops the test when no row comes back, since the values below can be read only from a
        // row.
        ASSERT_TRUE(s.Step());
        EXPECT_EQ(s.Value(0).AsString(), "A") << cupom;
        EXPECT_FALSE(s.Value(1).AsString().empty());
        s.Reset();
    }
}
