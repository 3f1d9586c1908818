#include "peers/smp/SmpPeer.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

#include "platform/fiscalkit/XmlText.h"
#include "platform/net/Soap.h"
#include "platform/net/XmlReply.h"

namespace velta::peers {

namespace {

using Document = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

xmlNode* Child(xmlNode* node, const char* name) {
    for (xmlNode* n = node ? node->children : nullptr; n != nullptr; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST name) == 0)
            return n;
    return nullptr;
}

std::string Text(xmlNode* node) {
    return node == nullptr
               ? std::string()
               : fiscalkit::ElementText(node, reinterpret_cast<const char*>(node->name));
}

Reply Soap(int status, const std::string& body) {
    Reply reply;
    reply.status = status;
    reply.contentType = "text/xml; charset=utf-8";
    reply.body = net::BuildSoapEnvelope(body, {}, net::SoapVersion::Soap11);
    return reply;
}

std::string Messages(const char* list, const std::string& code, const std::string& text) {
    return std::string("<") + list + "><RetornoMensagem><Codigo>" + code + "</Codigo><Mensagem>" +
           fiscalkit::XmlEscape(text) + "</Mensagem></RetornoMensagem></" + list + ">";
}

}  // namespace

std::string SmpPeer::FaultEnvelope(const std::string& text) {
    return net::BuildSoapEnvelope(
        "<s:Fault xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><faultcode>s:Server"
        "</faultcode><faultstring>" +
            fiscalkit::XmlEscape(text) + "</faultstring></s:Fault>",
        {}, net::SoapVersion::Soap11);
}

SmpPeer::SmpPeer(int token, std::string ns, PeerOptions options)
    : token_(token), ns_(std::move(ns)), http_(std::move(options)) {
    while (!ns_.empty() && ns_.back() == '/')
        ns_.pop_back();
    http_.On("POST", kPath, [this](const RecordedRequest& request) { return Answer(request); });
}

std::vector<SmpPeer::Call> SmpPeer::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void SmpPeer::SetStatus(const std::string& smp, const std::string& status) {
    std::lock_guard lock(mutex_);
    status_[smp] = status;
}

bool SmpPeer::Cancelled(const std::string& smp) const {
    std::lock_guard lock(mutex_);
    const auto it = cancelled_.find(smp);
    return it != cancelled_.end() && it->second;
}

Reply SmpPeer::Answer(const RecordedRequest& request) {
    std::string content;
    try {
        content = net::SoapBodyContent(request.body, net::SoapVersion::Soap11);
    } catch (const std::exception& e) {
        Reply r = Soap(400, "");
        r.body = FaultEnvelope(std::string("Envelope inválido: ") + e.what());
        return r;
    }
    Document doc(net::ReadXmlReply(content, 0), xmlFreeDoc);
    xmlNode* op = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    const std::string operation = op ? reinterpret_cast<const char*>(op->name) : "";
    std::string action = request.Header("SOAPAction");
    if (action.size() >= 2 && action.front() == '"' && action.back() == '"')
        action = action.substr(1, action.size() - 2);
    const std::string ns =
        op && op->ns && op->ns->href ? reinterpret_cast<const char*>(op->ns->href) : std::string();
    if ((operation != "InsereSMP" && operation != "BuscaSMP" && operation != "CancelaSMP") ||
        ns != ns_ || action != ns_ + "/ISMP/" + operation) {
        Reply r = Soap(500, "");
        r.body = FaultEnvelope("Ação SOAP inválida: " + action);
        return r;
    }
    std::lock_guard lock(mutex_);
    calls_.push_back({operation, content});
    const std::string open = "<" + operation + "Response xmlns=\"" + fiscalkit::XmlEscape(ns_) +
                             "\"><" + operation + "Result>";
    const std::string close = "</" + operation + "Result></" + operation + "Response>";
    if (Text(Child(op, "token")) != std::to_string(token_))
        return Soap(200, open + "<TransacaoOk>false</TransacaoOk>" +
                             Messages("MensagensErro", "401", "Token inválido") + close);
    if (operation == "InsereSMP") {
        xmlNode* smp = Child(op, "smp");
        if (Child(Child(smp, "Veiculos"), "VeiculoModeloIntegracao") == nullptr ||
            Child(Child(smp, "Pontos"), "SMPPontoModeloIntegracao") == nullptr)
            return Soap(200, open + "<TransacaoOk>false</TransacaoOk>" +
                                 Messages("MensagensErro", "12", "SMP sem veículo ou sem ponto") +
                                 close);
        const int number = next_++;
        const std::string key = std::to_string(number) + "/2024";
        status_[key] = "Em Andamento";
        return Soap(200, open + "<TransacaoOk>true</TransacaoOk><MensagensErro/>" +
                             Messages("MensagensSucesso", "1", "SMP inserida com sucesso") +
                             "<MensagensAviso/><NumeroSMP>" + std::to_string(number) +
                             "</NumeroSMP><AnoSMP>2024</AnoSMP>" + close);
    }
    const std::string field =
        operation == "BuscaSMP" ? "buscaSMPModeloIntegracao" : "cancelaSMPModeloIntegracao";
    xmlNode* model = Child(op, field.c_str());
    const std::string key = Text(Child(model, "NumeroSMP")) + "/" + Text(Child(model, "AnoSMP"));
    const auto it = status_.find(key);
    if (it == status_.end())
        return Soap(200, open + "<TransacaoOk>false</TransacaoOk>" +
                             Messages("MensagensErro", "404", "SMP não encontrada") + close);
    if (operation == "BuscaSMP")
        return Soap(200, open + "<TransacaoOk>true</TransacaoOk><MensagensErro/><SMP><Status>" +
                             fiscalkit::XmlEscape(it->second) + "</Status></SMP>" + close);
    cancelled_[key] = true;
    it->second = "Cancelada";
    return Soap(200, open +
                         "<TransacaoOk>true</TransacaoOk><MensagensErro/>"
                         "<SMPCancelada>true</SMPCancelada>" +
                         close);
}

}  // namespace velta::peers
