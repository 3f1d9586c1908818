#pragma once

#include <string>

namespace velta::peers {

// Test and demo certificates made with OpenSSL at run time (never kept in
// the source tree): a CA, and certificates it issues. Keys are EC P-256;
// every file is written with mode 0600.
struct CertificateAuthority {
    std::string certificateFile;  // PEM
    std::string keyFile;          // PEM, unencrypted
};

struct IssuedCertificate {
    std::string certificateFile;  // PEM
    std::string keyFile;          // PEM, unencrypted
    std::string pkcs12File;       // PKCS#12 of key, certificate and CA
    std::string pkcs12Password;
};

// A self-signed CA named `commonName`, as <folder>/<baseName>.pem and .key.
CertificateAuthority MakeCertificateAuthority(const std::string& folder,
                                              const std::string& baseName,
                                              const std::string& commonName);

// A certificate issued by the CA: a server certificate names 127.0.0.1 and
// localhost; a client certificate carries the client-auth use. Written as
// <folder>/<baseName>.pem, .key and .p12 (with the password given).
IssuedCertificate IssueCertificate(const CertificateAuthority& ca, const std::string& folder,
                                   const std::string& baseName, const std::string& commonName,
                                   bool server, const std::string& pkcs12Password);

}  // namespace velta::peers
