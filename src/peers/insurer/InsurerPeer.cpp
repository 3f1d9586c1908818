#include "peers/insurer/InsurerPeer.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <ctime>
#include <memory>

#include "platform/fiscalkit/SchemaValidator.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/net/NetError.h"
#include "platform/net/Soap.h"
#include "platform/net/XmlReply.h"

namespace velta::peers {

namespace {

const char* const kNamespace = "urn:ATMWebSvr";

using Document = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

Document Parse(const std::string& text) {
    return Document(net::ReadXmlReply(text, 0, nullptr, nullptr), xmlFreeDoc);
}

std::string Escape(const std::string& text) {
    return fiscalkit::XmlEscape(text);
}

std::string Content(xmlNode* node) {
    if (node == nullptr)
        return {};
    xmlChar* text = xmlNodeGetContent(node);
    std::string value = text ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return value;
}

// The first element of that local name below `node`, depth first.
xmlNode* Find(xmlNode* node, const char* name) {
    for (xmlNode* n = node; n != nullptr; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(name)) == 0)
            return n;
        if (xmlNode* found = Find(n->children, name))
            return found;
    }
    return nullptr;
}

std::string Now(const char* format) {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, format, &tm);
    return buffer;
}

Reply Soap(int status, const std::string& body) {
    Reply reply;
    reply.status = status;
    reply.contentType = "text/xml; charset=utf-8";
    reply.body = net::BuildSoapEnvelope(body, {}, net::SoapVersion::Soap11);
    return reply;
}

// The insurer's XML answer as the text of the response element.
Reply Answered(const std::string& xml) {
    return Soap(200, std::string("<ns1:averbaCTe20Response xmlns:ns1=\"") + kNamespace +
                         "\"><Response>" + Escape(xml) + "</Response></ns1:averbaCTe20Response>");
}

std::string Protocolo(const std::string& number) {
    return "<PROTOCOLO><DATA>" + Now("%d/%m/%Y") + "</DATA><HORA>" + Now("%H:%M:%S") +
           "</HORA><PROTOCOLONUMERO>" + number + "</PROTOCOLONUMERO></PROTOCOLO>";
}

struct Documento {
    std::string key, number, series, cnpj;
    bool cancellation = false;
};

std::string Identity(const Documento& d) {
    return "<NUMDOC>" + Escape(d.number) + "</NUMDOC><SERIEDOC>" + Escape(d.series) +
           "</SERIEDOC><FILIALDOC>" + Escape(d.cnpj.size() >= 12 ? d.cnpj.substr(8, 4) : "") +
           "</FILIALDOC><CNPJEMISSOR>" + Escape(d.cnpj) + "</CNPJEMISSOR>";
}

std::string Error(const Documento& d, const std::string& code, const std::string& text,
                  const std::string& protocol = {}) {
    return "<RETORNO><ERRO>" + Identity(d) + "<ERRODETALHE><CODIGO>" + Escape(code) +
           "</CODIGO><VALORENVIADO/><VALORESPERADO/><LIMITE/><DESCCOMPLETA>" + Escape(text) +
           "</DESCCOMPLETA>" + (protocol.empty() ? "" : Protocolo(protocol)) +
           "</ERRODETALHE></ERRO></RETORNO>";
}

}  // namespace

std::string InsurerPeer::FaultEnvelope(const std::string& text) {
    return net::BuildSoapEnvelope(
        "<SOAP-ENV:Fault xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<faultcode>SOAP-ENV:Server</faultcode><faultstring>" +
            Escape(text) + "</faultstring></SOAP-ENV:Fault>",
        {}, net::SoapVersion::Soap11);
}

InsurerPeer::InsurerPeer(InsurerAccount account, std::string schemas, PeerOptions options)
    : account_(std::move(account)), schemas_(std::move(schemas)), http_(std::move(options)) {
    http_.On("POST", kPath, [this](const RecordedRequest& request) { return Answer(request); });
}

std::vector<InsurerPeer::Call> InsurerPeer::Calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

void InsurerPeer::KeepIn(const std::string& folder) {
    std::lock_guard<std::mutex> lock(mutex_);
    folder_ = std::make_unique<DropFolder>(folder);
}

void InsurerPeer::ScriptTest(int times) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (int i = 0; i < times; ++i)
        scripted_.push_back({true, {}, {}});
}

void InsurerPeer::ScriptError(const std::string& code, const std::string& text, int times) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (int i = 0; i < times; ++i)
        scripted_.push_back({false, code, text});
}

std::string InsurerPeer::Protocol(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = protocols_.find(key);
    return it == protocols_.end() ? std::string() : it->second;
}

