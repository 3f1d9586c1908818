#pragma once

// An invoice of the kit console with all the NF-e text reads: the company
// with its city, a recipient in another state with billing addresses, a
// carrier, two items, two instalments, returned documents and the NF-e
// parameters; the console ready to build its text.

#include <string>

#include "../../KitConsoleFixture.h"

namespace velta::test {

class TX2Test : public KitConsoleTest {
protected:
    explicit TX2Test(bool onFile = false) : KitConsoleTest(onFile) {}
    void SetUp() override;

    // The invoice 10 (number 501, load 10) of company 1.
    static constexpr int kNota = 10;
    // An inbound invoice the company issues: NF-e 20 of inbound note 20,
    // one material item numbered 11 (as an outbound item of invoice 10 is).
    void NotaEntradaPropria();
    // Builds the text of an invoice; the lines as the list holds them.
    std::string Texto(int id = kNota);
    // The XML the kit converts the text of an invoice to (schema-checked).
    std::string Xml(const std::string& texto);
    // 1 when the text holds that exact line.
    static bool TemLinha(const std::string& texto, const std::string& linha);
    static bool TemCampo(const std::string& texto, const std::string& campo);

    TF_eDoc_Nativo* form = nullptr;
};

}  // namespace velta::test
