#pragma once

// The XML document of an import form: its lines, put there by the opener,
// and the parsed document once it is made active.

#include <memory>
#include <string>

#include "platform/rtl/StringList.h"

namespace velta::inbound {
class TDocumentoXml;
}

class TXMLDocumentoImportacao {
public:
    TXMLDocumentoImportacao();
    ~TXMLDocumentoImportacao();
    velta::rtl::TStringList XML;
    bool Active() const { return documento_ != nullptr; }
    // Parsing the lines (true) raises the parser's message; false drops the
    // parsed document.
    void SetActive(bool ativo);
    const velta::inbound::TDocumentoXml& Documento() const;
    std::string Texto() const;

private:
    std::unique_ptr<velta::inbound::TDocumentoXml> documento_;
    std::string texto_;
};
