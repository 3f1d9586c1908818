#pragma once

// The fiscal document server on 127.0.0.1 with the company's account (group
// DEMO, user velta, password "segredo", the company's certificate), doing
// its SEFAZ work through the test's simulator.

#include <memory>

#include "peers/common/HttpPeer.h"
#include "peers/document-server/DocumentServer.h"
#include "peers/sefaz/SefazSimulator.h"
#include "support/fiscal/TestPki.h"

namespace velta::test {

struct ServidorDocumentosLocal {
    ServidorDocumentosLocal(testing::TestPki& pki, peers::SefazSimulator& sim);
    ~ServidorDocumentosLocal();
    int Porta() const;

    std::unique_ptr<peers::docserver::DocumentServer> server;
    std::unique_ptr<peers::HttpPeer> peer;
};

}  // namespace velta::test
