#pragma once

// The fiscal samples carried in the repository (data/fiscal/samples) as texts, and a
// signer of the test's own CA that re-signs a sample over its information
// element, so that a received-document check verifies it.

#include <string>

#include "support/fiscal/TestPki.h"

namespace velta::test {

// The signed NF-e sample of a supplier in SP with six items.
inline constexpr const char* kNfeAlimentos = "35180834128745000152550010000474281920007498-nfe.xml";

// The text of a file of the shared fiscal samples.
std::string AmostraFiscal(const std::string& nome);

// The first occurrence of `de` in the text replaced by `para`.
std::string TrocaPrimeiro(std::string texto, const std::string& de, const std::string& para);

// The NF-e sample of the supplier in SP (kNfeAlimentos, with its invoice
// group) addressed to the CNPJ given, under another access key when given,
// unsigned.
std::string NfeAlimentosPara(const std::string& cnpj, const std::string& chave = {});

// The text re-signed (its Signature replaced) over the element `info`
// ("infNFe", "infCte") with a certificate of the test's own CA.
class AssinadorTeste {
public:
    AssinadorTeste();
    ~AssinadorTeste();
    std::string Assina(const std::string& xml, const std::string& info) const;

private:
    velta::testing::TempFolder pasta_;
    velta::testing::TestPki pki_;
    std::string pkcs12_;
};

// One signer for the whole test program (its certificates are costly).
const AssinadorTeste& Assinador();

}  // namespace velta::test
