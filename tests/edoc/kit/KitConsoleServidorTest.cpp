// The kit console and the fiscal document server in process on 127.0.0.1
// (the SEFAZ simulator behind it): the set-up from the company's or the
// point of sale's parameters, the status texts, the mode questions, an
// expired certificate, a wrong password and a refused connection; the
// coupon log on the point-of-sale connection.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "../KitConsoleFixture.h"
#include "edoc/factory/ManagerEdoc.h"
#include "framework/U_ConexaoPDV.h"
#include "peers/common/HttpPeer.h"
#include "peers/document-server/Accounts.h"
#include "peers/document-server/DocumentServer.h"
#include "peers/sefaz/SefazSimulator.h"
#include "platform/fiscalkit/Components.h"
#include "platform/net/NetError.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::test;

namespace {

// Holds characters that act as separators or escapes in form-encoded data, so a client that sent
// it without encoding would be refused by the server.
const char* const kSenhaServidor = "s&n;h=a%1";

// Runs the document server in process: the console talks HTTP to peer, server handles the request
// and passes authorised work on to sim. SetUp starts it with a certificate good for a year; a test
// may call Inicia again for another validity. The point-of-sale connection is opened only by the
// test that needs it.
class ServidorTest : public KitConsoleTest {
protected:
    ServidorTest() : KitConsoleTest(true) {}
    void SetUp() override {
        KitConsoleTest::SetUp();
        Inicia(365);
        Romaneio(501);
        Nota(51, 61, 501, "D");
    }
    void TearDown() override {
        // The global is a plain pointer to a connection this fixture owns. It is cleared before
        // pdv is destroyed, or later code would follow a dangling pointer.
        if (FDConnectionPDV == pdv.get())
            FDConnectionPDV = nullptr;
        KitConsoleTest::TearDown();
        // The peer may be absent: one test stops it and resets the pointer itself.
        if (peer)
            peer->Stop();
    }
    // The server with the company's account; its certificate valid for
    // `dias` more days.
    void Inicia(int dias) {
        if (peer)
            peer->Stop();
        peers::docserver::Account a;
        a.section = "empresa";
        a.cnpj = "11222333000181";
        a.grupo = "DEMO";
        a.usuario = "velta";
        // The server's account keeps a hash, while the company's parameters further down get the
        // password as typed; the two must come from the same constant.
        a.senhaHash = peers::docserver::HashPassword(kSenhaServidor, 1000);
        a.delimitador = "|";
        a.uf = "SP";
        // The start of validity must come before its end. With 365 days the start is min(-1, 355)
        // = -1, yesterday; with -3 it is min(-1, -13) = -13, which gives a certificate that was
        // valid for ten days and has ended.
        a.certificado = pki.CompanyPkcs12("FRIGORIFICO VELTA LTDA", "11222333000181", "p",
                                          std::min(-1, dias - 10), dias);
        a.senhaCertificado = "p";
        peers::docserver::ServerOptions o;
        o.accounts = {a};
        o.schemasFolder = std::string(VELTA_DATA_DIR) + "/fiscal/schemas";
        // Stands in for the link to SEFAZ: the request goes straight to the simulator, with the
        // account's CNPJ as the sender. It captures this, so the server must not outlive the
        // fixture.
        o.sefaz = [this](const peers::docserver::Account& conta,
                         const fiscalkit::ServiceRequest& r) {
            return sim.Handle(r.authoriser, r.service, r.body, conta.cnpj);
        };
        server = std::make_unique<peers::docserver::DocumentServer>(o);
        peer = std::make_unique<peers::HttpPeer>();
        server->Attach(*peer);
        peer->Start();
        db::Params p;
        // Read after Start, when the peer has its port. Port and password are bound as parameters,
        // so the special characters need no SQL quoting.
        p.CreateParam("PORTA").SetAsString(std::to_string(peer->Port()));
        p.CreateParam("SENHA").SetAsString(kSenhaServidor);
        Db().ExecSQL(
            "UPDATE VELTA_NFE.PARAMETROS SET EDOC_PORTA = :PORTA, EDOC_SENHA = :SENHA WHERE "
            "CODIGO_EMPRESA = 1",
            p);
    }

    peers::SefazSimulator sim{{std::string(VELTA_DATA_DIR) + "/fiscal/schemas", 2}};
    // Declared before peer, so that on destruction the peer goes first and no request can reach a
    // server that is gone.
    std::unique_ptr<peers::docserver::DocumentServer> server;
    std::unique_ptr<peers::HttpPeer> peer;
    std::unique_ptr<db::Database> pdv;
};

}  // namespace

