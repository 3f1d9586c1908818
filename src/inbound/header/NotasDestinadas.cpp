/*
 * Asks a SOAP service for the invoices issued to a CNPJ within a period and turns the XML reply
 * into a list of structs. The address comes from EnderecoNotasDestinadas, the request is built as
 * text, and Coleta walks the parsed reply.
 */
#include "inbound/header/NotasDestinadas.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

#include "framework/RolePassword.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/net/Http.h"
#include "platform/net/Soap.h"
#include "platform/net/XmlReply.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace {

using velta::fiscalkit::ElementText;
using velta::fiscalkit::FindElement;
using velta::fiscalkit::XmlTag;

// Used both as the namespace of the request element and as the first part of the SOAP action, so
// the two stay in step.
const char* const kNamespace = "urn:JQZIntf-IJQZ";
const char* const kCaminho = "/WS/NotasDestinadasWS.dll/soap/IJQZ";

// Every element holding "chave" and "situacao" is one NFeStruct.
void Coleta(xmlNode* no, NFeStructArray& notas) {
    for (xmlNode* n = xmlFirstElementChild(no); n != nullptr; n = xmlNextElementSibling(n)) {
        if (FindElement(n, "chave") != nullptr && FindElement(n, "situacao") != nullptr) {
            const auto campo = [n](const char* nome) { return ElementText(n, nome); };
            // The struct is filled by position, so this order has to follow the order of its
            // fields.
            notas.push_back({campo("chave"), campo("situacao"), campo("serie"),
                             campo("dtautorizacao"), campo("dtemissao"), campo("dtcancelamento"),
                             campo("docdestinatario"), campo("nomedestinatario"), campo("cnpj"),
                             campo("nnf"), campo("codnf"), campo("xmldestinatario"),
                             campo("eventos"), campo("email")});
        } else {
            // Only elements that are not an invoice themselves are searched deeper, so nothing
            // inside a collected invoice is collected again.
            Coleta(n, notas);
        }
    }
}

}  // namespace

std::string EnderecoNotasDestinadas(const std::string& servidor) {
    const std::string url = velta::rtl::Trim(ValorConfiguracaoVelta("NOTAS_DESTINADAS_URL"));
    // A configured address replaces the whole URL, path included. Without one the path is appended
    // as is: "srv" becomes "srv/WS/NotasDestinadasWS.dll/soap/IJQZ".
    return url.empty() ? servidor + kCaminho : url;
}

NFeStructArray ConsultaNotasDestinadas(const std::string& url, const std::string& grupo,
                                       const std::string& cnpj, const std::string& datainicial,
                                       const std::string& datafinal, int limit,
                                       const std::string& customwhere) {
    velta::net::SoapRequest soap;
    soap.url = url;
    // Only "1.2", after trimming, selects SOAP 1.2. An empty or different setting gives 1.1.
    soap.version = velta::rtl::Trim(ValorConfiguracaoVelta("NOTAS_DESTINADAS_SOAP")) == "1.2"
                       ? velta::net::SoapVersion::Soap12
                       : velta::net::SoapVersion::Soap11;
    soap.action = std::string(kNamespace) + "#ConsultaNotasDestinadas";
    soap.bodyXml = std::string("<NS1:ConsultaNotasDestinadas xmlns:NS1=\"") + kNamespace + "\">" +
                   XmlTag("grupo", grupo) + XmlTag("cnpj", cnpj) +
                   XmlTag("datainicial", datainicial) + XmlTag("datafinal", datafinal) +
                   XmlTag("limit", std::to_string(limit)) + XmlTag("customwhere", customwhere) +
                   "</NS1:ConsultaNotasDestinadas>";
    velta::net::HttpClient client;
    const velta::net::SoapReply reply = velta::net::CallSoap(client, soap);
    velta::net::XmlReadError erro;
    // The document is freed on return and on the exception below, and it owns the nodes Coleta
    // walks, so it has to outlive that call.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        velta::net::ReadXmlReply(reply.content, XML_PARSE_NOBLANKS, &erro, nullptr), xmlFreeDoc);
    xmlNode* raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    // Unreadable XML, a document without a root and a different root element, such as a fault, all
    // end in the same exception. libxml2 keeps the prefix out of the name, so any prefix is
    // accepted.
    if (raiz == nullptr || xmlStrcmp(raiz->name, reinterpret_cast<const xmlChar*>(
                                                     "ConsultaNotasDestinadasResponse")) != 0)
        throw velta::rtl::Exception("Resposta inválida do serviço de notas destinadas.");
    NFeStructArray notas;
    // A valid reply without invoices gives an empty list, which sets it apart from a failed call.
    Coleta(raiz, notas);
    return notas;
}
