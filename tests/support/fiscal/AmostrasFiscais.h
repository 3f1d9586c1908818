#pragma once

// The fiscal samples carried in the repository (data/fiscal/samples) as texts, and a
// signer of the test's own CA that re-signs a sample over its information
// element, so that a received-document check verifies it.

#include <map>
#include <string>

#include "support/fiscal/TestPki.h"

namespace velta::test {

// The signed NF-e sample of a supplier in SP with six items.
inline constexpr const char* kNfeAlimentos = "35180834128745000152550010000474281920007498-nfe.xml";

// The CNPJ of the company the inbound tests receive documents in.
inline constexpr const char* kCnpjEmpresaTeste = "37148260000119";

// The text of a file of the shared fiscal samples.
std::string AmostraFiscal(const std::string& nome);

// The first occurrence of `de` in the text replaced by `para`.
std::string TrocaPrimeiro(std::string texto, const std::string& de, const std::string& para);

// The NF-e sample of the supplier in SP (kNfeAlimentos, with its invoice
// group) addressed to the CNPJ given, under another access key when given
// (the issuer, ide fields and issue month then follow that key),
// unsigned.
std::string NfeAlimentosPara(const std::string& cnpj, const std::string& chave = {});

// A CT-e sample (its CTe element and what precedes it, unsigned) received by
// the company of `cnpjTomador`: the party its taker code names carries that
// CNPJ, and its key (Id and cDV) the check digit the samples lack.
std::string AmostraCteRecebida(const std::string& nome,
                               const std::string& cnpjTomador = kCnpjEmpresaTeste);

// The access key (44 digits) with its last digit made the modulus-11 check
// digit of the first 43.
std::string ComDigitoVerificador(const std::string& chave);

// The text re-signed (its Signature replaced) over the element `info`
// ("infNFe", "infCte") with a certificate of the test's own CA issued to the
// document's issuer (emit/CNPJ or CPF), as an issuer signs its own
// documents. A process document's protocol follows the new signature (its
// digVal the new DigestValue); one without a protocol gets an authorisation
// of its key (cStat 100, the document's environment). `cnpjAssinante` signs
// with another party's certificate instead.
class AssinadorTeste {
public:
    AssinadorTeste();
    ~AssinadorTeste();
    std::string Assina(const std::string& xml, const std::string& info,
                       const std::string& cnpjAssinante = {}) const;

private:
    const std::string& Certificado(const std::string& cnpj) const;

    velta::testing::TempFolder pasta_;
    mutable velta::testing::TestPki pki_;
    std::string pkcs12_;
    mutable std::map<std::string, std::string> porCnpj_;
};

// One signer for the whole test program (its certificates are costly).
const AssinadorTeste& Assinador();

}  // namespace velta::test
