/*
 * Runs the whole fiscal round trip in one process: the client posts to an HTTP peer, the document
 * server answers there, and its SEFAZ calls go straight into the simulator through a callback.
 * Iniciar builds the server side and can be called again with another store or certificate, while
 * the simulator, the mail drop and the folder last for the whole test. The helpers above the
 * fixture prepare batches and check the XML that comes back. The consult helpers fix the field
 * order by which tests index the answers.
 */
#pragma once

// A document server in process on 127.0.0.1, with the SEFAZ simulator
// behind it and a mail drop, and the system's client configured for it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "edoc/factory/ManagerEdoc.h"
#include "peers/common/HttpPeer.h"
#include "peers/document-server/DocumentServer.h"
#include "peers/sefaz/SefazSimulator.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Components.h"
#include "platform/rtl/Exceptions.h"
#include "support/fiscal/TestPki.h"
#include "support/net/FakeSmtpServer.h"

namespace velta::testing {

// Also the issuer inside the demo keys, where it fills the 14 digits after the first six.
inline const std::string kCnpj = "11222333000181";
inline const std::string kSenha = "s&n;h=a%1";  // "&", ";" and "=" must not split the cookie

inline std::string Schemas() {
    return std::string(VELTA_DATA_DIR) + "/fiscal/schemas";
}

// The demo batch of two NF-e with "NumLote=" + lote; one document when `um`.
inline std::string LoteTx2(const std::string& lote, bool um = false) {
    // The first line of the file gives way to two header lines, so the batch number is the
    // caller's. The text is expected with plain LF ends.
    std::string tx2 = ReadFileText(std::string(VELTA_FISCALKIT_GOLDEN) + "/two_invoices.tx2");
    tx2.replace(0, tx2.find('\n') + 1, "Formato=tx2\nNumLote=" + lote + "\n");
    // The 7 characters are "SALVAR" and its line feed, so the cut falls just before the second
    // INCLUIR.
    if (um)
        tx2 = tx2.substr(0, tx2.find("SALVAR\nINCLUIR") + 7);
    return tx2;
}

// The access keys of the demo batch.
inline std::string Chave(int i) {
    // The keys differ in the note number, 101 and 102, and so in the digits derived from it. Any
    // index but 0 gives the second key.
    return i == 0 ? "35240511222333000181550010000001011100001016"
                  : "35240511222333000181550010000001021100001021";
}

// The consult's CDATA wrapper taken off, as the point-of-sale reader does.
inline std::string LimparCData(std::string texto) {
    // The upper-case copy serves only to find the opening mark in any letter case; the text itself
    // keeps its case.
    std::string upper = texto;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.find("<![CDATA[<") != std::string::npos)
        texto.erase(0, 9);
    // Two backslashes, the 13 letters of the word and "]]>" make the 18 characters. This must run
    // before the plain "]]>" is removed, or the delimiter would stay in the text.
    if (const auto at = texto.find("\\\\linedelimiter]]>"); at != std::string::npos)
        texto.erase(at, 18);
    if (const auto at = texto.find("]]>"); at != std::string::npos)
        texto.erase(at, 3);
    return texto;
}

inline std::string XsdErrors(const std::string& xml, const std::string& xsd,
                             const std::string& folder) {
    // The same file is overwritten on each call, so the folder holds only the last document
    // checked.
    const std::string file = folder + "/check.xml";
    WriteFileText(file, xml);
    std::string out;
    return RunProgram("xmllint", {"--noout", "--schema", Schemas() + "/" + xsd, file}, &out) == 0
               ? std::string()
               : out;
}

class DocServerTest : public ::testing::Test {
protected:
    // The initialisers rely on the member order: dir is declared before pki, which writes into it.
    DocServerTest() : pki(dir.Path()), sim({Schemas(), 2}) {
        certificado = pki.CompanyPkcs12("FRIGORIFICO VELTA LTDA", kCnpj, "p");
    }
    void SetUp() override { Iniciar(":memory:"); }

