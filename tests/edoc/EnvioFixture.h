#pragma once

// The kit console against the SEFAZ simulator on 127.0.0.1 (SOAP 1.2 over
// HTTPS with the company's certificate): the kit's folder with its servers
// file, schemas and distribution folder, and invoices of the golden batch's
// access keys.

#include <memory>
#include <string>

#include "KitConsoleFixture.h"
#include "peers/sefaz/SefazPeer.h"
#include "peers/sefaz/SefazSimulator.h"

namespace velta::test {

// The two invoices of tests/platform/fiscalkit/golden/two_invoices.tx2.
inline const std::string kChave1 = "35240511222333000181550010000001011100001016";
inline const std::string kChave2 = "35240511222333000181550010000001021100001021";

std::string Esquemas();

// The simulator on an ephemeral port with the kit's files of the test's
// folder pointing at it (servers, schemas, distribution folder "xml").
struct SefazLocal {
    SefazLocal(const std::string& pasta, testing::TestPki& pki);
    ~SefazLocal();
    // xmllint's verdict ("" when valid) on a text against a published schema.
    std::string Valida(const std::string& xml, const std::string& xsd) const;
    // A SOAP fault on a service of SP.
    void Falha(const std::string& servico);

    std::string pasta;
    peers::SefazSimulator sim{{Esquemas(), 2}};
    std::unique_ptr<peers::SefazPeer> peer;
};

// The log as "colour|text" lines.
std::vector<std::string> Log(TF_eDoc_Nativo& c);

class EnvioTest : public KitConsoleTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // An invoice of load 1 with its access key.
    void NotaComChave(int id, int numero, const std::string& chave, const std::string& situacao,
                      const std::string& recibo = {});
    // The console's own kit sends the golden batch (so that it knows the
    // documents it writes distribution files for); answers the receipt.
    std::string EnviaLoteDourado(TF_eDoc_Nativo& c);
    // The invoices of key list 1, as the console selects them.
    db::Query& Seleciona(TF_eDoc_Nativo& c, std::initializer_list<int> ids);
    std::string Valida(const std::string& xml, const std::string& xsd) {
        return local->Valida(xml, xsd);
    }
    void Falha(const std::string& servico) { local->Falha(servico); }
    std::string Coluna(int id, const std::string& coluna);
    // The calls of a SEFAZ service the simulator received.
    long Chamadas(const std::string& servico);
    // The kit's MDF-e file on the simulator, its distribution folder "mdfe".
    void ConfiguraMDFe();

    std::unique_ptr<SefazLocal> local;
    peers::SefazSimulator& sim() { return local->sim; }
};

}  // namespace velta::test
