#pragma once

// XML that arrives from outside (a web service's reply, a peer's request, a
// document received): parsed by libxml2 with what such a text may not
// carry refused first. No libxml2 header here: the document is libxml2's
// xmlDoc (struct _xmlDoc), freed by the caller with xmlFreeDoc.

#include <string>
#include <string_view>

struct _xmlDoc;

namespace velta::net {

struct XmlReadError {
    int line = 0;
    std::string message;
    // "linha N: message", for the caller's own error text.
    std::string Text() const { return "linha " + std::to_string(line) + ": " + message; }
};

// The document of the text, or null with `error` (when given) filled. A
// document type declaration (DOCTYPE) is refused where it starts, before
// any of its declarations is read, so no entity is ever defined or
// expanded: SOAP forbids it and no fiscal layout has one. The network is
// never used and entities are never substituted nor external subsets
// loaded, whatever `options` (libxml2's XML_PARSE_... flags) ask. The text
// is read in `encoding`; null: in the one its declaration names (UTF-8 by
// default).
_xmlDoc* ReadXmlReply(std::string_view text, int options, XmlReadError* error = nullptr,
                      const char* encoding = "UTF-8");

// The refusal's message, for callers that match it.
inline constexpr const char* kXmlDoctypeRefused = "declaração DOCTYPE não é aceita em XML recebido";

}  // namespace velta::net