    void Iniciar(const std::string& store) {
        manager = std::make_unique<TManagerEdoc>();
        // The HTTP peer goes before the server whose routes it carries.
        peer.reset();
        server.reset();
        peers::docserver::Account a;
        a.section = "empresa";
        a.cnpj = kCnpj;
        a.grupo = "G1";
        a.usuario = "faturamento";
        // The server is given only the hash; the client sends the password itself.
        a.senhaHash = peers::docserver::HashPassword(kSenha, 1000);
        a.delimitador = "|";
        a.uf = "SP";
        // Copied here, so a test that changes the certificate must call Iniciar again.
        a.certificado = certificado;
        a.senhaCertificado = "p";
        peers::docserver::ServerOptions o;
        o.accounts = {a};
        o.storePath = store;
        o.schemasFolder = Schemas();
        o.smtpHost = "127.0.0.1";
        o.smtpPort = smtp.Port();
        // Reads sefazMuda at each call, so a test can silence SEFAZ without a restart.
        o.sefaz = [this](const peers::docserver::Account& conta,
                         const fiscalkit::ServiceRequest& r) {
            if (sefazMuda)
                throw rtl::Exception("A resposta da SEFAZ ao serviço " + r.service +
                                     " é desconhecida (tempo esgotado).");
            return sim.Handle(r.authoriser, r.service, r.body, conta.cnpj);
        };
        server = std::make_unique<peers::docserver::DocumentServer>(o);
        peer = std::make_unique<peers::HttpPeer>();
        server->Attach(*peer);
        peer->Start();
        // Comes last because Parametros asks the peer for its port.
        manager->configurar(Parametros());
    }

    TParametrosManager Parametros(const std::string& senha = kSenha) const {
        TParametrosManager p;
        p.host = "127.0.0.1";
        p.porta = std::to_string(peer->Port());
        p.grupo = "G1";
        p.usuario = "faturamento";
        p.senha = senha;
        p.delimitador = "|";
        p.cnpj = kCnpj;
        return p;
    }

    std::string Envia(const std::string& tipo, const std::string& tx2) {
        return manager->post(tipo, "envia", {{"arquivo", tx2}});
    }
    // Thirteen fields, indexed by tests in this order: 0 is the protocol, 2 the code, 4 the
    // situation, 8 the authorisation date, 12 the XML.
    std::vector<std::string> ConsultaLote(const std::string& lote) {
        return TManagerEdoc::linhas(
            manager->get("nfe", "consulta",
                         {{"Campos",
                           "nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,"
                           "dtAutorizacao,nnf,serie,nprotcanc,xmldestinatario"},
                          {"Visao", "TspdNFe"},
                          {"Filtro", "lote=" + lote}}));
    }
    std::vector<std::string> ConsultaChave(
        const std::string& tipo, const std::string& chave,
        const std::string& campos = "chave,cstat,situacao,xmotivo") {
        return TManagerEdoc::linhas(manager->get(
            tipo, "consulta", {{"limite", "1"}, {"Campos", campos}, {"Filtro", "chave=" + chave}}));
    }
    // The situation word of a key.
    std::string Situacao(const std::string& tipo, const std::string& chave) {
        const auto linhas = ConsultaChave(tipo, chave);
        // Index 2 is "situacao" in the default field list; changing that list would break this.
        return linhas.empty() ? "" : manager->campos(linhas[0], 4)[2];
    }

    TempFolder dir;
    TestPki pki;
    std::string certificado;
    peers::SefazSimulator sim;
    bool sefazMuda = false;
    FakeSmtpServer smtp;
    std::unique_ptr<peers::docserver::DocumentServer> server;
    std::unique_ptr<peers::HttpPeer> peer;
    std::unique_ptr<TManagerEdoc> manager;
};

}  // namespace velta::testing
