#pragma once

// The CT-e the transport peer issues itself, as a carrier does: a CT-e 4.00
// built by the fiscal kit from a TX2 of the carrier (the certificate's CNPJ
// and name), the shipper and the recipient, signed with the carrier's
// certificate and handed out authorised (its cteProc with the protocol),
// with its DACTE; and a plain one-page PDF for the MDF-e. A carrier still on
// the layout 3.00 issues the same service in that layout: the document the
// kit built, its versions 3.00 and without the issuer's tax regime (CRT),
// which that layout does not have.

#include <memory>
#include <string>
#include <vector>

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
    enum class Leiaute { V300, V400 };
    // The CT-e number `numero` of the service, the shipper (who takes and
    // pays for it) of CNPJ `remetente`, in the layout `leiaute`, carrying
    // the NF-e of the keys `nfes` (none: one NF-e of the shipper's).
    Emitido Emite(int numero, const std::string& remetente = "11222333000181",
                  Leiaute leiaute = Leiaute::V400, const std::vector<std::string>& nfes = {});

private:
    std::unique_ptr<fiscalkit::Certificate> certificado_;
    std::unique_ptr<fiscalkit::CteBuilder> builder_;
};

// A PDF of one page that shows `texto` (ASCII).
std::string PdfSimples(const std::string& texto);

}  // namespace velta::peers
