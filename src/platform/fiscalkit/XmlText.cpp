#include "platform/fiscalkit/XmlText.h"

#include <libxml/chvalid.h>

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

namespace {

// A character reference as libxml2 writes one: "&#x" and upper-case hex.
void HexCharRef(std::string& out, unsigned value) {
    char digits[8];
    int n = 0;
    do {
        digits[n++] = "0123456789ABCDEF"[value & 0xF];
        value >>= 4;
    } while (value != 0);
    out += "&#x";
    while (n > 0)
        out += digits[--n];
    out += ';';
}

// The code point of the UTF-8 sequence at text (of `length` bytes), or -1.
long Utf8At(const unsigned char* text, std::size_t left, std::size_t& length) {
    const unsigned char c = text[0];
    unsigned value = 0;
    if (c >= 0xF0 && c < 0xF8) {
        length = 4;
        value = c & 0x07;
    } else if (c >= 0xE0) {
        length = c < 0xF0 ? 3 : 0;
        value = c & 0x0F;
    } else if (c >= 0xC0) {
        length = 2;
        value = c & 0x1F;
    } else {
        length = 0;
    }
    if (length == 0 || length > left)
        return -1;
    for (std::size_t i = 1; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80)
            return -1;
        value = value << 6 | (text[i] & 0x3F);
    }
    return value;
}

// Text as the serializer escapes it without an output encoding: markup
// characters as entities, carriage returns as a reference; in an attribute
// also line feeds, tabs and quotes, and every non-ASCII character as a
// character reference. False for a value it would not write so.
bool AppendEscaped(std::string& out, const xmlChar* content, bool attribute) {
    const std::string_view text(reinterpret_cast<const char*>(content));
    const auto special = [attribute](unsigned char c) {
        return c == '<' || c == '>' || c == '&' || c == '\r' ||
               (attribute && (c == '\n' || c == '\t' || c == '"' || c >= 0x80));
    };
    for (std::size_t at = 0; at < text.size();) {
        // The characters written as they are, at once.
        std::size_t plain = at;
        while (plain < text.size() && !special(static_cast<unsigned char>(text[plain])))
            ++plain;
        out.append(text, at, plain - at);
        if ((at = plain) == text.size())
            break;
        const unsigned char c = static_cast<unsigned char>(text[at]);
        const char* entity = c == '<'    ? "&lt;"
                             : c == '>'  ? "&gt;"
                             : c == '&'  ? "&amp;"
                             : c == '\r' ? "&#13;"
                                         : nullptr;
        if (attribute && entity == nullptr)
            entity = c == '\n' ? "&#10;" : c == '\t' ? "&#9;" : c == '"' ? "&quot;" : nullptr;
        if (entity != nullptr) {
            out += entity;
        } else if (attribute && c >= 0x80) {
            std::size_t length = 0;
            const long value = Utf8At(reinterpret_cast<const unsigned char*>(text.data()) + at,
                                      text.size() - at, length);
            if (value < 0 || !xmlIsCharQ(value))
                return false;
            HexCharRef(out, static_cast<unsigned>(value));
            at += length;
            continue;
        } else {
            out += static_cast<char>(c);
        }
        ++at;
    }
    return true;
}

// Writes the element and what is below it; false at the first node it does
// not write as the serializer would.
bool AppendBuilt(std::string& out, const xmlNode* element) {
    if (element->ns != nullptr && element->ns->prefix != nullptr)
        return false;
    out += '<';
    out += reinterpret_cast<const char*>(element->name);
    for (const xmlNs* ns = element->nsDef; ns != nullptr; ns = ns->next) {
        if (ns->prefix != nullptr || ns->href == nullptr ||
            std::string_view(reinterpret_cast<const char*>(ns->href)).find_first_of("\"'&<") !=
                std::string_view::npos)
            return false;
        out += " xmlns=\"";
        out += reinterpret_cast<const char*>(ns->href);
        out += '"';
    }
    for (const xmlAttr* a = element->properties; a != nullptr; a = a->next) {
        if (a->ns != nullptr || a->type != XML_ATTRIBUTE_NODE)
            return false;
        out += ' ';
        out += reinterpret_cast<const char*>(a->name);
        out += "=\"";
        for (const xmlNode* v = a->children; v != nullptr; v = v->next)
            if (v->type != XML_TEXT_NODE || v->content == nullptr ||
                !AppendEscaped(out, v->content, true))
                return false;
        out += '"';
    }
    if (element->children == nullptr) {
        out += "/>";
        return true;
    }
    out += '>';
    for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
        if (child->parent != element)
            return false;
        if (child->type == XML_ELEMENT_NODE) {
            if (!AppendBuilt(out, child))
                return false;
        } else if (child->type == XML_TEXT_NODE && child->name != nullptr &&
                   std::strcmp(reinterpret_cast<const char*>(child->name), "text") == 0) {
            if (child->content != nullptr)
                AppendEscaped(out, child->content, false);
        } else {
            return false;
        }
    }
    out += "</";
    out += reinterpret_cast<const char*>(element->name);
    out += '>';
    return true;
}

}  // namespace

std::string SerializeBuilt(xmlDoc* doc, xmlNode* node) {
    std::string text;
    text.reserve(64 * 1024);
    if (node != nullptr && node->type == XML_ELEMENT_NODE && AppendBuilt(text, node))
        return text;
    return Serialize(doc, node);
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
