#pragma once

// The CT-e the transport peer issues itself, as a carrier does: a CT-e 4.00
// built by the fiscal kit from a TX2 of the carrier (the certificate's CNPJ
// and name), the shipper and the recipient, signed with the carrier's
// certificate and handed out authorised (its cteProc with the protocol),
// with its DACTE; and a plain one-page PDF for the MDF-e.

#include <memory>
#include <string>

namespace velta::fiscalkit {
class Certificate;
class CteBuilder;
}  // namespace velta::fiscalkit

namespace velta::peers {

class EmissorCTe {
public:
    // The carrier's PKCS#12 and its password; the kit's CT-e 4.00 schemas.
    // esquemas: the folder of the published layouts (SchemasRoot() when
    // empty).
    EmissorCTe(const std::string& certificado, const std::string& senha,
               const std::string& esquemas = "");
    ~EmissorCTe();

    struct Emitido {
        std::string chave, xml, pdf, dataEmissao;  // dataEmissao "dd/mm/yyyy hh:nn:ss"
    };
    // The CT-e number `numero` of the service, the shipper (who takes and
    // pays for it) of CNPJ `remetente`.
    Emitido Emite(int numero, const std::string& remetente = "11222333000181");

private:
    std::unique_ptr<fiscalkit::Certificate> certificado_;
    std::unique_ptr<fiscalkit::CteBuilder> builder_;
};

// A PDF of one page that shows `texto` (ASCII).
std::string PdfSimples(const std::string& texto);

}  // namespace velta::peers
