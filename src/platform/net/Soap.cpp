/*
 * Wraps the caller's XML in a SOAP 1.1 or 1.2 envelope, posts it through an HttpClient and turns
 * the reply into the text of its first Body element or an exception. CallSoap drives the rest:
 * BuildSoapEnvelope checks and joins the fragments, the client sends them, and SoapBodyContent
 * parses the answer. A parsed tree lives only inside the function that parsed it, so results leave
 * as copied strings. The version must be the same both ways, since it decides the namespace, the
 * headers and the shape of a fault.
 */
#include "platform/net/Soap.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/net/NetError.h"
#include "platform/net/XmlReply.h"
#include "platform/rtl/StrUtils.h"

namespace velta::net {

namespace {

constexpr const char* kSoap12Ns = "http://www.w3.org/2003/05/soap-envelope";
constexpr const char* kSoap11Ns = "http://schemas.xmlsoap.org/soap/envelope/";

const char* EnvelopeNs(SoapVersion version) {
    return version == SoapVersion::Soap12 ? kSoap12Ns : kSoap11Ns;
}

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

// Reads with no extra parser flags and as UTF-8, whatever encoding the text declares; null means
// the text was refused or is not well formed.
DocPtr Parse(std::string_view text, XmlReadError* error = nullptr) {
    return DocPtr(ReadXmlReply(text, 0, error));
}

// Matches by namespace address, not by prefix, so "soap:Body" and "env:Body" are equal. A null ns
// accepts any namespace, but an element without one still fails.
bool Is(const xmlNode* node, const char* name, const char* ns) {
    return node && node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, BAD_CAST name) &&
           node->ns && (ns == nullptr || xmlStrEqual(node->ns->href, BAD_CAST ns));
}

// Ignores the namespace because fault children differ by version: SOAP 1.2 qualifies Code and
// Reason, while SOAP 1.1 leaves faultcode and faultstring unqualified.
bool IsLocal(const xmlNode* node, const char* name) {
    return node && node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, BAD_CAST name);
}

const xmlNode* FirstElement(const xmlNode* parent) {
    for (const xmlNode* child = parent ? parent->children : nullptr; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            return child;
    return nullptr;
}

const xmlNode* Child(const xmlNode* parent, const char* name) {
    for (const xmlNode* child = parent ? parent->children : nullptr; child; child = child->next)
        if (IsLocal(child, name))
            return child;
    return nullptr;
}

// Joins the text of all descendants; a null node gives an empty string, which lets callers chain
// Child lookups without testing each one. libxml2 allocates the buffer, so it is copied and then
// freed here.
std::string Content(const xmlNode* node) {
    if (!node)
        return {};
    xmlChar* text = xmlNodeGetContent(node);
    std::string out = text ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return out;
}

// A fault's text as it goes into a message (and from there into logs).
std::string FaultText(const xmlNode* node, std::size_t maxChars = 2000) {
    return rtl::CutForLog(Content(node), maxChars);
}

void CollectUsed(const xmlNode* node, std::vector<const xmlNs*>& used) {
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        if (node->ns)
            used.push_back(node->ns);
        for (const xmlAttr* a = node->properties; a; a = a->next)
            if (a->ns)
                used.push_back(a->ns);
        CollectUsed(node->children, used);
    }
}

