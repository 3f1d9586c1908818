#pragma once

// A received NF-e or CT-e held as a parsed document, read by element paths:
// the text of an element ("ide/nNF", relative to a node), its attributes, its
// children of one name and the elements that follow it. A missing element
// reads as an empty text; names compare without their namespace.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Currency.h"

typedef struct _xmlDoc xmlDoc;
typedef struct _xmlNode xmlNode;

namespace velta::inbound {

// One element of the document (or none: every read then answers empty).
class TNoXml {
public:
    TNoXml() = default;
    explicit TNoXml(xmlNode* no) : no_(no) {}

    bool Existe() const { return no_ != nullptr; }
    std::string Nome() const;
    // The element at the path below this one ("a/b/c"; "" is this one).
    TNoXml No(std::string_view caminho) const;
    // Its text, "" when it or the element is missing.
    std::string Texto(std::string_view caminho) const;
    std::string Atributo(std::string_view nome) const;
    // The child elements of that name, in document order.
    std::vector<TNoXml> Filhos(std::string_view nome) const;
    // This element and every element sibling that follows it.
    std::vector<TNoXml> EsteESeguintes() const;
    xmlNode* Handle() const { return no_; }

private:
    xmlNode* no_ = nullptr;
};

class TDocumentoXml {
public:
    // Parses the text; raises Exception with the parser's message.
    explicit TDocumentoXml(std::string_view texto);
    ~TDocumentoXml();
    TDocumentoXml(const TDocumentoXml&) = delete;
    TDocumentoXml& operator=(const TDocumentoXml&) = delete;

    TNoXml Raiz() const;
    xmlDoc* Handle() const { return doc_; }

private:
    xmlDoc* doc_ = nullptr;
};

// The text of a received document's file, its size checked before it is
// read (no larger than the checked XML reader takes). Raises
// "Arquivo Inexistente !" when the file cannot be read.
std::string LeArquivoXml(const std::string& caminho);

// A decimal text of the document (point as separator) as a number through
// the run-time's decimal comma: a quantity, a unit price of up to ten
// places, a rate; an empty text is 0.
double NumeroXml(const std::string& texto);
// An amount of the document (TDec: digits, a point, the decimals) read
// straight into exact money, never through a binary number; past four
// places it is rounded once, a half to the even neighbour. An empty text is
// 0; a text that is no such number raises EConvertError.
rtl::Currency MoedaXml(const std::string& texto);
// The same amount as the person reads it, in the run-time's format
// ("10400.00" → "10.400,00"); a text that is no number stays as written.
std::string ValorXmlExibido(const std::string& texto);

}  // namespace velta::inbound
