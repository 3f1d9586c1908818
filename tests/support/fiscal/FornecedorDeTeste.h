#pragma once

// A supplier that issues NF-e to a company at the SEFAZ simulator, each
// signed with the supplier's own certificate (made on first use), so that
// they reach the company's DF-e distribution.

#include <string>
#include <utility>

#include "peers/sefaz/NotasDeTerceiros.h"
#include "support/fiscal/TestPki.h"

namespace velta::testing {

class FornecedorDeTeste {
public:
    FornecedorDeTeste(TestPki& pki, std::string cnpj, std::string destinatario)
        : pki_(pki), cnpj_(std::move(cnpj)), destinatario_(std::move(destinatario)) {}

    // The access key of the NF-e number `numero`, cancelled when asked.
    std::string Emite(peers::SefazSimulator& sefaz, int numero, bool cancelada = false) {
        if (certificado_.empty())
            certificado_ = pki_.CompanyPkcs12("SUPERMERCADO BOM PRECO LTDA", cnpj_, "f");
        peers::NotaDeTerceiro n;
        n.emitenteCnpj = cnpj_;
        n.emitenteNome = "SUPERMERCADO BOM PRECO LTDA";
        n.certificado = certificado_;
        n.senhaCertificado = "f";
        n.destinatarioCnpj = destinatario_;
        n.numero = numero;
        n.cancelada = cancelada;
        return peers::EmiteNotaDeTerceiro(sefaz, std::string(VELTA_DATA_DIR) + "/fiscal/schemas",
                                          n);
    }

private:
    TestPki& pki_;
    std::string cnpj_;
    std::string destinatario_;
    std::string certificado_;
};

}  // namespace velta::testing