// The element as a text of its own: namespaces it uses that were declared
// on its ancestors are declared on it.
std::string Standalone(const xmlNode* constNode) {
    auto* node = const_cast<xmlNode*>(constNode);
    std::vector<const xmlNs*> used;
    // The element is handled apart from CollectUsed, which would run on into its siblings and pull
    // in namespaces they use.
    if (node->ns)
        used.push_back(node->ns);
    for (const xmlAttr* a = node->properties; a; a = a->next)
        if (a->ns)
            used.push_back(a->ns);
    CollectUsed(node->children, used);
    for (const xmlNode* up = node->parent; up && up->type == XML_ELEMENT_NODE; up = up->parent) {
        for (const xmlNs* ns = up->nsDef; ns; ns = ns->next) {
            // Comparing pointers is enough: a libxml2 node refers to the very xmlNs record held by
            // the declaring ancestor. With xmlns:a on the Envelope and a:Reply in the Body, the
            // record is found here and xmlns:a is written on a:Reply.
            if (std::find(used.begin(), used.end(), ns) == used.end())
                continue;
            if (ns->prefix && xmlStrEqual(ns->prefix, BAD_CAST "xml"))
                continue;
            bool declared = false;
            for (const xmlNs* own = node->nsDef; own; own = own->next)
                if (xmlStrEqual(own->prefix, ns->prefix))
                    declared = true;
            if (!declared)
                xmlNewNs(node, ns->href, ns->prefix);
        }
    }
    xmlBuffer* buffer = xmlBufferCreate();
    xmlNodeDump(buffer, node->doc, node, 0, 0);
    std::string out(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                    static_cast<std::size_t>(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return out;
}

void CheckFragment(std::string_view xml, const char* what) {
    if (xml.empty())
        return;
    // The wrapper gives the parser a single root, so a fragment such as "<a/><b/>" or plain text
    // passes. One that starts with its own XML declaration fails, since that may only open a
    // document.
    const std::string wrapped = "<w>" + std::string(xml) + "</w>";
    if (!Parse(wrapped))
        throw ENetError(NetErrorKind::BadRequest,
                        std::string("O ") + what + " SOAP não é um XML bem formado");
}

[[noreturn]] void RaiseFault(const xmlNode* fault, SoapVersion version) {
    if (version == SoapVersion::Soap12) {
        const xmlNode* code = Child(fault, "Code");
        std::string value = FaultText(Child(code, "Value"), 200);
        // Only the first Subcode level is added: a Sender fault with subcode app:E1 reads
        // "soap:Sender / app:E1".
        if (const xmlNode* sub = Child(code, "Subcode"))
            value += " / " + FaultText(Child(sub, "Value"), 200);
        const xmlNode* reason = Child(fault, "Reason");
        std::string text;
        for (const xmlNode* t = reason ? reason->children : nullptr; t; t = t->next) {
            if (!IsLocal(t, "Text"))
                continue;
            text = FaultText(t);
            break;
        }
        throw ESoapFault(value, text.empty() ? "Falha SOAP sem texto (" + value + ")" : text,
                         FaultText(Child(fault, "Detail"), 8000));
    }
    const std::string code = FaultText(Child(fault, "faultcode"), 200);
    const std::string text = FaultText(Child(fault, "faultstring"));
    throw ESoapFault(code, text.empty() ? "Falha SOAP sem texto (" + code + ")" : text,
                     FaultText(Child(fault, "detail"), 8000));
}

}  // namespace

std::string BuildSoapEnvelope(std::string_view bodyXml, std::string_view headerXml,
                              SoapVersion version) {
    // Both fragments are checked before anything is joined, so a bad one raises here and CallSoap
    // sends nothing.
    CheckFragment(bodyXml, "corpo");
    CheckFragment(headerXml, "cabeçalho");
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"";
    out += EnvelopeNs(version);
    out += "\">";
    if (!headerXml.empty()) {
        out += "<soap:Header>";
        out += headerXml;
        out += "</soap:Header>";
    }
    out += "<soap:Body>";
    out += bodyXml;
    out += "</soap:Body></soap:Envelope>";
    return out;
}

std::string SoapBodyContent(std::string_view envelope, SoapVersion version) {
    const char* ns = EnvelopeNs(version);
    XmlReadError error;
    DocPtr doc = Parse(envelope, &error);
    const xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    // A parse failure and a wrong root or version raise the same kind of error; the line and the
    // parser's message are added only when there is no document.
    if (!Is(root, "Envelope", ns))
        throw ENetError(
            NetErrorKind::Protocol,
            std::string("A resposta não é um envelope SOAP ") +
                (version == SoapVersion::Soap12 ? "1.2" : "1.1") +
                (doc ? std::string()
                     : " (linha " + std::to_string(error.line) + ": " + error.message + ")"));
    const xmlNode* body = nullptr;
    for (const xmlNode* child = root->children; child; child = child->next)
        if (Is(child, "Body", ns))
            body = child;
    if (!body)
        throw ENetError(NetErrorKind::Protocol, "O envelope SOAP da resposta não tem corpo");
    const xmlNode* first = FirstElement(body);
    // An empty Body, or one with text alone, is a valid reply with no content.
    if (!first)
        return {};
    if (Is(first, "Fault", ns))
        RaiseFault(first, version);
    return Standalone(first);
}

SoapReply CallSoap(HttpClient& client, const SoapRequest& request) {
    HttpRequest http;
    http.method = "POST";
    http.url = request.url;
    http.body = BuildSoapEnvelope(request.bodyXml, request.headerXml, request.version);
    // SOAP 1.2 carries the action as a media type parameter and drops it when empty; SOAP 1.1 has
    // its own header, sent as a pair of quotes when there is no action.
    if (request.version == SoapVersion::Soap12) {
        std::string type = "application/soap+xml; charset=utf-8";
        if (!request.action.empty())
            type += "; action=\"" + request.action + "\"";
        http.headers.push_back({"Content-Type", type});
    } else {
        http.headers.push_back({"Content-Type", "text/xml; charset=utf-8"});
        http.headers.push_back({"SOAPAction", "\"" + request.action + "\""});
    }
    http.auth = request.auth;
    http.tls = request.tls;
    http.connectTimeout = request.connectTimeout;
    http.totalTimeout = request.totalTimeout;
    const HttpResponse response = client.Send(http);
    SoapReply reply;
    reply.status = response.status;
    reply.envelope = response.Text();
    // A fault passes through with any HTTP status, even 500. For other errors the status decides:
    // a 502 with an HTML page is reported as HTTP 502, not as a bad envelope, while a 200 keeps
    // the Protocol error.
    try {
        reply.content = SoapBodyContent(reply.envelope, request.version);
    } catch (const ESoapFault&) {
        throw;
    } catch (const ENetError&) {
        if (response.Ok())
            throw;
        throw ENetError(NetErrorKind::Refusal, "O serviço SOAP " + RedactUrl(request.url) +
                                                   " respondeu com o status HTTP " +
                                                   std::to_string(response.status));
    }
    if (!response.Ok())
        throw ENetError(NetErrorKind::Refusal, "O serviço SOAP " + RedactUrl(request.url) +
                                                   " respondeu com o status HTTP " +
                                                   std::to_string(response.status));
    return reply;
}

}  // namespace velta::net
