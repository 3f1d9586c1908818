#include "peers/common/Certificates.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace velta::peers {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("certificate kit: " + what);
}

KeyPtr NewKey() {
    KeyPtr key(EVP_EC_gen("P-256"));
    if (!key)
        Fail("cannot make a key");
    return key;
}

std::FILE* OpenPrivate(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        Fail("cannot write " + path);
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        Fail("cannot write " + path);
    }
    return file;
}

void WriteKey(const std::string& path, EVP_PKEY* key) {
    std::FILE* file = OpenPrivate(path);
    const bool ok = PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(file);
    if (!ok)
        Fail("cannot write " + path);
}

void WriteCert(const std::string& path, X509* cert) {
    std::FILE* file = OpenPrivate(path);
    const bool ok = PEM_write_X509(file, cert) == 1;
    std::fclose(file);
    if (!ok)
        Fail("cannot write " + path);
}

KeyPtr ReadKey(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        Fail("cannot read " + path);
    KeyPtr key(PEM_read_PrivateKey(file, nullptr, nullptr, nullptr));
    std::fclose(file);
    if (!key)
        Fail("cannot read " + path);
    return key;
}

CertPtr ReadCert(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        Fail("cannot read " + path);
    CertPtr cert(PEM_read_X509(file, nullptr, nullptr, nullptr));
    std::fclose(file);
    if (!cert)
        Fail("cannot read " + path);
    return cert;
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        Fail("cannot add an extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

CertPtr NewCert(EVP_PKEY* key, const std::string& commonName, long serial) {
    CertPtr cert(X509_new());
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * 30);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>("Velta"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1,
                               0);
    return cert;
}

long NextSerial() {
    static long serial = 1000;
    return ++serial + static_cast<long>(::getpid()) * 100000L;
}

}  // namespace

CertificateAuthority MakeCertificateAuthority(const std::string& folder,
                                              const std::string& baseName,
                                              const std::string& commonName) {
    KeyPtr key = NewKey();
    CertPtr cert = NewCert(key.get(), commonName, NextSerial());
    X509_set_issuer_name(cert.get(), X509_get_subject_name(cert.get()));
    AddExtension(cert.get(), cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert.get(), cert.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(cert.get(), cert.get(), NID_subject_key_identifier, "hash");
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0)
        Fail("cannot sign the CA");
    CertificateAuthority ca{folder + "/" + baseName + ".pem", folder + "/" + baseName + ".key"};
    WriteCert(ca.certificateFile, cert.get());
    WriteKey(ca.keyFile, key.get());
    return ca;
}

IssuedCertificate IssueCertificate(const CertificateAuthority& ca, const std::string& folder,
                                   const std::string& baseName, const std::string& commonName,
                                   bool server, const std::string& pkcs12Password) {
    KeyPtr caKey = ReadKey(ca.keyFile);
    CertPtr caCert = ReadCert(ca.certificateFile);
    KeyPtr key = NewKey();
    CertPtr cert = NewCert(key.get(), commonName, NextSerial());
    X509_set_issuer_name(cert.get(), X509_get_subject_name(caCert.get()));
    AddExtension(cert.get(), caCert.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(cert.get(), caCert.get(), NID_key_usage,
                 "critical,digitalSignature,keyEncipherment");
    AddExtension(cert.get(), caCert.get(), NID_ext_key_usage, server ? "serverAuth" : "clientAuth");
    AddExtension(cert.get(), caCert.get(), NID_authority_key_identifier, "keyid");
    if (server)
        AddExtension(cert.get(), caCert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    if (X509_sign(cert.get(), caKey.get(), EVP_sha256()) == 0)
        Fail("cannot sign " + baseName);

    IssuedCertificate issued{folder + "/" + baseName + ".pem", folder + "/" + baseName + ".key",
                             folder + "/" + baseName + ".p12", pkcs12Password};
    WriteCert(issued.certificateFile, cert.get());
    WriteKey(issued.keyFile, key.get());

    STACK_OF(X509)* chain = sk_X509_new_null();
    sk_X509_push(chain, caCert.get());
    PKCS12* p12 = PKCS12_create(pkcs12Password.c_str(), commonName.c_str(), key.get(), cert.get(),
                                chain, 0, 0, 0, 0, 0);
    sk_X509_free(chain);
    if (!p12)
        Fail("cannot make the PKCS#12 file of " + baseName);
    std::FILE* file = OpenPrivate(issued.pkcs12File);
    const bool ok = i2d_PKCS12_fp(file, p12) == 1;
    std::fclose(file);
    PKCS12_free(p12);
    if (!ok)
        Fail("cannot write " + issued.pkcs12File);
    return issued;
}

}  // namespace velta::peers
