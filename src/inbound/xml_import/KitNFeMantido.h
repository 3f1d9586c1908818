#pragma once

// The NF-e component the inbound list keeps between its SEFAZ calls: the
// queries, downloads and manifests of the clerk's work share one reading of
// the certificate and one connection instead of a handshake each.

#include <chrono>
#include <memory>
#include <string>

namespace velta::fiscalkit {
class TspdNFe;
}

namespace velta::inbound {

class KitNFeMantido {
public:
    KitNFeMantido();
    ~KitNFeMantido();
    KitNFeMantido(const KitNFeMantido&) = delete;
    KitNFeMantido& operator=(const KitNFeMantido&) = delete;

    // The company's component as its parameters are now: the kept one while
    // the company and its identity and certificate are those it was made
    // with and its last call is less than a minute old; else a new one. Its
    // CNPJ and state are on each return those it was configured with (a
    // query for an issuer points them at the issuer's).
    fiscalkit::TspdNFe& Da(int codigoEmpresa);

private:
    struct Origem {
        int empresa = 0;
        std::string cnpj, uf, certificado, senha;
        bool operator==(const Origem&) const = default;
    };
    std::unique_ptr<fiscalkit::TspdNFe> kit_;
    Origem origem_;
    std::string cnpj_, uf_;
    std::chrono::steady_clock::time_point usado_;
};

}  // namespace velta::inbound
