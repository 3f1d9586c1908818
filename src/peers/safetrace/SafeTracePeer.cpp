/*
 * Answers each POST in a fixed order: credentials, then a queued scripted text, then the structure
 * check, and only a document that passes is kept. The body is converted to UTF-8 before parsing,
 * so kept copies and written files are UTF-8. The request handler shares both lists with the
 * public methods under one mutex.
 */
#include "peers/safetrace/SafeTracePeer.h"

#include <libxml/tree.h>

#include <fstream>
#include <memory>

#include "platform/net/XmlReply.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/Encoding.h"

namespace velta::peers {

namespace {

Reply Text(int status, std::string body) {
    Reply reply;
    reply.status = status;
    reply.contentType = "text/plain; charset=windows-1252";
    reply.body = std::move(body);
    return reply;
}

// A pedido document (UTF-8): the root "pedido" holding a numeroPedido.
bool Structured(const std::string& xml) {
    // The smart pointer frees the parsed tree on every return path.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(net::ReadXmlReply(xml, 0), xmlFreeDoc);
    if (!doc)
        return false;
    xmlNode* root = xmlDocGetRootElement(doc.get());
    if (root == nullptr || xmlStrcmp(root->name, BAD_CAST "pedido") != 0)
        return false;
    // Only direct children of the root count; a numeroPedido nested deeper does not.
    for (xmlNode* n = root->children; n != nullptr; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST "numeroPedido") == 0)
            return true;
    return false;
}

}  // namespace

SafeTracePeer::SafeTracePeer(std::string user, std::string password, std::filesystem::path folder,
                             PeerOptions options)
    : user_(std::move(user)),
      password_(std::move(password)),
      folder_(std::move(folder)),
      http_(std::move(options)) {
    // The handler captures this, so the object must not move or die while the server runs.
    http_.On("POST", kPath, [this](const RecordedRequest& request) { return Answer(request); });
}

std::vector<std::string> SafeTracePeer::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

void SafeTracePeer::ScriptAnswer(const std::string& answer) {
    std::lock_guard lock(mutex_);
    scripted_.push_back(answer);
}

Reply SafeTracePeer::Answer(const RecordedRequest& request) {
    if (request.Header("Authorization") != "Basic " + rtl::EncodeBase64(user_ + ":" + password_))
        return Text(401, "FALHA autentica\xe7\xe3o");
    std::lock_guard lock(mutex_);
    // Each scripted text serves one request, and that request's body is neither checked nor kept.
    if (!scripted_.empty()) {
        std::string answer = scripted_.front();
        scripted_.erase(scripted_.begin());
        return Text(200, answer);
    }
    const std::string xml = rtl::Win1252ToUtf8(request.body);
    if (!Structured(xml))
        return Text(200, "FALHA estrutura");
    received_.push_back(xml);
    if (!folder_.empty()) {
        // Numbered after the push, so the first document becomes 1.xml. The folder must already
        // exist, since ofstream creates none.
        std::ofstream out(folder_ / (std::to_string(received_.size()) + ".xml"), std::ios::binary);
        out << xml;
    }
    return Text(200, "OK");
}

}  // namespace velta::peers
