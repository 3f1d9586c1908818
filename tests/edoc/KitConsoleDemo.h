#pragma once

// The kit console on the demo database as scripts/run serves it: the demo
// file in the test's folder, the session on company 1 with the company's
// certificate, the SEFAZ simulator on 127.0.0.1 and the kit's CT-e and MDF-e
// files pointing at it (on the published schemas).

#include <memory>
#include <string>

#include "EnvioFixture.h"
#include "platform/db/Database.h"

namespace velta::test {

class KitConsoleDemo : public UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A column of a demo row, as text.
    std::string Coluna(const std::string& tabela, const std::string& id, int valor,
                       const std::string& coluna);
    // The documents the simulator received from this service, decompressed.
    std::vector<std::string> Recebidos(const std::string& servico);

    testing::TempFolder pasta;
    testing::TestPki pki{pasta.Path()};
    db::Database base{"Data_Base"};
    std::unique_ptr<SefazLocal> local;
};

}  // namespace velta::test
