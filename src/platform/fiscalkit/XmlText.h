#pragma once

// libxml2 helpers of the kit's own units (not included outside the kit).

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velta::fiscalkit {

struct XmlDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// An owned document; a new empty one by default.
class XmlDocument {
public:
    XmlDocument() : doc_(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"))) {}
    explicit XmlDocument(xmlDoc* doc) : doc_(doc) {}
    xmlDoc* get() const { return doc_.get(); }
    xmlNode* Root() const { return xmlDocGetRootElement(doc_.get()); }

private:
    std::unique_ptr<xmlDoc, XmlDocFree> doc_;
};

// Parses a text; raises Exception with the parser's message and line.
XmlDocument ParseXml(std::string_view text);
// The element as text, without declaration or added blanks.
std::string Serialize(xmlDoc* doc, xmlNode* node);
// The same text for a tree built node by node of elements, attributes,
// texts and namespaces without prefix (a converted document), written
// directly; any other tree as Serialize writes it.
std::string SerializeBuilt(xmlDoc* doc, xmlNode* node);
// The elements of a text holding several documents of one kind one after the
// other (each may carry its own XML declaration), each as its own text.
std::vector<std::string> SplitElements(std::string_view text, std::string_view name);
// The same, each a view of the text.
std::vector<std::string_view> SplitElementViews(std::string_view text, std::string_view name);

// Text escaped for XML content and attribute values; an element of that
// name holding the escaped text.
std::string XmlEscape(std::string_view text);
std::string XmlTag(std::string_view name, std::string_view value);

// The first element of that local name below node (itself included), or null.
xmlNode* FindElement(xmlNode* node, std::string_view name);
// The text of the first such element, empty when none.
std::string ElementText(xmlNode* node, std::string_view name);
// The access key of the Id attribute ("NFe…", "CTe…", "MDFe…") of the first element
// of that name below node; empty when it has none.
std::string IdKey(xmlNode* node, std::string_view element);

// Writes a file whole; raises the kit's text when it cannot.
void WriteTextFile(const std::string& path, const std::string& text);

}  // namespace velta::fiscalkit
