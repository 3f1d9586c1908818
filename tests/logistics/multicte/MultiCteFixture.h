#pragma once

// A load of two authorised invoices ready for the MultiCTe service: the
// company with its integration parameters and the API row pointing at a
// transport peer on 127.0.0.1, the seven resources of the integration log,
// the carrier, the truck with two trailers, the driver, the recipients,
// products and stored NF-e XMLs. The billing console's fixture gives the
// database, the headless screen and the console itself.

#include <memory>
#include <string>

#include "../../billing/ConsoleFixture.h"
#include "logistics/multicte/U_MultiCTe.h"
#include "peers/transport/TransportPeer.h"

namespace velta::test {

class MultiCteTest : public ConsoleTest {
protected:
    static constexpr const char* kToken = "tok-multicte-5501";
    static constexpr int kRomaneio = 300;

    void SetUp() override;
    void TearDown() override;

    // The MultiCTe console on the load, shown (not modally).
    TF_MultiCTe& AbreMultiCte();
    // The progress log's lines, one per line break.
    std::string Progresso() const;
    std::int64_t Conta(const std::string& sql) { return Scalar(sql).AsInteger(); }
    // A PDF of one page whose text is `texto`.
    static std::string Pdf(const std::string& texto);

    peers::TransportPeer peer{kToken};
    TF_MultiCTe* multiCte = nullptr;
};

}  // namespace velta::test