Reply InsurerPeer::Answer(const RecordedRequest& request) {
    std::string content;
    try {
        content = net::SoapBodyContent(request.body, net::SoapVersion::Soap11);
    } catch (const std::exception& error) {
        return Soap(500,
                    "<SOAP-ENV:Fault xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/"
                    "envelope/\"><faultcode>SOAP-ENV:Client</faultcode><faultstring>" +
                        Escape(error.what()) + "</faultstring></SOAP-ENV:Fault>");
    }
    Document call = Parse(content);
    xmlNode* operation = call ? xmlDocGetRootElement(call.get()) : nullptr;
    if (operation == nullptr ||
        xmlStrcmp(operation->name, reinterpret_cast<const xmlChar*>("averbaCTe20")) != 0) {
        Reply fault;
        fault.status = 500;
        fault.contentType = "text/xml; charset=utf-8";
        fault.body = FaultEnvelope("Operação não suportada");
        return fault;
    }
    Call c;
    c.user = Content(Find(operation->children, "usuario"));
    const std::string password = Content(Find(operation->children, "senha"));
    c.codatm = Content(Find(operation->children, "codatm"));
    c.xml = Content(Find(operation->children, "xmlCTe"));
    if (c.user != account_.user || password != account_.password || c.codatm != account_.codatm)
        c.answer = Error({}, "910", "Usuário, senha ou código AT&M inválidos.");
    else
        c.answer = Endorse(c.xml, c.errors);
    std::lock_guard<std::mutex> lock(mutex_);
    if (folder_)
        folder_->Keep(c.xml, ".xml");
    calls_.push_back(c);
    return Answered(c.answer);
}

std::string InsurerPeer::Endorse(const std::string& xml, std::string& errors) {
    Document doc = Parse(xml);
    xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    const std::string kind = root ? reinterpret_cast<const char*>(root->name) : "";
    const char* schema = kind == "cteProc"         ? "procCTe_v4.00.xsd"
                         : kind == "CTe"           ? "cte_v4.00.xsd"
                         : kind == "procEventoCTe" ? "procEventoCTe_v4.00.xsd"
                         : kind == "eventoCTe"     ? "eventoCTe_v4.00.xsd"
                                                   : nullptr;
    Documento d;
    if (schema == nullptr) {
        errors = "documento desconhecido";
    } else {
        try {
            fiscalkit::SchemaValidator validator(schemas_ + "/" + schema);
            errors = fiscalkit::JoinErrors(validator.Validate(doc.get()));
        } catch (const std::exception& error) {
            errors = error.what();
        }
        d.cancellation = kind == "procEventoCTe" || kind == "eventoCTe";
        if (d.cancellation) {
            d.key = Content(Find(root, "chCTe"));
        } else if (xmlNode* inf = Find(root, "infCte")) {
            xmlChar* id = xmlGetProp(inf, reinterpret_cast<const xmlChar*>("Id"));
            d.key = id ? reinterpret_cast<const char*>(id) : "";
            xmlFree(id);
            if (d.key.rfind("CTe", 0) == 0)
                d.key = d.key.substr(3);
            d.number = Content(Find(inf, "nCT"));
            d.series = Content(Find(inf, "serie"));
            if (xmlNode* emit = Find(inf, "emit"))
                d.cnpj = Content(Find(emit->children, "CNPJ"));
        }
    }
    if (!errors.empty())
        return Error(d, "920", "XML do CT-e inválido: " + errors);

    std::lock_guard<std::mutex> lock(mutex_);
    if (!scripted_.empty()) {
        const Scripted s = scripted_.front();
        scripted_.erase(scripted_.begin());
        if (s.test)
            return "<RETORNO><TESTE>" + Identity(d) + Protocolo("0") + "</TESTE></RETORNO>";
        return Error(d, s.code, s.text);
    }
    const auto known = protocols_.find(d.key);
    if (d.cancellation) {
        if (known == protocols_.end() || cancelled_[d.key])
            return Error(d, "930", "Documento sem averbação a cancelar.");
        cancelled_[d.key] = true;
        return "<RETORNO><AVERBADO>" + Identity(d) + Protocolo(known->second) +
               "</AVERBADO></RETORNO>";
    }
    if (known != protocols_.end() && !cancelled_[d.key])
        return Error(d, "001", "Documento já averbado.", known->second);
    char number[32];
    std::snprintf(number, sizeof number, "0651%011ld", ++next_);
    protocols_[d.key] = number;
    cancelled_[d.key] = false;
    return "<RETORNO><AVERBADO>" + Identity(d) + Protocolo(number) + "</AVERBADO></RETORNO>";
}

}  // namespace velta::peers
