// The legacy XML import's loader check: any text parsed as a document and
// checked as an NF-e 2.00 and as a CT-e 1.04; when the check passes, every
// number the import then reads converts (a failing conversion aborts).
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "inbound/xml_import/ConfereElementosLegado.h"
#include "inbound/xml_import/ImpostosItemXml.h"
#include "inbound/xml_import/LeitorXml.h"
#include "platform/rtl/Exceptions.h"

using namespace velta::inbound;

namespace {

void Le(const TNoXml& no, const char* caminho) {
    try {
        (void)NumeroXml(no.Texto(caminho));
    } catch (const std::exception&) {
        std::abort();  // the check let through a number that does not convert
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string texto(reinterpret_cast<const char*>(data), size);
    try {
        const TDocumentoXml documento(texto);
        try {
            ConfereElementosLegado(documento, TTipoDocumentoRecebido::NFe);
            const TNoXml info = documento.Raiz().No("NFe/infNFe");
            Le(info, "total/ICMSTot/vNF");
            for (const TNoXml& det : info.Filhos("det")) {
                for (const char* c : {"prod/qCom", "prod/vUnCom", "prod/vProd", "prod/vFrete"})
                    Le(det, c);
                TImpostosLinha t;
                LeIcmsNFe(det.No("imposto/ICMS"), t);
                LeIpi(det.No("imposto/IPI"), t);
                LePis(det.No("imposto/PIS"), t);
                LeCofins(det.No("imposto/COFINS"), t);
                for (const std::string* v : {&t.AliquotaICMS, &t.BaseICMS, &t.ValorICMS,
                                             &t.ValorIPI, &t.ValorPIS, &t.ValorCOFINS})
                    try {
                        (void)NumeroXml(*v);
                    } catch (const std::exception&) {
                        std::abort();
                    }
            }
            for (const TNoXml& dup : info.No("cobr").Filhos("dup"))
                Le(dup, "vDup");
        } catch (const velta::rtl::Exception&) {
        }
        try {
            ConfereElementosLegado(documento, TTipoDocumentoRecebido::CTe);
            const TNoXml info = documento.Raiz().No("CTe/infCte");
            Le(info, "vPrest/vTPrest");
            for (const TNoXml& comp : info.No("vPrest").Filhos("Comp"))
                Le(comp, "vComp");
        } catch (const velta::rtl::Exception&) {
        }
    } catch (const std::exception&) {
    }
    return 0;
}