TEST_F(ServidorTest, StatusTextsModeQuestionsAndTheServersRefusals) {
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        TStatusNFCe nfe;
        // A value the server never sends here; finding 0 afterwards shows that the query filled
        // the field.
        nfe.Modo = 9;
        // A null memo is allowed and means that nothing is logged; the NFC-e query below gets a
        // memo and writes two lines to it.
        f.ConsultarStatusNFe(nullptr, nfe);
        EXPECT_EQ(nfe.Ambiente, "2 - Homologação");
        EXPECT_EQ(nfe.Modo, 0);
        EXPECT_EQ(nfe.SitSefaz, "Servico em Operacao");

        ui::RichEdit fita(nullptr, "fita");
        TStatusNFCe nfce;
        f.ConsultarStatusNFCe(&fita, nfce);
        ASSERT_EQ(fita.RichLines().size(), 2u);
        EXPECT_EQ(fita.RichLines()[0].Text, "   Consultando Status do Serviço...");
        EXPECT_EQ(fita.RichLines()[1].Text.rfind("   [Status]", 0), 0u);
        EXPECT_EQ(nfce.SitSefaz, "Servico em Operacao");

        // The CT-e mode of the server.
        EXPECT_EQ(f.retornaModoCTe(), "NORMAL");
        // Changes the mode on the server itself, not in the console, so the next retornaModoCTe
        // has to learn it from there.
        f.IdHTTP1->validaException(f.IdHTTP1->get("cte", "modo", {{"Modo", "FSDA"}}));
        // Emptied so that the check below proves the label was written again by retornaModoCTe.
        f.lblAmbiente.SetCaption("");
        EXPECT_EQ(f.retornaModoCTe(), "CONTINGENCIA");
        EXPECT_EQ(f.lblAmbiente.Caption(), "Homologação");
        EXPECT_EQ(f.comboModo.ItemIndex(), 1);
        EXPECT_TRUE(f.GroupBoxMotivoContingencia.Visible());

        // The type is accepted in either case. The answer is "0" with the automatic number off and
        // "1" once it is scripted on; a type outside the ones handled gives an empty text.
        EXPECT_EQ(f.retornaNumeroAutomatico("NFE"), "0");
        server->ScriptNumeroAutomatico("11222333000181", "nfe", true);
        EXPECT_EQ(f.retornaNumeroAutomatico("nfe"), "1");
        EXPECT_EQ(f.retornaNumeroAutomatico("NFSE"), "");

        // A server exception is raised with its class and message.
        server->ScriptException("nfe", "status", "EspdManNFCeStandByException", "Em espera");
        try {
            f.ConsultarStatusNFe(nullptr, nfe);
            // FAIL does not throw: it records the failure and returns from the handler, so the
            // catch below sees nothing but the console's own exception.
            FAIL() << "no error";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), "EspdManNFCeStandByException Em espera");
        }
    });
    Cria().gerenciarNFe(51);

    // A wrong password: the server's refusal, the password nowhere.
    Exec("UPDATE VELTA_NFE.PARAMETROS SET EDOC_SENHA = 'outra-senha'");
    AoAbrir(ui, [](TF_eDoc_Nativo& f) {
        TStatusNFCe s;
        try {
            f.ConsultarStatusNFe(nullptr, s);
            FAIL() << "no error";
        } catch (const rtl::Exception& e) {
            EXPECT_NE(e.Message().find("EspdManAutenticacaoException"), std::string::npos);
            EXPECT_EQ(e.Message().find("outra-senha"), std::string::npos);
        }
    });
    Cria().gerenciarNFe(51);
}

TEST_F(ServidorTest, AnExpiredCertificateShowsTheFailurePanelAndARefusedConnectionRaises) {
    // Replaces the server from SetUp before any console exists, so the console opens with the new
    // port.
    Inicia(-3);
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        TStatusNFCe s;
        // An expired certificate does not raise. The reply is recognised and the panel takes the
        // place of the eDoc group, with the refresh button locked.
        f.ConsultarStatusNFe(nullptr, s);
        EXPECT_TRUE(f.pnlStatusComunicacaoManager.Visible());
        EXPECT_FALSE(f.GroupBoxEdoc.Visible());
        EXPECT_FALSE(f.btnAtualizaStatus.Enabled());
        const std::string texto = f.MemoMensagemFalhaComunicacao.Text();
        EXPECT_NE(texto.find("Atenção! CERTIFICADO VENCIDO EM "), std::string::npos) << texto;
        // An ordinary reply returns false and also hides the panel again, so this check doubles as
        // the way back.
        EXPECT_FALSE(f.verificaCertificadoVencido("AUTORIZADA|100|ok"));
        EXPECT_FALSE(f.pnlStatusComunicacaoManager.Visible());

        // With the peer stopped nobody listens on the port. This failure comes from the
        // connection, not from a server reply, and so it is expected as a plain std::exception.
        peer->Stop();
        EXPECT_THROW(f.ConsultarStatusNFe(nullptr, s), std::exception);
    });
    Cria().gerenciarNFe(51);
    // Already stopped above; without the pointer TearDown does not stop it a second time.
    peer.reset();
}

