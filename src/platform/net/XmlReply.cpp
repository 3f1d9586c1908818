/*
 * Parses a text into a libxml2 document with a fixed set of parser features masked off.
 * ReadXmlReply checks the size, installs RefuseDoctype as a parser callback and then reads; the
 * callback reports back through a Refusal that the context points to. Failures return null and are
 * described through Fill.
 */
#include "platform/net/XmlReply.h"

#include <libxml/parser.h>

#include <algorithm>
#include <climits>
#include <string>

namespace velta::net {

namespace {

struct Refusal {
    bool doctype = false;
    int line = 0;
};

// The parser reports "<!DOCTYPE name ...": stop before its internal subset.
void RefuseDoctype(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto* ctxt = static_cast<xmlParserCtxt*>(context);
    auto* refusal = static_cast<Refusal*>(ctxt->_private);
    refusal->doctype = true;
    refusal->line = ctxt->input ? ctxt->input->line : 0;
    xmlStopParser(ctxt);
}

struct ContextFree {
    xmlParserCtxt* ctxt;
    ~ContextFree() { xmlFreeParserCtxt(ctxt); }
};

// Trims the line end that libxml2 puts after its messages, as callers set the text inside their
// own sentences.
void Fill(XmlReadError* error, int line, std::string message) {
    if (!error)
        return;
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    error->line = line;
    error->message = std::move(message);
}

}  // namespace

_xmlDoc* ReadXmlReply(std::string_view text, int options, XmlReadError* error, const char* encoding,
                      std::size_t maxBytes) {
    if (text.empty()) {
        Fill(error, 1, "documento XML vazio");
        return nullptr;
    }
    // xmlCtxtReadMemory takes the length as an int, so INT_MAX holds even when maxBytes is larger.
    if (text.size() > maxBytes || text.size() > static_cast<std::size_t>(INT_MAX)) {
        Fill(error, 0,
             "XML grande demais (" + std::to_string(text.size()) + " bytes; o limite é " +
                 std::to_string(std::min<std::size_t>(maxBytes, INT_MAX)) + ")");
        return nullptr;
    }
    xmlInitParser();
    xmlParserCtxt* ctxt = xmlNewParserCtxt();
    if (!ctxt || !ctxt->sax) {
        xmlFreeParserCtxt(ctxt);
        Fill(error, 0, "sem memória para ler o XML");
        return nullptr;
    }
    ContextFree owner{ctxt};
    Refusal refusal;
    ctxt->_private = &refusal;
    ctxt->sax->internalSubset = RefuseDoctype;
    ctxt->sax->externalSubset = nullptr;
    // Flags cleared here are dropped even when a caller passes them. NOERROR only silences the
    // printing; the error stays on the context and is read below.
    options &= ~(XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR | XML_PARSE_DTDVALID |
                 XML_PARSE_XINCLUDE | XML_PARSE_HUGE | XML_PARSE_RECOVER);
    options |= XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    // The library's own reading (it hands the parser's dictionary over to
    // the document it returns, or frees both).
    xmlDoc* doc = xmlCtxtReadMemory(ctxt, text.data(), static_cast<int>(text.size()), nullptr,
                                    encoding, options);
    // Tested before the null document, since the stopped parse would otherwise be reported as a
    // general XML error.
    if (refusal.doctype) {
        if (doc)  // (never well formed once stopped)
            xmlFreeDoc(doc);
        Fill(error, refusal.line, kXmlDoctypeRefused);
        return nullptr;
    }
    if (!doc) {
        // The error belongs to the context, so its message is copied before owner frees that.
        const xmlError* e = xmlCtxtGetLastError(ctxt);
        Fill(error, e ? e->line : 0, e && e->message ? e->message : "XML mal formado");
    }
    return doc;
}

}  // namespace velta::net
