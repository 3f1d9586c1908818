#pragma once

// The web-API console on the real schema, driven headless, against the
// fiscal document server on 127.0.0.1: company 1 with the messenger "M" and
// the server's account (group DEMO, user velta), whose certificate expires
// in the days the test asks.

#include <memory>
#include <string>
#include <vector>

#include "../EnvioFixture.h"
#include "../KitConsoleFixture.h"
#include "edoc/web/U_eDoc.h"
#include "peers/common/HttpPeer.h"
#include "peers/document-server/DocumentServer.h"
#include "peers/sefaz/SefazSimulator.h"

namespace velta::test {

// Starts (again) the document server with one company's account (company
// 1's by default: group DEMO; user velta, password "segredo", delimiter
// "|"), its certificate valid for `dias` more days, its mail to the SMTP
// port given (none: no mail); answers the port it listens on.
int IniciaServidorWeb(testing::TestPki& pki, peers::SefazSimulator& sim,
                      std::unique_ptr<peers::docserver::DocumentServer>& servidor,
                      std::unique_ptr<peers::HttpPeer>& peer, int dias,
                      const std::string& cnpj = "11222333000181", const std::string& grupo = "DEMO",
                      int portaSmtp = 0);

// The errors of a server's authorised XML (nfeProc) against
// procNFe_v4.00.xsd; "" when valid.
std::string ErrosEsquemaNFe(const std::string& xml);
// The errors of a cancellation event (procEventoNFe) against
// procEventoCancNFe_v1.00.xsd; "" when valid.
std::string ErrosEsquemaCancelamento(const std::string& xml);

// The console's log as "colour|text" lines.
std::vector<std::string> LinhasLogWeb(TF_eDoc& c);
// The requests the peer received, as "METHOD path?query".
std::vector<std::string> PedidosDoPeer(const peers::HttpPeer* peer);

class ConsoleWebTest : public KitConsoleTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the server (again) with a certificate valid for `dias` more
    // days and points the company's parameters at it.
    void Servidor(int dias = 365);
    // Points the company at a port where nothing listens.
    void ServidorFora();
    // A new console from the factory.
    TF_eDoc& CriaWeb();
    // The console's log as "colour|text" lines.
    static std::vector<std::string> LogWeb(TF_eDoc& c);
    // The requests the server received, as "METHOD path?query".
    std::vector<std::string> Pedidos() const;

    peers::SefazSimulator sim{{Esquemas(), 2}};
    std::unique_ptr<peers::docserver::DocumentServer> servidor;
    std::unique_ptr<peers::HttpPeer> peer;
    TF_eDoc* web = nullptr;
};

// The console's modal run: the action, then Sair.
void AoAbrirWeb(ScriptedUi& ui, std::function<void(TF_eDoc&)> action);

}  // namespace velta::test
