#pragma once

// The company's digital certificate: a PKCS#12 file with the private key and
// its X.509 certificate. The password opens the file and is kept nowhere;
// no error text ever holds it.

#include <memory>
#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"

typedef struct evp_pkey_st EVP_PKEY;
typedef struct x509_st X509;

namespace velta::fiscalkit {

class Certificate {
public:
    // Raises Exception "Certificado digital não encontrado: …" or
    // "Não foi possível abrir o certificado digital …" (wrong password or
    // not a PKCS#12 file).
    Certificate(const std::string& path, const std::string& password);
    ~Certificate();
    Certificate(const Certificate&) = delete;
    Certificate& operator=(const Certificate&) = delete;

    // Expiry (notAfter) in local time.
    rtl::TDateTime NotAfter() const;
    // The CNPJ the certificate was issued to (ICP-Brasil's otherName
    // 2.16.76.1.3.3, else the digits after ":" in the common name); empty
    // when it carries none.
    const std::string& Cnpj() const { return cnpj_; }
    const std::string& SubjectName() const { return subject_; }
    // Raises "CERTIFICADO VENCIDO EM dd/mm/yyyy hh:nn:ss." when expired at
    // `now`.
    void CheckNotExpired(rtl::TDateTime now) const;
    // Raises when the certificate's CNPJ differs from the company's digits.
    void CheckCnpj(const std::string& companyCnpj) const;

    EVP_PKEY* Key() const { return key_; }
    X509* Cert() const { return cert_; }
    // The certificate in DER, base64-encoded (as X509Certificate holds it).
    std::string Base64Der() const;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
    std::string cnpj_;
    std::string subject_;
};

// The digits of a text ("12.345.678/0001-95" → "12345678000195").
std::string Digits(const std::string& text);

// The tax number a certificate (base64 DER, as a signature's X509Certificate
// holds it; blanks and line breaks allowed) was issued to: ICP-Brasil's CNPJ
// (otherName 2.16.76.1.3.3), else its CPF (2.16.76.1.3.1, after the birth
// date), else the digits after ":" in the common name; empty when the text is
// no certificate or it carries none.
std::string CertificateHolder(std::string_view base64Der);

}  // namespace velta::fiscalkit
