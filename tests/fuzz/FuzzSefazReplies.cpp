// Replies of the outside services as the console reads them: SOAP
// envelopes, the SEFAZ reply readers, the kit's XML helpers and the
// insurer's answer. Input: a selector byte, then the reply's text.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "edoc/factory/U_ControleTipoDocumento.h"
#include "edoc/kit/cte/U_AverbacaoSeguro.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/net/Soap.h"
#include "platform/rtl/StringList.h"

using namespace velta;

namespace {

// The readers hand their string lists to the caller.
void Free(TRetornoManager& r) {
    delete r.XML;
    r.XML = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::string texto(reinterpret_cast<const char*>(data) + 1, size - 1);
    fuzz::Guard([&] {
        TRetornoManager r;
        struct Libera {
            TRetornoManager& r;
            ~Libera() { Free(r); }
        } libera{r};
        switch (data[0] % 15) {
            case 0:
                (void)net::SoapBodyContent(texto, net::SoapVersion::Soap12);
                break;
            case 1:
                (void)net::SoapBodyContent(texto, net::SoapVersion::Soap11);
                break;
            case 2:
                lerRetornoSefaz(texto, r);
                break;
            case 3: {
                TRetornoRecibo recibo;
                lerRetornoReciboNFe(texto, 3, recibo);
                break;
            }
            case 4:
                lerRetornoReciboCTeMDFe(texto, r);
                break;
            case 5:
                lerRetornoEvento(texto, r);
                break;
            case 6:
                lerRetornoEventoCTe(texto, r);
                break;
            case 7:
                lerRetornoInutilizacao(texto, r);
                break;
            case 8:
                lerRetornoConsultaNFe(texto, r);
                break;
            case 9: {
                std::string docZip;
                lerDocZipDistribuicao(texto, docZip);
                break;
            }
            case 10:
                (void)buscarNoXML("protNFe", texto);
                break;
            case 11: {
                for (const std::string& prot : fiscalkit::SplitElements(texto, "protNFe")) {
                    fiscalkit::XmlDocument p = fiscalkit::ParseXml(prot);
                    (void)fiscalkit::ElementText(p.Root(), "chNFe");
                    (void)fiscalkit::IdKey(p.Root(), "infProt");
                }
                break;
            }
            case 12:
                (void)lerRetornoAverbacao(texto);
                break;
            case 13:
                lerCStatRetorno(texto, r);
                break;
            default: {
                std::string valor;
                extrairTextoEntreMarcas(texto, "<cStat", "</cStat", valor);
                break;
            }
        }
    });
    return 0;
}
