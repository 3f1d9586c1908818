// The DF-e distribution requests the inbound import needs: one NF-e by its
// access key, the CT-e of one NSU, and the unzipping of a distributed
// document.

#include <string_view>

#include "platform/fiscalkit/Certificate.h"
#include "platform/fiscalkit/Components.h"
#include "platform/fiscalkit/Compression.h"
#include "platform/fiscalkit/LayoutTree.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/rtl/Exceptions.h"

namespace velta::fiscalkit {

namespace {

// Accepts ASCII digits in exactly the given length; an empty text fails for any length above 0.
bool SoDigitos(std::string_view texto, std::size_t tamanho) {
    if (texto.size() != tamanho)
        return false;
    for (char c : texto)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The request of a distribution: environment, author's state, the
// interested party and the group that says what is asked.
std::string Pedido(const char* ns, const char* versao, int ambiente, const std::string& codigoOrgao,
                   const std::string& cnpj, const std::string& grupo) {
    // Length alone decides the tag: 11 digits go out as CPF, 14 as CNPJ, and any other length
    // throws before a request is built.
    const std::string documento = Digits(cnpj);
    if (documento.size() != 14 && documento.size() != 11)
        throw rtl::Exception("CNPJ ou CPF do interessado inválido: " + cnpj);
    const std::string orgao = Digits(codigoOrgao);
    if (orgao.empty() || orgao.size() > 2)
        throw rtl::Exception("Código do órgão do autor inválido: " + codigoOrgao);
    // The elements keep the fixed order of the distDFeInt schema. grupo goes in as ready XML, so
    // the callers build its tags themselves.
    return std::string("<distDFeInt xmlns=\"") + ns + "\" versao=\"" + versao + "\">" +
           XmlTag("tpAmb", std::to_string(ambiente)) + XmlTag("cUFAutor", PadLeft(orgao, 2)) +
           XmlTag(documento.size() == 11 ? "CPF" : "CNPJ", documento) + grupo + "</distDFeInt>";
}

}  // namespace

std::string TspdComponent::DescompactarXMLZip(const std::string& aDocZip) const {
    // The view just moves its ends, so the text is not copied. White space around it, such as the
    // line breaks of an indented XML, is cut off first, and a text of nothing else counts as
    // empty.
    std::string_view texto(aDocZip);
    while (!texto.empty() && (texto.front() == ' ' || texto.front() == '\n' ||
                              texto.front() == '\r' || texto.front() == '\t'))
        texto.remove_prefix(1);
    while (!texto.empty() && (texto.back() == ' ' || texto.back() == '\n' || texto.back() == '\r' ||
                              texto.back() == '\t'))
        texto.remove_suffix(1);
    if (texto.empty())
        throw rtl::Exception("docZip vazio: nenhum documento para descompactar.");
    // A failure to unpack reaches the caller as rtl::Exception with one prefix; the check for
    // empty text stays outside the try, so its message is not wrapped.
    try {
        return DecompressMessage(texto);
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("docZip inválido: ") + e.what());
    }
}

std::string TspdNFe::ConsultarDistribuicaoDFeChave(const std::string& aCodigoOrgao,
                                                   const std::string& aCNPJ,
                                                   const std::string& aChave) {
    // The key is sent as given, so one with spaces or a mask is refused here and not stripped.
    if (!SoDigitos(aChave, 44))
        throw rtl::Exception("Chave de acesso inválida: " + aChave);
    return Chamar("AN", "NFeDistribuicaoDFe",
                  Pedido("http://www.portalfiscal.inf.br/nfe", "1.01", Ambiente, aCodigoOrgao,
                         aCNPJ, "<consChNFe>" + XmlTag("chNFe", aChave) + "</consChNFe>"));
}

std::string TspdCTe::ConsultarDistribuicaoDFe(const std::string& aCodigoOrgao,
                                              const std::string& aCNPJ, const std::string& aNSU,
                                              TTipoNSU aTipoNSU) {
    // Comparing with the argument refuses a text that Digits() had to change, such as "12a", so a
    // mistyped NSU does not become a request for another one.
    const std::string nsu = Digits(aNSU);
    if (nsu.empty() || nsu.size() > 15 || nsu != aNSU)
        throw rtl::Exception("NSU inválido: " + aNSU);
    // tnEspecifico asks for the document of that one NSU; otherwise the number goes out as the
    // last one already received, and the answer starts after it.
    const std::string grupo = aTipoNSU == TTipoNSU::tnEspecifico
                                  ? "<consNSU>" + XmlTag("NSU", PadLeft(nsu, 15)) + "</consNSU>"
                                  : "<distNSU>" + XmlTag("ultNSU", PadLeft(nsu, 15)) + "</distNSU>";
    return Chamar(
        "AN", "CTeDistribuicaoDFe",
        Pedido("http://www.portalfiscal.inf.br/cte", "1.00", Ambiente, aCodigoOrgao, aCNPJ, grupo));
}

}  // namespace velta::fiscalkit
