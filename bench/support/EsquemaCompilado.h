// A published schema compiled once by libxml2, as the library keeps each
// schema it checks with: null when it does not compile.
#pragma once

#include <libxml/xmlschemas.h>

#include <memory>
#include <string>

namespace velta::bench {

using EsquemaCompilado = std::unique_ptr<xmlSchema, void (*)(xmlSchemaPtr)>;

inline EsquemaCompilado CompilaEsquema(const std::string& caminho) {
    xmlSchemaParserCtxtPtr leitor = xmlSchemaNewParserCtxt(caminho.c_str());
    xmlSchemaPtr compilado = xmlSchemaParse(leitor);
    xmlSchemaFreeParserCtxt(leitor);
    return {compilado, xmlSchemaFree};
}

}  // namespace velta::bench
