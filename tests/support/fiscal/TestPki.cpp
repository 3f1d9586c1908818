/*
 * Makes X.509 certificates for tests with OpenSSL, and ends with helpers that run a program and
 * read or write files. The TestPki constructor creates a self-signed CA; CompanyPkcs12 and
 * ServerPem then each take a key from NewKey, build a certificate with NewCert, add extensions and
 * sign last with the CA's key, since the signature covers everything set before it. The serial
 * counter in Impl is shared by all certificates of one CA, so no two get the same number.
 */
#include "support/fiscal/TestPki.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace velta::testing {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velta-fiscal-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern holds
    // the real folder name afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The overload with an error code reports a failed removal instead of throwing, which would
    // end the program when it left a destructor.
    std::filesystem::remove_all(path_, ignored);
}

namespace {

// Making an RSA key is nine tenths of a fiscal test's time, and any key will
// do for a certificate made at test time: the first keys a test program asks
// for come from a pool kept in the build folder, made once under a lock
// (tests run in parallel) and only read afterwards. Each key of the pool is
// given once per test program, so the CA, the company and the server of one
// test never share a key; past the pool, keys are made anew.
constexpr int kPooledKeys = 12;

[[maybe_unused]] EVP_PKEY* readKey(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return nullptr;
    EVP_PKEY* key = PEM_read_PrivateKey(f, nullptr, nullptr, nullptr);
    std::fclose(f);
    return key;
}

EVP_PKEY* pooledKey(int index) {
#ifndef VELTA_BINARY_DIR
    (void)index;
    return nullptr;  // a program built without a build folder to keep them in
#else
    const std::filesystem::path folder = std::filesystem::path(VELTA_BINARY_DIR) / "test-keys";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string path = (folder / ("key-" + std::to_string(index) + ".pem")).string();
    // This first read takes no lock. It can do so because a key file appears under its final name
    // only by rename, when it is complete.
    if (EVP_PKEY* key = readKey(path))
        return key;
    // One lock file serves all indexes. If it cannot be opened or locked, the null answer makes
    // NewKey generate a key outside the pool.
    const int lock = ::open((folder / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
        if (lock >= 0)
            ::close(lock);
        return nullptr;
    }
    EVP_PKEY* key = readKey(path);  // another test may have made it meanwhile
    if (!key && (key = EVP_RSA_gen(2048))) {
        const std::string work = path + ".work";
        const int fd = ::open(work.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        // After fdopen succeeds the stream owns the descriptor and fclose closes both; only when
        // fdopen fails must fd be closed directly.
        std::FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
        const bool written =
            f && PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        if (f)
            std::fclose(f);
        else if (fd >= 0)
            ::close(fd);
        // A failed write costs only the pooled copy: the work file is removed and the key in
        // memory is still returned.
        if (written)
            std::filesystem::rename(work, path, error);
        else
            std::filesystem::remove(work, error);
    }
    ::close(lock);  // releases the lock
    return key;
#endif
}

// The counter is shared by all TestPki objects of the program and advances even when the pool
// gives no key, so an index is never tried twice. Calls 1 to 12 ask for indexes 0 to 11; from the
// 13th on a key is generated. The caller owns the result.
EVP_PKEY* NewKey() {
    static int given = 0;
    if (given < kPooledKeys) {
        if (EVP_PKEY* key = pooledKey(given++))
            return key;
    }
    return EVP_RSA_gen(2048);
}

void Name(X509_NAME* name, const std::string& cn) {
    X509_NAME_add_entry_by_txt(name, "C", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>("BR"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>("VELTA TESTE"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(cn.c_str()), -1, -1, 0);
}

// The value uses OpenSSL's configuration syntax, where a leading "critical," sets the critical
// flag. A value OpenSSL cannot parse throws. X509_add_ext stores a copy, so ext is freed here.
void Extension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        throw std::runtime_error(std::string("bad extension ") + value);
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// Returns an unsigned certificate that the caller must extend, sign and free. Version 2 is the
// encoding of X.509 v3, which extensions require. Days are offsets from now: -2 sets the start
// 172800 seconds back. Without an issuer the certificate names itself, so the subject has to be
// filled in first.
X509* NewCert(EVP_PKEY* key, const std::string& cn, X509* issuer, EVP_PKEY* issuerKey, long serial,
              int fromDays, int toDays) {
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert), static_cast<long>(fromDays) * 86400);
    X509_gmtime_adj(X509_getm_notAfter(cert), static_cast<long>(toDays) * 86400);
    X509_set_pubkey(cert, key);
    Name(X509_get_subject_name(cert), cn);
    X509_set_issuer_name(cert,
                         issuer ? X509_get_subject_name(issuer) : X509_get_subject_name(cert));
    return cert;
    (void)issuerKey;
}

void WritePem(const std::string& path, X509* cert) {
    FILE* f = std::fopen(path.c_str(), "wb");
    PEM_write_X509(f, cert);
    std::fclose(f);
}

}  // namespace

struct TestPki::Impl {
    EVP_PKEY* caKey = nullptr;
    X509* ca = nullptr;
    long serial = 1;
    ~Impl() {
        X509_free(ca);
        EVP_PKEY_free(caKey);
    }
};

TestPki::TestPki(const std::string& folder) : impl_(new Impl), folder_(folder) {
    impl_->caKey = NewKey();
    // The CA starts two days back, so certificates that start one day back, the default, fall
    // within its validity.
    impl_->ca =
        NewCert(impl_->caKey, "AC VELTA TESTE", nullptr, nullptr, impl_->serial++, -2, 3650);
    Extension(impl_->ca, impl_->ca, NID_basic_constraints, "critical,CA:TRUE");
    Extension(impl_->ca, impl_->ca, NID_key_usage, "critical,keyCertSign,cRLSign");
    X509_sign(impl_->ca, impl_->caKey, EVP_sha256());
    caPem_ = folder_ + "/ca.pem";
    WritePem(caPem_, impl_->ca);
}

TestPki::~TestPki() {
    delete impl_;
}

std::string TestPki::CompanyPkcs12(const std::string& name, const std::string& cnpj,
                                   const std::string& password, int fromDays, int toDays) {
    EVP_PKEY* key = NewKey();
    X509* cert =
        NewCert(key, name + ":" + cnpj, impl_->ca, impl_->caKey, impl_->serial++, fromDays, toDays);
    Extension(cert, impl_->ca, NID_basic_constraints, "CA:FALSE");
    Extension(cert, impl_->ca, NID_key_usage,
              "critical,digitalSignature,nonRepudiation,keyEncipherment");
    Extension(cert, impl_->ca, NID_ext_key_usage, "clientAuth,emailProtection");
    const std::string san = "otherName:2.16.76.1.3.3;UTF8:" + cnpj;
    Extension(cert, impl_->ca, NID_subject_alt_name, san.c_str());
    X509_sign(cert, impl_->caKey, EVP_sha256());
    PKCS12* p12 = PKCS12_create(password.c_str(), name.c_str(), key, cert, nullptr, 0, 0, 0, 0, 0);
    // The counter has already moved on: the first company certificate has serial 2 and its file
    // ends in "-3.pfx". The number keeps a second certificate for the same CNPJ from overwriting
    // the first.
    const std::string path = folder_ + "/" + cnpj + "-" + std::to_string(impl_->serial) + ".pfx";
    FILE* f = std::fopen(path.c_str(), "wb");
    i2d_PKCS12_fp(f, p12);
    std::fclose(f);
    PKCS12_free(p12);
    X509_free(cert);
    EVP_PKEY_free(key);
    return path;
}

void TestPki::ServerPem(const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* key = NewKey();
    X509* cert = NewCert(key, "127.0.0.1", impl_->ca, impl_->caKey, impl_->serial++, -1, 30);
    Extension(cert, impl_->ca, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    Extension(cert, impl_->ca, NID_ext_key_usage, "serverAuth");
    X509_sign(cert, impl_->caKey, EVP_sha256());
    WritePem(certPath, cert);
    FILE* f = std::fopen(keyPath.c_str(), "wb");
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    X509_free(cert);
    EVP_PKEY_free(key);
}

}  // namespace velta::testing

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace velta::testing {

int RunProgram(const std::string& program, const std::vector<std::string>& args,
               std::string* output) {
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(program.c_str(), argv.data());
        // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent, which would otherwise run or be flushed twice.
        _exit(127);
    }
    // While the parent holds the write end open, read never reports the end of the output and the
    // loop would not finish.
    close(fds[1]);
    std::string text;
    char buffer[4096];
    ssize_t n;
    // The output is drained before waitpid, because a child that fills the pipe blocks until
    // someone reads it.
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (output)
        *output = text;
    // A child ended by a signal gives 128, whichever signal it was.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

std::string ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFileText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace velta::testing
