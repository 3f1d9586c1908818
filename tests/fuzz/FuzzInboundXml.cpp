// The inbound XML and the distribution chain: a received document read as
// the import reads it (the checked reader, its data, key, taker and
// version), the key an authorised NF-e's XML proves, and a distribution
// answer read document by document, each compressed document unpacked and
// read again. Input: a selector byte, then the text.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "edoc/common/ChaveAutorizada.h"
#include "edoc/factory/U_ControleTipoDocumento.h"
#include "inbound/xml_import/DadosXmlRecebido.h"
#include "inbound/xml_import/LeitorXml.h"
#include "platform/fiscalkit/Compression.h"

using namespace velta;

namespace {

void LeDocumento(const std::string& texto) {
    const inbound::TDocumentoXml documento(texto);
    (void)inbound::LeDadosXmlRecebido(documento);
    (void)inbound::ChaveDoDocumento(documento);
    (void)inbound::CnpjTomador(documento, "NFE");
    (void)inbound::CnpjTomador(documento, "CTE");
    (void)inbound::VersaoCTe(documento);
    (void)inbound::VersaoTextoNFe(texto);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::string texto(reinterpret_cast<const char*>(data) + 1, size - 1);
    fuzz::Guard([&] {
        switch (data[0] % 3) {
            case 0:
                LeDocumento(texto);
                break;
            case 1:
                (void)ChaveDoXmlAutorizado(texto);
                break;
            default:
                for (const TDocZipDistribuicao& d : lerDocZipsDistribuicao(texto)) {
                    std::string xml;
                    try {
                        xml = fiscalkit::DecompressMessage(d.docZip);
                    } catch (const rtl::Exception&) {
                        continue;
                    }
                    fuzz::Guard([&] { LeDocumento(xml); });
                }
                break;
        }
    });
    return 0;
}