TEST_F(ServidorTest, PointOfSaleSetUpReasonsAndCouponLog) {
    pdv = Base().OpenAnother("FDConnection_PDV");
    // The fixture keeps ownership in pdv, and the console reaches the connection through this
    // global.
    FDConnectionPDV = pdv.get();
    pdv->ExecSQL(
        "INSERT INTO VELTA_PDV.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (1, "
        "'11.222.333/0001-81', 'SP')");
    db::Params p;
    p.CreateParam("PORTA").SetAsString(std::to_string(peer->Port()));
    p.CreateParam("SENHA").SetAsString(kSenhaServidor);
    // The reasons carry an empty piece in the middle and one at the end: 'Sem rede;;Falta de luz;'
    // splits into four pieces, and two of them reach the combo.
    pdv->ExecSQL(
        "INSERT INTO VELTA_PDV.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
        "EDOC_USUARIO, EDOC_SENHA, EDOC_DELIMITADOR, EDOC_MOTIVOS_CONTINGENCIA) VALUES (1, "
        "'https://127.0.0.1', :PORTA, 'DEMO', 'velta', :SENHA, '|', 'Sem rede;;Falta de luz;')",
        p);
    pdv->ExecSQL(
        "INSERT INTO VELTA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO) "
        "VALUES (7, 1, 1, 'ONLINE')");
    pdv->ExecSQL("INSERT INTO VELTA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA) VALUES (900, 1)");

    TF_eDoc_Nativo& c = Cria();
    // Any terminal of the company; a host given with its scheme is kept.
    c.setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, TOrigemEnvio_Log::oePDV, 0);
    EXPECT_EQ(c.ServerURL, "https://127.0.0.1:" + std::to_string(peer->Port()));
    EXPECT_EQ(c.delimitador, "|");
    ui::ComboBox motivos(nullptr, "motivos");
    c.CarregarMotivosContingenciaNFCe(motivos);
    EXPECT_EQ(motivos.Items().Strings(), (std::vector<std::string>{"Sem rede", "Falta de luz"}));
    EXPECT_EQ(motivos.ItemIndex(), -1);
    EXPECT_EQ(c.empresaCupom(900), 1);
    EXPECT_EQ(c.empresaNotaFiscal(51), 1);
    // An invoice that does not exist gives company 0 instead of an error.
    EXPECT_EQ(c.empresaNotaFiscal(999), 0);

    // The coupon log: the memo's text into the coupon, then its line.
    ui::RichEdit fita(nullptr, "fita");
    fita.AddLine("Venda 900");
    // The memo is saved before the new line is added, which is why the column holds "Venda 900"
    // alone while the memo already ends with the new text.
    c.RegistrarLogNFCe("Enviando NFCe...", &fita, 900);
    EXPECT_EQ(fita.RichLines().back().Text, "   Enviando NFCe...");
    EXPECT_EQ(
        Scalar("SELECT LOG_OPERACAO_VENDA FROM VELTA_PDV.CUPOM WHERE ID_CUPOM = 900").AsString(),
        "Venda 900\r\n");
    // Without a memo the message itself is stored, and in another column: LOG_OPERACAO_ENVIO
    // instead of LOG_OPERACAO_VENDA.
    c.RegistrarLogNFCe("Sem memo", nullptr, 900);
    EXPECT_EQ(
        Scalar("SELECT LOG_OPERACAO_ENVIO FROM VELTA_PDV.CUPOM WHERE ID_CUPOM = 900").AsString(),
        "Sem memo");
    // Coupon 0 stands for no coupon: the line goes to the memo and the database is left alone.
    c.RegistrarLogNFCe("Só na fita", &fita, 0);
    EXPECT_EQ(fita.RichLines().back().Text, "   Só na fita");

    // A set-up without a port sends nothing and keeps the previous one.
    const std::size_t pedidos = peer->RequestCount();
    pdv->ExecSQL("UPDATE VELTA_PDV.PARAMETROS SET EDOC_PORTA = NULL");
    try {
        c.setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, TOrigemEnvio_Log::oePDV, 7);
        FAIL() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Atenção! Porta não configurada!");
    }
    EXPECT_EQ(c.ServerURL, "https://127.0.0.1:" + std::to_string(peer->Port()));
    EXPECT_EQ(peer->RequestCount(), pedidos);
}

