#include "integrations/viagem/XmlServico.h"

#include <libxml/tree.h>

namespace velta::integrations::viagem {

namespace {

bool Nome(xmlNode* n, const char* nome) {
    return n->type == XML_ELEMENT_NODE &&
           xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(nome)) == 0;
}

}  // namespace

_xmlNode* ProcuraElemento(_xmlNode* no, const char* nome) {
    for (xmlNode* n = no; n != nullptr; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (Nome(n, nome))
            return n;
        if (xmlNode* achado = ProcuraElemento(n->children, nome))
            return achado;
    }
    return nullptr;
}

_xmlNode* FilhoElemento(_xmlNode* no, const char* nome) {
    for (xmlNode* n = no != nullptr ? no->children : nullptr; n != nullptr; n = n->next)
        if (Nome(n, nome))
            return n;
    return nullptr;
}

std::string TextoElemento(_xmlNode* no) {
    if (no == nullptr)
        return {};
    xmlChar* texto = xmlNodeGetContent(no);
    std::string valor = texto != nullptr ? reinterpret_cast<const char*>(texto) : "";
    xmlFree(texto);
    return valor;
}

}  // namespace velta::integrations::viagem
