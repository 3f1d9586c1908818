#include "platform/fiscalkit/SchemaValidator.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include "platform/net/XmlReply.h"
#include "platform/rtl/Exceptions.h"

namespace velta::fiscalkit {

namespace {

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

}  // namespace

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
    if (!impl_->schema)
        throw rtl::Exception("Não foi possível ler o esquema " + xsdPath +
                             (errors.empty() ? "" : ": " + JoinErrors(errors)));
}

SchemaValidator::~SchemaValidator() = default;

std::vector<ValidationError> SchemaValidator::Validate(xmlDoc* doc) const {
    std::vector<ValidationError> errors;
    xmlSchemaValidCtxt* ctx = xmlSchemaNewValidCtxt(impl_->schema);
    xmlSchemaSetValidStructuredErrors(ctx, CollectMutable, &errors);
    const int rc = xmlSchemaValidateDoc(ctx, doc);
    xmlSchemaFreeValidCtxt(ctx);
    if (rc != 0 && errors.empty())
        errors.push_back({0, "documento inválido"});
    return errors;
}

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
    if (!doc)
        return {{error.line, error.message}};
    std::vector<ValidationError> errors = Validate(doc);
    xmlFreeDoc(doc);
    return errors;
}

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
