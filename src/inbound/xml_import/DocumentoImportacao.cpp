// The XML document of an import form.

#include "inbound/xml_import/DocumentoImportacao.h"

#include "inbound/xml_import/LeitorXml.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;

// Constructor and destructor are defined here because the header only forward-declares
// TDocumentoXml, and unique_ptr needs the complete type to delete it.
TXMLDocumentoImportacao::TXMLDocumentoImportacao() = default;
TXMLDocumentoImportacao::~TXMLDocumentoImportacao() = default;

void TXMLDocumentoImportacao::SetActive(bool ativo) {
    // Clearing first means a parse that throws leaves the object inactive, with no earlier
    // document behind it.
    documento_.reset();
    texto_.clear();
    if (!ativo)
        return;
    std::string texto;
    for (int i = 0; i < XML.Count(); ++i) {
        if (i > 0)
            texto += '\n';
        texto += XML[i];
    }
    documento_ = std::make_unique<inbound::TDocumentoXml>(texto);
    texto_ = std::move(texto);
}

const inbound::TDocumentoXml& TXMLDocumentoImportacao::Documento() const {
    if (!documento_)
        throw rtl::Exception("Documento XML inativo.");
    return *documento_;
}

// While active, gives the text that was parsed, even if the lines in XML have changed since.
std::string TXMLDocumentoImportacao::Texto() const {
    if (documento_)
        return texto_;
    std::string texto;
    for (int i = 0; i < XML.Count(); ++i) {
        if (i > 0)
            texto += '\n';
        texto += XML[i];
    }
    return texto;
}
