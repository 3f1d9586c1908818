#include "ConsoleWebFixture.h"

#include "../EnvioFixture.h"
#include "peers/document-server/Accounts.h"
#include "platform/fiscalkit/Components.h"
#include "platform/fiscalkit/SchemaValidator.h"
#include "platform/ui/Application.h"

namespace velta::test {

void ConsoleWebTest::SetUp() {
    KitConsoleTest::SetUp();
    Exec("UPDATE VELTA_NFE.PARAMETROS SET MENSAGEIRO = 'M' WHERE CODIGO_EMPRESA = 1");
}

void ConsoleWebTest::TearDown() {
    ui::App().ProcessMessages();
    if (peer)
        peer->Stop();
    KitConsoleTest::TearDown();
}

int IniciaServidorWeb(testing::TestPki& pki, peers::SefazSimulator& sim,
                      std::unique_ptr<peers::docserver::DocumentServer>& servidor,
                      std::unique_ptr<peers::HttpPeer>& peer, int dias, const std::string& cnpj,
                      const std::string& grupo, int portaSmtp) {
    if (peer)
        peer->Stop();
    peers::docserver::Account a;
    a.section = "empresa";
    a.cnpj = cnpj;
    a.grupo = grupo;
    a.usuario = "velta";
    a.senhaHash = peers::docserver::HashPassword("segredo", 1000);
    a.delimitador = "|";
    a.uf = "SP";
    a.ambiente = 2;
    a.certificado =
        pki.CompanyPkcs12("FRIGORIFICO VELTA LTDA", cnpj, "p", std::min(-1, dias - 10), dias);
    a.senhaCertificado = "p";
    peers::docserver::ServerOptions o;
    o.accounts = {a};
    o.schemasFolder = Esquemas();
    if (portaSmtp > 0) {
        o.smtpHost = "127.0.0.1";
        o.smtpPort = portaSmtp;
    }
    o.sefaz = [&sim](const peers::docserver::Account& conta, const fiscalkit::ServiceRequest& r) {
        return sim.Handle(r.authoriser, r.service, r.body, conta.cnpj);
    };
    servidor = std::make_unique<peers::docserver::DocumentServer>(o);
    peer = std::make_unique<peers::HttpPeer>();
    servidor->Attach(*peer);
    peer->Start();
    return peer->Port();
}

void ConsoleWebTest::Servidor(int dias) {
    const int porta = IniciaServidorWeb(pki, sim, servidor, peer, dias);
    Exec("UPDATE VELTA_NFE.PARAMETROS SET EDOC_PORTA = '" + std::to_string(porta) +
         "' WHERE CODIGO_EMPRESA = 1");
}

void ConsoleWebTest::ServidorFora() {
    // A port just freed: nothing listens there.
    peers::HttpPeer livre;
    livre.Start();
    const int porta = livre.Port();
    livre.Stop();
    Exec("UPDATE VELTA_NFE.PARAMETROS SET EDOC_PORTA = '" + std::to_string(porta) +
         "' WHERE CODIGO_EMPRESA = 1");
}

TF_eDoc& ConsoleWebTest::CriaWeb() {
    IImplementsEdoc* gerenciador = criarGerenciadorEdoc(0, 1);
    web = dynamic_cast<TF_eDoc*>(gerenciador);
    EXPECT_NE(web, nullptr);
    return *web;
}

std::string ErrosEsquemaNFe(const std::string& xml) {
    if (xml.find("<nfeProc") == std::string::npos)
        return "sem nfeProc: " + xml.substr(0, 300);
    static const fiscalkit::SchemaValidator proc(Esquemas() + "/nfe_v4_0/procNFe_v4.00.xsd");
    return fiscalkit::JoinErrors(proc.Validate(xml));
}

std::string ErrosEsquemaCancelamento(const std::string& xml) {
    static const fiscalkit::SchemaValidator evento(
        Esquemas() + "/nfe_evento_cancel_v1_0/procEventoCancNFe_v1.00.xsd");
    return fiscalkit::JoinErrors(evento.Validate(xml));
}

std::vector<std::string> LinhasLogWeb(TF_eDoc& c) {
    std::vector<std::string> linhas;
    for (const ui::RichLine& l : c.RichProgresso.RichLines())
        linhas.push_back(std::to_string(static_cast<int>(l.Attributes.TextColor)) + "|" + l.Text);
    return linhas;
}

std::vector<std::string> PedidosDoPeer(const peers::HttpPeer* peer) {
    std::vector<std::string> r;
    if (peer)
        for (const peers::RecordedRequest& p : peer->Requests())
            r.push_back(p.method + " " + p.target);
    return r;
}

std::vector<std::string> ConsoleWebTest::LogWeb(TF_eDoc& c) {
    return LinhasLogWeb(c);
}

std::vector<std::string> ConsoleWebTest::Pedidos() const {
    return PedidosDoPeer(peer.get());
}

void AoAbrirWeb(ScriptedUi& ui, std::function<void(TF_eDoc&)> action) {
    ui->ExpectModal("TF_eDoc", [action](ui::Form& form) {
        auto& c = dynamic_cast<TF_eDoc&>(form);
        action(c);
        Click(c.B_Sair);
    });
}

}  // namespace velta::test
