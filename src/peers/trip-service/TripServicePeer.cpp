#include "peers/trip-service/TripServicePeer.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

#include "platform/fiscalkit/XmlText.h"
#include "platform/net/NetError.h"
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

std::string Namespace(xmlNode* node) {
    return node && node->ns && node->ns->href ? reinterpret_cast<const char*>(node->ns->href) : "";
}

Reply Xml(int status, std::string envelope) {
    Reply reply;
    reply.status = status;
    reply.contentType = "text/xml; charset=utf-8";
    reply.body = std::move(envelope);
    return reply;
}

Reply Envelope(int status, const std::string& body) {
    Reply reply;
    reply.status = status;
    reply.contentType = "text/xml; charset=utf-8";
    reply.body = net::BuildSoapEnvelope(body, {}, net::SoapVersion::Soap11);
    return reply;
}

}  // namespace

std::string TripServicePeer::FaultEnvelope(const std::string& text) {
    return net::BuildSoapEnvelope(
        "<s:Fault xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><faultcode>s:Server"
        "</faultcode><faultstring>" +
            fiscalkit::XmlEscape(text) + "</faultstring></s:Fault>",
        {}, net::SoapVersion::Soap11);
}

TripServicePeer::TripServicePeer(std::string user, std::string password, std::string ns,
                                 PeerOptions options)
    : user_(std::move(user)),
      password_(std::move(password)),
      ns_(std::move(ns)),
      http_(std::move(options)) {
    while (!ns_.empty() && ns_.back() == '/')
        ns_.pop_back();
    http_.On("POST", kPath, [this](const RecordedRequest& request) { return Answer(request); });
}

std::vector<TripServicePeer::Call> TripServicePeer::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void TripServicePeer::ScriptRefusal(const std::string& message) {
    std::lock_guard lock(mutex_);
    refusals_.push_back(message);
}

bool TripServicePeer::Cancelled(int id) const {
    std::lock_guard lock(mutex_);
    const auto it = trips_.find(id);
    return it != trips_.end() && it->second;
}

Reply TripServicePeer::Answer(const RecordedRequest& request) {
    std::string content;
    try {
        content = net::SoapBodyContent(request.body, net::SoapVersion::Soap11);
    } catch (const std::exception& e) {
        return Xml(400, FaultEnvelope(std::string("Envelope inválido: ") + e.what()));
    }
    Document doc(net::ReadXmlReply(content, 0), xmlFreeDoc);
    xmlNode* op = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (op == nullptr || Namespace(op) != ns_)
        return Xml(500, FaultEnvelope("Operação desconhecida"));
    const std::string operation = reinterpret_cast<const char*>(op->name);
    std::string action = request.Header("SOAPAction");
    if (action.size() >= 2 && action.front() == '"' && action.back() == '"')
        action = action.substr(1, action.size() - 2);
    if ((operation != "ImportarViagem" && operation != "CancelarViagem") ||
        action != ns_ + "/" + operation)
        return Xml(500, FaultEnvelope("Ação SOAP inválida: " + action));

    std::lock_guard lock(mutex_);
    calls_.push_back({operation, content, action});
    int id = 0;
    std::string message;
    std::string identifier;
    if (Text(Child(op, "Login")) != user_ || Text(Child(op, "Senha")) != password_) {
        message = "Usuário ou senha inválidos";
    } else if (!refusals_.empty()) {
        message = refusals_.front();
        refusals_.erase(refusals_.begin());
    } else if (operation == "ImportarViagem") {
        xmlNode* viagem = Child(op, "Viagem");
        identifier = Text(Child(viagem, "Identificador"));
        if (viagem == nullptr || identifier.empty()) {
            message = "Viagem sem identificador";
        } else {
            id = next_++;
            trips_[id] = false;
            message = "Viagem importada com sucesso";
        }
    } else {
        identifier = Text(Child(op, "Identificador"));
        const int trip = std::atoi(Text(Child(op, "IdViagem")).c_str());
        const auto it = trips_.find(trip);
        if (it == trips_.end() || it->second) {
            message = "Viagem não encontrada";
        } else {
            it->second = true;
            id = trip;
            message = "Viagem cancelada";
        }
    }
    return Envelope(200, "<" + operation + "Response xmlns=\"" + fiscalkit::XmlEscape(ns_) +
                             "\"><" + operation + "Result><Id>" + std::to_string(id) +
                             "</Id><Mensagem>" + fiscalkit::XmlEscape(message) +
                             "</Mensagem><Identificador>" + fiscalkit::XmlEscape(identifier) +
                             "</Identificador></" + operation + "Result></" + operation +
                             "Response>");
}

}  // namespace velta::peers
