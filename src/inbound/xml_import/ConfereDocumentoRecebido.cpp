// Schema and signature of a received document.

#include "inbound/xml_import/ConfereDocumentoRecebido.h"

#include <libxml/tree.h>

#include <map>
#include <memory>

#include "inbound/xml_import/LeitorXml.h"
#include "platform/fiscalkit/CteBuilder.h"
#include "platform/fiscalkit/NfeBuilder.h"
#include "platform/fiscalkit/SchemaValidator.h"
#include "platform/fiscalkit/XmlSigner.h"
#include "platform/rtl/Exceptions.h"

namespace velta::inbound {

namespace {

struct Layout {
    const char* nome;       // "NF-e"
    const char* raiz;       // "nfeProc"
    const char* documento;  // "NFe"
    const char* info;       // "infNFe"
};

const Layout kNFe{"NF-e", "nfeProc", "NFe", "infNFe"};
const Layout kCTe{"CT-e", "cteProc", "CTe", "infCte"};

// The compiled schemas, made once and kept: a published schema does not
// change while the library is loaded, and compiling one costs far more
// than checking a document.
const fiscalkit::SchemaValidator& Esquema(const std::string& caminho) {
    static std::map<std::string, std::unique_ptr<fiscalkit::SchemaValidator>> esquemas;
    std::unique_ptr<fiscalkit::SchemaValidator>& v = esquemas[caminho];
    if (!v)
        v = std::make_unique<fiscalkit::SchemaValidator>(caminho);
    return *v;
}

[[noreturn]] void Recusa(const Layout& l, const std::string& motivo) {
    throw rtl::Exception("XML do " + std::string(l.nome) + " recusado: " + motivo);
}

// The process document's root and its infNFe / infCte.
TNoXml Informacao(const TDocumentoXml& documento, const Layout& l) {
    const TNoXml raiz = documento.Raiz();
    if (raiz.Nome() != l.raiz)
        Recusa(l, "o elemento raiz é \"" + raiz.Nome() + "\", esperado \"" + l.raiz + "\".");
    const TNoXml info = raiz.No(std::string(l.documento) + "/" + l.info);
    if (!info.Existe())
        Recusa(l, "falta o elemento " + std::string(l.documento) + "/" + l.info + ".");
    return info;
}

// An enveloped signature over the info element that verifies with the
// certificate it carries; the schema first when there is one.
void ConfereAssinatura(const TDocumentoXml& documento, std::string_view texto, const Layout& l,
                       const TNoXml& info, const std::string& esquema) {
    const TNoXml assinatura = documento.Raiz().No(std::string(l.documento) + "/Signature");
    if (!assinatura.Existe())
        Recusa(l, "o documento não tem assinatura digital.");
    const std::string id = info.Atributo("Id");
    if (assinatura.No("SignedInfo/Reference").Atributo("URI") != "#" + id)
        Recusa(l, "a assinatura digital não se refere ao elemento " + std::string(l.info) + ".");
    if (!esquema.empty()) {
        const std::vector<fiscalkit::ValidationError> erros =
            Esquema(esquema).Validate(documento.Handle());
        if (!erros.empty())
            Recusa(l, "inválido pelo esquema publicado: " + fiscalkit::JoinErrors(erros));
    }
    // The document as read already, unless it declares a DOCTYPE: the text
    // is then read again and refused as the fiscal kit refuses it.
    const bool confere = xmlGetIntSubset(documento.Handle()) == nullptr
                             ? fiscalkit::VerifySignature(documento.Handle(), l.info)
                             : fiscalkit::VerifySignature(texto, l.info);
    if (!confere)
        Recusa(l, "a assinatura digital não confere.");
}

}  // namespace

void ConfereDocumentoRecebido(const TDocumentoXml& documento, std::string_view texto,
                              TTipoDocumentoRecebido tipo, bool versaoAnterior) {
    const Layout& l = tipo == TTipoDocumentoRecebido::NFe ? kNFe : kCTe;
    const TNoXml info = Informacao(documento, l);
    const std::string versao = info.Atributo("versao");
    std::string esquema;
    if (tipo == TTipoDocumentoRecebido::NFe) {
        if (versao == "4.00" && !versaoAnterior)
            esquema = fiscalkit::NfeSchemaFolder("") + "procNFe_v4.00.xsd";
        else if (versao != "3.10")
            Recusa(l, "versão de leiaute \"" + versao + "\" não suportada.");
    } else {
        if (versao == "4.00")
            esquema = fiscalkit::CteSchemaFolder("") + "procCTe_v4.00.xsd";
        else if (versaoAnterior ? versao.empty() || versao == "3.00" : versao != "3.00")
            Recusa(l, "versão de leiaute \"" + versao + "\" não suportada.");
    }
    ConfereAssinatura(documento, texto, l, info, esquema);
}

void ConfereDocumentoLegado(const TDocumentoXml& documento, std::string_view texto,
                            TTipoDocumentoRecebido tipo) {
    const Layout& l = tipo == TTipoDocumentoRecebido::NFe ? kNFe : kCTe;
    const TNoXml info = Informacao(documento, l);
    const std::string versao = info.Atributo("versao");
    const bool conhecida = tipo == TTipoDocumentoRecebido::NFe ? versao == "2.00" || versao == "2.0"
                                                               : versao == "1.04";
    if (!conhecida)
        Recusa(l, "versão de leiaute \"" + versao + "\" não suportada.");
    ConfereAssinatura(documento, texto, l, info, {});
}

}  // namespace velta::inbound
