/*
 * Sets up a fiscal component from an INI file, maps state abbreviations to their codes and back,
 * and carries a service request to the SEFAZ. A call finds its address in the servers file by
 * authoriser and service, wraps the body in the message element of the document kind, sends it
 * over SOAP with the client certificate and returns the reply's inner element as text. A missing
 * address, a lost answer and a reply without an element each end in an exception.
 */
#include "platform/fiscalkit/KitConfig.h"

#include <chrono>
#include <fstream>

#include "platform/fiscalkit/XmlText.h"
#include "platform/net/Http.h"
#include "platform/net/NetError.h"
#include "platform/net/Soap.h"
#include "platform/os/IniFile.h"
#include "platform/rtl/Exceptions.h"

namespace velta::fiscalkit {

namespace {

struct State {
    const char* uf;
    const char* code;
};

constexpr State kStates[] = {
    {"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"},
    {"TO", "17"}, {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"},
    {"PE", "26"}, {"AL", "27"}, {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"},
    {"RJ", "33"}, {"SP", "35"}, {"PR", "41"}, {"SC", "42"}, {"RS", "43"}, {"MS", "50"},
    {"MT", "51"}, {"GO", "52"}, {"DF", "53"}, {"AN", "91"},
};

}  // namespace

// The match is exact: "SP" gives "35", while "sp" or an unknown state gives "".
std::string CodigoUF(const std::string& uf) {
    for (const State& s : kStates)
        if (uf == s.uf)
            return s.code;
    return {};
}

std::string SiglaUF(const std::string& codigo) {
    for (const State& s : kStates)
        if (codigo == s.code)
            return s.uf;
    return {};
}

void ApplyKitConfig(TspdComponent& component, const std::string& path, const std::string& section) {
    if (!std::ifstream(path))
        throw rtl::Exception("Não foi possível ler o arquivo de configuração do kit fiscal " +
                             path);
    const os::IniFile ini(path);
    auto text = [&](const char* key, const std::string& fallback) {
        return ini.ReadString(section, key, fallback);
    };
    // An absent or empty value keeps the fallback; text without a number, or a number beyond the
    // range of int, throws with its key, section and file.
    auto number = [&](const char* key, int fallback) {
        const std::string value = ini.ReadString(section, key);
        try {
            return value.empty() ? fallback : std::stoi(value);
        } catch (const std::exception&) {
            throw rtl::Exception("Valor inválido de " + std::string(key) + " na seção [" + section +
                                 "] de " + path + ": " + value);
        }
    };
    // Relative folders and files are taken from the INI file's own folder.
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    // A path of "/etc/kit/kit.ini" gives the folder "/etc/kit/". In a path without a slash rfind()
    // returns npos, the + 1 wraps to 0 and the folder is empty, so values stay relative to the
    // working directory.
    auto place = [&](const std::string& value) {
        return value.empty() || value[0] == '/' ? value : folder + value;
    };
    // The component's current values serve as fallbacks, so the section needs to name just the
    // keys that differ.
    component.Ambiente = number("Ambiente", component.Ambiente);
    component.ArquivoServidores = place(text("ArquivoServidores", component.ArquivoServidores));
    component.DiretorioEsquemas = place(text("DiretorioEsquemas", component.DiretorioEsquemas));
    component.DiretorioTemplates = place(text("DiretorioTemplates", component.DiretorioTemplates));
    component.DiretorioXmlDestinatario =
        place(text("DiretorioXmlDestinatario", component.DiretorioXmlDestinatario));
    component.CertificadosConfiaveis =
        place(text("CertificadosConfiaveis", component.CertificadosConfiaveis));
    component.TempoLimite = number("TempoLimite", component.TempoLimite);
    component.IntervaloConsulta = number("IntervaloConsulta", component.IntervaloConsulta);
    component.NumeroTentativas = number("NumeroTentativas", component.NumeroTentativas);
    // The cast gives null for a component of another kind, which then skips this setting.
    if (auto* cte = dynamic_cast<TspdCTe*>(&component))
        cte->DiretorioXmlTomadorServico =
            place(text("DiretorioXmlTomadorServico", cte->DiretorioXmlTomadorServico));
}

std::string CallSefaz(const SefazCall& call, const ServiceRequest& request) {
    net::HttpClient client;
    return CallSefaz(call, request, client);
}

std::string CallSefaz(const SefazCall& call, const ServiceRequest& request,
                      net::HttpClient& client) {
    if (call.serversFile.empty())
        throw rtl::Exception(
            "Arquivo de servidores da SEFAZ não configurado (ArquivoServidores de " +
            (call.configFile.empty() ? std::string("um arquivo de configuração não carregado")
                                     : call.configFile) +
            ")");
    const std::string url =
        os::IniFile(call.serversFile).ReadString(request.authoriser, request.service);
    if (url.empty())
        throw rtl::Exception("O serviço " + request.service + " de " + request.authoriser +
                             " não está no arquivo de servidores " + call.serversFile);
    // The message element of the document kind's services.
    const std::string kind = request.service.rfind("MDFe", 0) == 0  ? "mdfe"
                             : request.service.rfind("CTe", 0) == 0 ? "cte"
                                                                    : "nfe";
    // The prefix of the service name has set the kind: "CTeDistribuicaoDFe" gives "cte" and so the
    // element cteDadosMsg, and a name with neither prefix counts as "nfe". The element's namespace
    // and the SOAP action are this same text.
    const std::string wsdl = "http://www.portalfiscal.inf.br/" + kind + "/wsdl/" + request.service;
    net::SoapRequest soap;
    soap.url = url;
    soap.action = wsdl;
    // A compressed body is text within the element and is escaped; a plain one is XML and goes in
    // as it is, since escaping would turn its tags into text.
    soap.bodyXml = "<" + kind + "DadosMsg xmlns=\"" + wsdl + "\">" +
                   (request.compressed ? XmlEscape(request.body) : request.body) + "</" + kind +
                   "DadosMsg>";
    soap.tls.caFile = call.trustedCas;
    soap.tls.clientCertificate = call.certificate;
    soap.tls.clientPassword = call.password;
    soap.totalTimeout = std::chrono::seconds(call.timeoutSeconds > 0 ? call.timeoutSeconds : 30);
    net::SoapReply reply;
    try {
        reply = net::CallSoap(client, soap);
    } catch (const net::ESoapFault&) {
        // A fault is an answer from the service, so it passes on unchanged and is not taken for a
        // lost reply.
        throw;
    } catch (const net::ENetError& e) {
        // After a timeout or a closed connection the request may already have been processed, so
        // the message asks for a query first; sending again could repeat it.
        if (e.Kind() == net::NetErrorKind::Timeout || e.Kind() == net::NetErrorKind::Closed)
            throw rtl::Exception("A resposta da SEFAZ ao serviço " + request.service +
                                 " é desconhecida (" + e.Message() +
                                 "). Consulte a situação do documento antes de enviá-lo de novo.");
        throw;
    }
    // The reply element inside nfeResultMsg.
    XmlDocument doc = ParseXml(reply.content);
    xmlNode* root = doc.Root();
    // White space between tags appears as text nodes, so the first element is searched for. child
    // belongs to doc, which has to live until Serialize() is done.
    for (xmlNode* child = root ? root->children : nullptr; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            return Serialize(doc.get(), child);
    throw rtl::Exception("Resposta da SEFAZ sem conteúdo ao serviço " + request.service);
}

}  // namespace velta::fiscalkit
