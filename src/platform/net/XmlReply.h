#pragma once

// XML that arrives from outside (a web service's reply, a peer's request, a
// document received): parsed by libxml2 with what such a text may not
// carry refused first. No libxml2 header here: the document is libxml2's
// xmlDoc (struct _xmlDoc), freed by the caller with xmlFreeDoc.

#include <cstddef>
#include <string>
#include <string_view>

struct _xmlDoc;

namespace velta::net {

// The longest XML text read from outside: far above any fiscal document or
// reply (a distribution answer of 50 documents is well under 1 MB).
inline constexpr std::size_t kMaxXmlBytes = 32u * 1024u * 1024u;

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
// default). A text longer than `maxBytes` is refused before any of it is
// read. This is the project's one reader of XML from outside.
_xmlDoc* ReadXmlReply(std::string_view text, int options, XmlReadError* error = nullptr,
                      const char* encoding = "UTF-8", std::size_t maxBytes = kMaxXmlBytes);

// The refusal's message, for callers that match it.
inline constexpr const char* kXmlDoctypeRefused = "declaração DOCTYPE não é aceita em XML recebido";

}  // namespace velta::net
