/*
 * Checks XML against one XSD with libxml2 and returns the faults as a list, empty when the
 * document is valid. The constructor parses the schema once, and the Validate overloads share it,
 * each run with a validation context of its own. Trees handed in by the caller first pass a check
 * of their characters, while text goes through a parser that does this itself. UnsignedErrors and
 * JoinErrors work on the resulting lists.
 */
#include "platform/fiscalkit/SchemaValidator.h"

#include <libxml/chvalid.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <cstdio>
#include <utility>

#include "platform/net/XmlReply.h"
#include "platform/rtl/Exceptions.h"

namespace velta::fiscalkit {

namespace {

// Called by libxml2 for each error, with ctx as the list to fill. The line end that closes
// libxml2's messages is cut off so that JoinErrors can put several on one line.
void Collect(void* ctx, const xmlError* error) {
    auto* errors = static_cast<std::vector<ValidationError>*>(ctx);
    std::string message = error->message ? error->message : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    errors->push_back({error->line, message});
}

// libxml2 2.9 declares the structured handler with a non-const error.
void CollectMutable(void* ctx, xmlError* error) {
    Collect(ctx, error);
}

// Why a text cannot be XML text: bytes that are not UTF-8, or a character
// XML does not allow (a control character); empty when it can.
std::string TextFault(const xmlChar* text) {
    if (text == nullptr)
        return {};
    const int size = xmlStrlen(text);
    for (int at = 0; at < size;) {
        // Printable ASCII, tab and line ends are XML text as they stand.
        const unsigned char byte = text[at];
        if ((byte >= 0x20 && byte < 0x80) || byte == '\t' || byte == '\n' || byte == '\r') {
            ++at;
            continue;
        }
        // On the way in, length is the number of bytes left; on the way out, the number the
        // character took. For "é" it comes back as 2 and the loop moves on by 2. A sequence cut
        // off at the end of the text gives a negative result.
        int length = size - at;
        const int c = xmlGetUTF8Char(text + at, &length);
        if (c < 0 || length <= 0)
            return "texto que não é UTF-8 válido";
        // Valid UTF-8 may still hold a character XML forbids: the byte 0x0B decodes properly and
        // is reported as U+000B.
        if (!xmlIsCharQ(c)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            return std::string("caractere ") + code + " que o XML não admite";
        }
        at += length;
    }
    return {};
}

// The first element whose text or attribute value is no XML text, with the
// reason. A document built node by node was never checked by a parser, and
// libxml2's validation of such text loses memory: it is refused first.
std::pair<const xmlNode*, std::string> NotXmlText(const xmlNode* root) {
    // Walks the tree in document order without recursion, so deep nesting costs no stack. Text
    // faults are reported on the parent, because the caller names an element in its message.
    const xmlNode* node = root;
    while (node != nullptr) {
        if (node->type == XML_ELEMENT_NODE) {
            for (const xmlAttr* a = node->properties; a != nullptr; a = a->next)
                for (const xmlNode* v = a->children; v != nullptr; v = v->next)
                    if (std::string fault = TextFault(v->content); !fault.empty())
                        return {node, fault};
        } else if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            if (std::string fault = TextFault(node->content); !fault.empty())
                return {node->parent, fault};
        }
        // Only elements are entered. An entity reference also has a children pointer, but it leads
        // to the entity's declaration, outside this tree.
        if (node->children != nullptr && node->type == XML_ELEMENT_NODE) {
            node = node->children;
            continue;
        }
        // Climbs to the nearest ancestor with a next sibling. Reaching root ends the walk, so
        // siblings of root are not visited.
        while (node != nullptr && node != root && node->next == nullptr)
            node = node->parent;
        node = node == nullptr || node == root ? nullptr : node->next;
    }
    return {nullptr, {}};
}

std::vector<ValidationError> RunValidation(xmlSchema* schema, xmlDoc* doc) {
    std::vector<ValidationError> errors;
    xmlSchemaValidCtxt* ctx = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidStructuredErrors(ctx, CollectMutable, &errors);
    const int rc = xmlSchemaValidateDoc(ctx, doc);
    xmlSchemaFreeValidCtxt(ctx);
    // libxml2 can return an error code without having called the handler. The general entry keeps
    // the rule that an empty list means valid.
    if (rc != 0 && errors.empty())
        errors.push_back({0, "documento inválido"});
    return errors;
}

}  // namespace

