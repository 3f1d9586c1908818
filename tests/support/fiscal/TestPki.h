#pragma once

// Certificates made for one test: a private CA and certificates it signs,
// written into the test's own temporary folder.

#include <string>

namespace velta::testing {

// A temporary folder removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

class TestPki {
public:
    explicit TestPki(const std::string& folder);
    ~TestPki();
    TestPki(const TestPki&) = delete;
    TestPki& operator=(const TestPki&) = delete;

    // The CA certificate (PEM), for trust lists and xmlsec1 --trusted-pem.
    const std::string& CaPem() const { return caPem_; }

    // A PKCS#12 of a company certificate (CN "NAME:CNPJ", the CNPJ also in
    // ICP-Brasil's otherName), valid from `fromDays` to `toDays` days from
    // now (negative: in the past). Answers the file's path.
    std::string CompanyPkcs12(const std::string& name, const std::string& cnpj,
                              const std::string& password, int fromDays = -1, int toDays = 365);
    // A server certificate and key (PEM files) for 127.0.0.1.
    void ServerPem(const std::string& certPath, const std::string& keyPath);

private:
    struct Impl;
    Impl* impl_;
    std::string folder_;
    std::string caPem_;
};

}  // namespace velta::testing

#include <vector>

namespace velta::testing {

// Runs a program with its arguments (no shell) and answers its exit code;
// its standard output (and error) goes to `output` when given.
int RunProgram(const std::string& program, const std::vector<std::string>& args,
               std::string* output = nullptr);

// The whole content of a file (empty when missing).
std::string ReadFileText(const std::string& path);
void WriteFileText(const std::string& path, const std::string& text);

}  // namespace velta::testing
