#pragma once

// The fiscal kit against the SEFAZ simulator on 127.0.0.1 (SOAP 1.2 over
// HTTPS with the company's certificate): the test's folder with the server's
// certificate, the simulator serving the given authorisers and its servers
// file, the kit's INI of the test, the replies read by the console's readers
// and xmllint's verdict on a text against a published schema.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "edoc/factory/U_ControleTipoDocumento.h"
#include "peers/sefaz/SefazPeer.h"
#include "peers/sefaz/SefazSimulator.h"
#include "platform/fiscalkit/Components.h"
#include "platform/rtl/StringList.h"
#include "support/fiscal/TestPki.h"

namespace velta::test {

inline std::string EsquemasFiscais() {
    return std::string(VELTA_DATA_DIR) + "/fiscal/schemas";
}

class KitSefazFixture : public ::testing::Test {
protected:
    explicit KitSefazFixture(const std::vector<std::string>& autorizadores)
        : pki(dir.Path()), simulator({EsquemasFiscais(), 2}) {
        pki.ServerPem(dir / "server.pem", dir / "server.key");
        peer = std::make_unique<peers::SefazPeer>(
            simulator, peers::PeerOptions{dir / "server.pem", dir / "server.key", pki.CaPem()});
        peer->Start();
        testing::WriteFileText(dir / "servidores.ini",
                               peers::ServersFile(peer->BaseUrl(), autorizadores));
    }
    ~KitSefazFixture() override { peer->Stop(); }

    // The kit's INI `arquivo` (section `secao`: homologation, the servers
    // file, the test's CA, then `linhas`, a 2 s limit) with its XML folder
    // `pasta` made, loaded into `kit` with the company's CNPJ as `cnpj`
    // writes it, the state SP and the company's certificate.
    void Configura(fiscalkit::TspdComponent& kit, const std::string& arquivo,
                   const std::string& secao, const std::string& pasta, const std::string& linhas,
                   const std::string& cnpj = "11222333000181") {
        std::filesystem::create_directories(dir / pasta);
        testing::WriteFileText(dir / arquivo, "[" + secao +
                                                  "]\nAmbiente=2\nArquivoServidores=servidores."
                                                  "ini\nCertificadosConfiaveis=ca.pem\n" +
                                                  linhas + "TempoLimite=2\n");
        kit.LoadConfig(dir / arquivo);
        kit.CNPJ = cnpj;
        kit.UF = "SP";
        kit.CaminhoCertificado =
            pki.CompanyPkcs12("FRIGORIFICO VELTA LTDA", "11222333000181", "pfx-senha");
        kit.SetSenhaCertificado("pfx-senha");
    }
    // xmllint's verdict on a text ("" when valid); `xsd` under the schemas.
    std::string Check(const std::string& xml, const std::string& xsd) {
        testing::WriteFileText(dir / "check.xml", xml);
        std::string out;
        const int rc = testing::RunProgram(
            "xmllint", {"--noout", "--schema", EsquemasFiscais() + "/" + xsd, dir / "check.xml"},
            &out);
        return rc == 0 ? "" : out;
    }
    // A reception's answer as the console reads it.
    static TRetornoManager Le(const std::string& resposta) {
        TRetornoManager r;
        lerRetornoReciboCTeMDFe(resposta, r);
        delete r.XML;
        r.XML = nullptr;
        return r;
    }

    testing::TempFolder dir;
    testing::TestPki pki;
    peers::SefazSimulator simulator;
    std::unique_ptr<peers::SefazPeer> peer;
};

}  // namespace velta::test