// Owns the parsed schema. xmlSchemaFree accepts null, so a constructor that throws below needs no
// special case.
struct SchemaValidator::Impl {
    xmlSchema* schema = nullptr;
    ~Impl() { xmlSchemaFree(schema); }
};

SchemaValidator::SchemaValidator(const std::string& xsdPath)
    : impl_(std::make_unique<Impl>()), path_(xsdPath) {
    std::vector<ValidationError> errors;
    xmlSchemaParserCtxt* parser = xmlSchemaNewParserCtxt(xsdPath.c_str());
    if (parser) {
        xmlSchemaSetParserStructuredErrors(parser, CollectMutable, &errors);
        impl_->schema = xmlSchemaParse(parser);
        xmlSchemaFreeParserCtxt(parser);
    }
    // The outcome depends on the schema alone: messages collected during a successful parse are
    // dropped, while those of a failed one go into the exception.
    if (!impl_->schema)
        throw rtl::Exception("Não foi possível ler o esquema " + xsdPath +
                             (errors.empty() ? "" : ": " + JoinErrors(errors)));
}

SchemaValidator::~SchemaValidator() = default;

std::vector<ValidationError> SchemaValidator::Validate(xmlDoc* doc) const {
    if (const auto [bad, fault] = NotXmlText(xmlDocGetRootElement(doc)); bad != nullptr) {
        const std::string name = bad->name ? reinterpret_cast<const char*>(bad->name) : "";
        const long line = xmlGetLineNo(bad);
        // A node built in memory has no line number, and 0 stands for that; JoinErrors then leaves
        // out the "linha" part.
        return {{line > 0 ? static_cast<int>(line) : 0, "Elemento '" + name + "': " + fault}};
    }
    return RunValidation(impl_->schema, doc);
}

// libxml2 validates whole documents here, so the element is copied with its subtree into a
// temporary one. The caller's tree stays as it was, and the copy is freed before returning.
std::vector<ValidationError> SchemaValidator::Validate(xmlNode* element) const {
    xmlDoc* doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    xmlDocSetRootElement(doc, xmlDocCopyNode(element, doc, 1));
    std::vector<ValidationError> errors = Validate(doc);
    xmlFreeDoc(doc);
    return errors;
}

std::vector<ValidationError> SchemaValidator::Validate(std::string_view xml) const {
    net::XmlReadError error;
    xmlDoc* doc = net::ReadXmlReply(xml, 0, &error);
    // Text that cannot be parsed is reported as a single validation error, not as an exception.
    if (!doc)
        return {{error.line, error.message}};
    // The parser has checked its text already.
    std::vector<ValidationError> errors = RunValidation(impl_->schema, doc);
    xmlFreeDoc(doc);
    return errors;
}

// Lets a document be checked before it is signed, by dropping the complaints that the signature is
// absent. Both parts must match: a message that names Signature for another reason, such as a
// wrong value, stays. The test relies on the English wording of libxml2, for example "Missing
// child element(s)".
std::vector<ValidationError> UnsignedErrors(std::vector<ValidationError> errors) {
    std::erase_if(errors, [](const ValidationError& e) {
        return e.message.find("Signature") != std::string::npos &&
               (e.message.find("Missing child element") != std::string::npos ||
                e.message.find("incomplete") != std::string::npos);
    });
    return errors;
}

std::string JoinErrors(const std::vector<ValidationError>& errors) {
    std::string text;
    for (const ValidationError& e : errors) {
        if (!text.empty())
            text += "; ";
        if (e.line > 0)
            text += "linha " + std::to_string(e.line) + ": ";
        text += e.message;
    }
    return text;
}

}  // namespace velta::fiscalkit
