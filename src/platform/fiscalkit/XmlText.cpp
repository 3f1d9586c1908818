#include "platform/fiscalkit/XmlText.h"

#include <cstring>
#include <fstream>

#include "platform/net/XmlReply.h"
#include "platform/rtl/Exceptions.h"

namespace velta::fiscalkit {

XmlDocument ParseXml(std::string_view text) {
    net::XmlReadError error;
    xmlDoc* doc = net::ReadXmlReply(text, 0, &error);
    if (!doc)
        throw rtl::Exception("XML inválido (linha " + std::to_string(error.line) +
                             "): " + error.message);
    return XmlDocument(doc);
}

std::string Serialize(xmlDoc* doc, xmlNode* node) {
    xmlBuffer* buffer = xmlBufferCreate();
    xmlNodeDump(buffer, doc, node, 0, 0);
    std::string text(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                     static_cast<std::size_t>(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return text;
}

std::vector<std::string_view> SplitElementViews(std::string_view text, std::string_view name) {
    std::vector<std::string_view> parts;
    std::string open = "<";
    open += name;
    std::string close = "</";
    close += name;
    close += '>';
    std::size_t from = 0;
    while (true) {
        std::size_t start = text.find(open, from);
        while (start != std::string_view::npos) {
            const char next = start + open.size() < text.size() ? text[start + open.size()] : '\0';
            if (next == ' ' || next == '>' || next == '\t' || next == '\n' || next == '\r')
                break;
            start = text.find(open, start + 1);
        }
        if (start == std::string_view::npos)
            break;
        const std::size_t tagEnd = text.find('>', start);
        if (tagEnd != std::string_view::npos && text[tagEnd - 1] == '/') {
            parts.push_back(text.substr(start, tagEnd + 1 - start));  // <name .../>
            from = tagEnd + 1;
            continue;
        }
        const std::size_t end = text.find(close, start);
        if (end == std::string_view::npos)
            throw rtl::Exception("XML inválido: " + std::string(name) + " sem " + close);
        parts.push_back(text.substr(start, end + close.size() - start));
        from = end + close.size();
    }
    return parts;
}

std::vector<std::string> SplitElements(std::string_view text, std::string_view name) {
    const std::vector<std::string_view> views = SplitElementViews(text, name);
    return {views.begin(), views.end()};
}

std::string XmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string XmlTag(std::string_view name, std::string_view value) {
    std::string out = "<";
    out += name;
    out += '>';
    out += XmlEscape(value);
    out += "</";
    out += name;
    out += '>';
    return out;
}

xmlNode* FindElement(xmlNode* node, std::string_view name) {
    if (!node || node->type != XML_ELEMENT_NODE)
        return nullptr;
    if (std::string_view(reinterpret_cast<const char*>(node->name)) == name)
        return node;
    for (xmlNode* child = node->children; child; child = child->next)
        if (xmlNode* found = FindElement(child, name))
            return found;
    return nullptr;
}

std::string ElementText(xmlNode* node, std::string_view name) {
    xmlNode* found = FindElement(node, name);
    if (!found)
        return {};
    xmlChar* content = xmlNodeGetContent(found);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

std::string IdKey(xmlNode* node, std::string_view element) {
    xmlNode* inf = FindElement(node, element);
    xmlChar* id = inf ? xmlGetProp(inf, reinterpret_cast<const xmlChar*>("Id")) : nullptr;
    const std::string value = id ? reinterpret_cast<const char*>(id) : "";
    xmlFree(id);
    // The 44 digits after the document's prefix ("NFe", "CTe", "MDFe").
    return value.size() > 44 ? value.substr(value.size() - 44) : std::string();
}

void WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        throw rtl::Exception("Não foi possível gravar o arquivo " + path);
}

}  // namespace velta::fiscalkit