// Feeds the readers fixed texts, with no server and no database. It is a plain TEST, so it
// provides its own scripted screen, kit folder and environment variable.
TEST(StatusTexto, EachReaderEndsItsPieceAtTheNextMarker) {
    // The pieces end in different ways: a line break after the environment and the mode, a bar
    // after SCAN and a semicolon after NORMAL. The numeric code and the blanks after it are
    // dropped, so "108          Paralisado;" reads as "Paralisado".
    const std::string texto =
        "[Status]\r\nAMBIENTE=2 - Homologação\r\nMODOATUAL=EPEC\r\nSCAN=107          Em "
        "operação|\r\nNORMAL=108          Paralisado;\r\n[Estatística]\r\nDocumentos=0\r\n";
    velta::test::ScriptedUi ui;
    velta::testing::TempFolder kit;
    setenv("VELTA_KIT_DIR", kit.Path().c_str(), 1);
    auto* c = ui::Create<TF_eDoc_Nativo>(nullptr);
    // Frees the console on any way out of the test. Declared after ui and kit, it is destroyed
    // before them, while the console can still use both.
    struct Libera {
        TF_eDoc_Nativo* c;
        ~Libera() {
            ui::Free(c);
            unsetenv("VELTA_KIT_DIR");
        }
    } libera{c};
    const TStatusNFCe p = c->ValidarStatusNFeParametros(texto);
    EXPECT_EQ(p.Modo, 4);
    EXPECT_EQ(p.Ambiente, "2 - Homologação");
    EXPECT_EQ(p.SitScan, "Em operação");
    EXPECT_EQ(p.SitSefaz, "Paralisado");
    struct Caso {
        const char* modo;
        int nfce;
        int nfe;
    };
    // The same mode name gives different numbers in the two readers: SVCAN is 4 for NF-e, while
    // the NFC-e reader does not know it. A 7 in the nfce column means the field was left as it
    // was; in the nfe column it means there is nothing to compare.
    for (const Caso k :
         {Caso{"Normal", 0, 0}, Caso{"FSDA", 1, 1}, Caso{"FS", 1, 1}, Caso{"DPEC", 2, 2},
          Caso{"SCAN", 3, 3}, Caso{"SVCAN", 7, 4}, Caso{"SVCRS", 7, 5}, Caso{"Outro", 7, 7}}) {
        std::string t = texto;
        // Replaces the one EPEC in the text, giving for example MODOATUAL=SVCAN. In the SCAN row
        // the value equals the name of the marker that follows it, and the readers must not
        // confuse them.
        t.replace(t.find("EPEC"), 4, k.modo);
        TStatusNFCe s;
        // Preset to 7 so that an unknown name, such as "Outro", can be seen to leave the field
        // untouched.
        s.Modo = 7;
        c->ValidarStatusNFCe(t, s);
        EXPECT_EQ(s.Modo, k.nfce) << k.modo;
        EXPECT_EQ(s.SitSefaz, "Paralisado");
        TStatusNFCe n = c->ValidarStatusNFeParametros(t);
        if (k.nfe != 7) {
            EXPECT_EQ(n.Modo, k.nfe) << k.modo;
        }
    }
    std::string modo;
    // This reader writes to the console as well: the three labels, the mode combo and the reason
    // box, besides returning the name of the mode.
    c->validarStatus(texto, modo);
    EXPECT_EQ(modo, "EPEC");
    EXPECT_EQ(c->lblAmbiente.Caption(), "2 - Homologação");
    EXPECT_EQ(c->lblScan.Caption(), "Em operação");
    EXPECT_EQ(c->lblSefaz.Caption(), "Paralisado");
    EXPECT_EQ(c->comboModo.ItemIndex(), 3);
    EXPECT_TRUE(c->GroupBoxMotivoContingencia.Visible());
    // Without MODOATUAL the rest is the environment.
    c->validarStatus("AMBIENTE=2 - Homologação|SCAN=107 x", modo);
    EXPECT_EQ(c->lblAmbiente.Caption(), "2 - Homologação SCAN=107 x");
}
