// The document server's CT-e and MDF-e printing ("cte/imprime",
// "mdfe/imprime"): the authorised document on a printer through the kit's
// print layer (an empty printer is the server's default), or the address of
// its PDF, which the files route renders.

#include <string>

#include "peers/document-server/ServerImpl.h"

namespace velta::peers::docserver {

namespace {

// The document's XML that prints: with its protocol, or as signed when it
// was registered in contingency.
std::string XmlImprimivel(const Documento& d) {
    if (!d.xmlProc.empty())
        return d.xmlProc;
    if (d.situacao == "REGISTRADA")
        return d.xml;
    throw ServerError("EspdManImpressaoException",
                      "O documento " + d.chave + " não tem XML autorizado para imprimir.");
}

}  // namespace

std::string DocumentServer::Impl::CteImprime(Pedido& p) {
    const Documento d = Encontrar(p, p.Campo("ChaveNota"));
    const std::string xml = XmlImprimivel(d);
    const std::string url = p.Campo("url");
    if (url == "1")
        return BaseUrl() + "/ManagerAPIWeb/arquivos/" + d.chave + ".pdf";
    if (url != "2")
        throw ServerError("EspdManImpressaoException", "Modo de impressão inválido: Url=" + url);
    const std::string impressora = p.Campo("Impressora");
    try {
        Cte(p.conta).ImprimirDACTE(xml, impressora);
    } catch (const std::exception& e) {
        throw ServerError("EspdManImpressaoException", e.what());
    }
    return "OK";
}

std::string DocumentServer::Impl::MdfeImprime(Pedido& p) {
    const Documento d = Encontrar(p, p.Campo("ChaveNota"));
    const std::string xml = XmlImprimivel(d);
    const std::string url = p.Campo("url");
    if (url == "1")
        return BaseUrl() + "/ManagerAPIWeb/arquivos/" + d.chave + ".pdf";
    if (url != "0")
        throw ServerError("EspdManImpressaoException", "Modo de impressão inválido: Url=" + url);
    const std::string impressora = p.Campo("Impressora");
    try {
        Mdfe(p.conta).ImprimirMDFe(xml, impressora);
    } catch (const std::exception& e) {
        throw ServerError("EspdManImpressaoException", e.what());
    }
    return "OK" + p.d() + "Documento " + d.chave + " enviado para a impressora " +
           (impressora.empty() ? "padrão" : impressora);
}

}  // namespace velta::peers::docserver
