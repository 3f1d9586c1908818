#pragma once

// Point-of-sale coupons in the kit console against the document server in
// process on 127.0.0.1 (the SEFAZ simulator behind it): a company of the
// point-of-sale schema with its terminals, products, payment forms and
// coupons, the point-of-sale connection opened on the test's file database.

#include <memory>
#include <string>
#include <vector>

#include "../../KitConsoleFixture.h"
#include "peers/common/HttpPeer.h"
#include "peers/document-server/DocumentServer.h"
#include "peers/sefaz/SefazSimulator.h"

namespace velta::test {

class NFCeTest : public KitConsoleTest {
protected:
    NFCeTest() : KitConsoleTest(true) {}
    void SetUp() override;
    void TearDown() override;

    // A coupon of terminal 7: two items (or `itens`), paid in cash with change
    // and, when given, with a second form; its key built from its data.
    // `data` empty: now.
    void Cupom(int id, int numero, const std::string& situacao, int itens = 2,
               const std::string& data = {}, int tipoEmissao = 1);
    std::string Chave(int id);
    std::string Coluna(int id, const std::string& coluna);
    void Pdv(const std::string& sql);
    std::vector<peers::RecordedRequest> Pedidos(const std::string& caminho);
    std::string Log(const ui::RichEdit& fita);
    // The console with the point-of-sale set-up of company 1.
    TF_eDoc_Nativo& Console();
    // The SAT of terminal 7: a second document server on 127.0.0.1 that
    // stands for it (its own account and delimiter ";"), and the SAT link's
    // settings of the installation.
    void IniciarSat();

    peers::SefazSimulator sim{{std::string(VELTA_DATA_DIR) + "/fiscal/schemas", 2}};
    std::unique_ptr<peers::docserver::DocumentServer> server;
    std::unique_ptr<peers::HttpPeer> peer;
    std::unique_ptr<db::Database> pdv;
    std::unique_ptr<peers::docserver::DocumentServer> satServer;
    std::unique_ptr<peers::HttpPeer> satPeer;
};

// The forms of emission the point of sale chooses.
TFormaEmissao FormaNormal();
TFormaEmissao FormaOffline(const std::string& motivo);

}  // namespace velta::test
