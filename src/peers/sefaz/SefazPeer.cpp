#include "peers/sefaz/SefazPeer.h"

#include "platform/fiscalkit/XmlText.h"
#include "platform/net/NetError.h"
#include "platform/net/Soap.h"

namespace velta::peers {

namespace {

const char* const kServices[] = {
    "NFeStatusServico4",  "NFeAutorizacao4",     "NFeRetAutorizacao4",   "NFeConsultaProtocolo4",
    "NFeRecepcaoEvento4", "NFeInutilizacao4",    "CadConsultaCadastro4", "CTeStatusServicoV4",
    "MDFeStatusServico",  "CTeRecepcaoSincV4",   "CTeConsultaV4",        "MDFeRecepcaoSinc",
    "MDFeConsulta",       "CTeRecepcaoEventoV4", "MDFeRecepcaoEvento",   "NFeDistribuicaoDFe",
    "CTeDistribuicaoDFe"};

Reply SoapReply(const std::string& content, int status = 200) {
    Reply r;
    r.status = status;
    r.contentType = "application/soap+xml; charset=utf-8";
    r.body = net::BuildSoapEnvelope(content);
    return r;
}

Reply SoapFault(const std::string& reason) {
    Reply r;
    r.status = 500;
    r.contentType = "application/soap+xml; charset=utf-8";
    r.body =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
        "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><soap:Fault>"
        "<soap:Code><soap:Value>soap:Sender</soap:Value></soap:Code><soap:Reason>"
        "<soap:Text xml:lang=\"pt\">" +
        reason +
        "</soap:Text></soap:Reason></soap:Fault>"
        "</soap:Body></soap:Envelope>";
    return r;
}

}  // namespace

SefazPeer::SefazPeer(SefazSimulator& simulator, PeerOptions options)
    : simulator_(simulator), http_(std::move(options)) {
    http_.OnAnyOther([this](const RecordedRequest& request) {
        if (request.method != "POST")
            return SoapFault("Metodo nao suportado");
        const std::size_t slash = request.path.find('/', 1);
        if (slash == std::string::npos)
            return SoapFault("Servico nao encontrado: " + request.path);
        const std::string authoriser = request.path.substr(1, slash - 1);
        const std::string service = request.path.substr(slash + 1);
        std::string content;
        try {
            const std::string dados = net::SoapBodyContent(request.body);
            fiscalkit::XmlDocument doc = fiscalkit::ParseXml(dados);
            for (xmlNode* c = doc.Root()->children; c; c = c->next)
                if (c->type == XML_ELEMENT_NODE) {
                    content = fiscalkit::Serialize(doc.get(), c);
                    break;
                }
            // The synchronous receptions take the document compressed, as
            // the message's text.
            if (content.empty()) {
                xmlChar* text = xmlNodeGetContent(doc.Root());
                content = text ? reinterpret_cast<const char*>(text) : "";
                xmlFree(text);
            }
        } catch (const std::exception& e) {
            return SoapFault(std::string("Mensagem SOAP invalida: ") + e.what());
        }
        if (content.empty())
            return SoapFault("nfeDadosMsg sem conteudo");
        const std::string reply = simulator_.Handle(authoriser, service, content,
                                                    CnpjOfSubject(request.clientCertificate));
        const std::string kind = service.rfind("MDFe", 0) == 0  ? "mdfe"
                                 : service.rfind("CTe", 0) == 0 ? "cte"
                                                                : "nfe";
        return SoapReply("<" + kind + "ResultMsg xmlns=\"http://www.portalfiscal.inf.br/" + kind +
                         "/wsdl/" + service + "\">" + reply + "</" + kind + "ResultMsg>");
    });
}

std::string ServersFile(const std::string& baseUrl, const std::vector<std::string>& authorisers) {
    std::string text;
    for (const std::string& a : authorisers) {
        text += "[" + a + "]\n";
        for (const char* s : kServices)
            text += std::string(s) + "=" + baseUrl + "/" + a + "/" + s + "\n";
    }
    return text;
}

}  // namespace velta::peers
