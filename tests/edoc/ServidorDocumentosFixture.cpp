#include "ServidorDocumentosFixture.h"

#include "EnvioFixture.h"
#include "peers/document-server/Accounts.h"
#include "platform/fiscalkit/Components.h"

namespace velta::test {

ServidorDocumentosLocal::ServidorDocumentosLocal(testing::TestPki& pki,
                                                 peers::SefazSimulator& sim) {
    peers::docserver::Account a;
    a.section = "empresa";
    a.cnpj = "11222333000181";
    a.grupo = "DEMO";
    a.usuario = "velta";
    a.senhaHash = peers::docserver::HashPassword("segredo", 1000);
    a.delimitador = "|";
    a.uf = "SP";
    a.certificado = pki.CompanyPkcs12("FRIGORIFICO VELTA LTDA", "11222333000181", "p", -1, 365);
    a.senhaCertificado = "p";
    peers::docserver::ServerOptions o;
    o.accounts = {a};
    o.schemasFolder = Esquemas();
    o.sefaz = [&sim](const peers::docserver::Account& conta, const fiscalkit::ServiceRequest& r) {
        return sim.Handle(r.authoriser, r.service, r.body, conta.cnpj);
    };
    server = std::make_unique<peers::docserver::DocumentServer>(o);
    peer = std::make_unique<peers::HttpPeer>();
    server->Attach(*peer);
    peer->Start();
}

ServidorDocumentosLocal::~ServidorDocumentosLocal() {
    peer->Stop();
}

int ServidorDocumentosLocal::Porta() const {
    return peer->Port();
}

}  // namespace velta::test
