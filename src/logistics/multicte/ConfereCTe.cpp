/*
 * Checks a CT-e against the access key announced for it and throws at the first check that fails.
 * Le parses the text once and finds the infCte group, from which the identifier and the layout
 * version are read. The checks run from the key's form to the document's Id, the signature and,
 * for layout 4.00 only, the schema. Schema validators are created at first use and kept by the
 * object for later documents.
 */
#include "logistics/multicte/ConfereCTe.h"

#include <libxml/tree.h>

#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/CteBuilder.h"
#include "platform/fiscalkit/SchemaValidator.h"
#include "platform/fiscalkit/XmlSigner.h"
#include "platform/net/XmlReply.h"
#include "platform/rtl/Exceptions.h"

namespace velta::logistics::multicte {
namespace {

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// Searches depth first through the given node, its descendants and its following siblings,
// comparing names without their namespace. A null start gives null, so an unparsed document needs
// no separate test.
const xmlNode* Busca(const xmlNode* no, const char* nome) {
    for (const xmlNode* n = no; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrEqual(n->name, BAD_CAST nome))
            return n;
        if (const xmlNode* f = Busca(n->children, nome))
            return f;
    }
    return nullptr;
}

std::string Atributo(const xmlNode* no, const char* nome) {
    if (no == nullptr)
        return {};
    // xmlGetProp returns an allocated copy, which must be released with xmlFree once it is in the
    // string. A missing attribute reads as "".
    xmlChar* v = xmlGetProp(no, BAD_CAST nome);
    std::string s = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return s;
}

// raiz and inf point into doc and are valid only while this object lives.
struct TLido {
    std::unique_ptr<xmlDoc, DocFree> doc;
    const xmlNode* raiz = nullptr;
    const xmlNode* inf = nullptr;
};

TLido Le(std::string_view xml) {
    TLido l;
    l.doc.reset(net::ReadXmlReply(xml, 0));
    l.raiz = l.doc ? xmlDocGetRootElement(l.doc.get()) : nullptr;
    l.inf = Busca(l.raiz, "infCte");
    return l;
}

}  // namespace

std::string VersaoCTe(std::string_view xml) {
    // The temporary from Le lasts until the end of this statement, so inf is still valid while
    // Atributo copies the value.
    return Atributo(Le(xml).inf, "versao");
}

TConfereCTe::TConfereCTe(std::string schemaFolder)
    : pasta_(fiscalkit::CteSchemaFolder(schemaFolder)) {}

// Defined here, where SchemaValidator is a complete type, as the unique_ptr members need for
// deletion.
TConfereCTe::~TConfereCTe() = default;

void TConfereCTe::Confere(std::string_view xml, const std::string& chave) {
    const std::string sufixo = " - Chave de Acesso: " + chave;
    if (!fiscalkit::IsValidAccessKey(chave))
        throw rtl::Exception("Chave de Acesso do CTe inválida" + sufixo);
    const TLido l = Le(xml);
    if (l.inf == nullptr)
        throw rtl::Exception("O XML do CTe não contém o grupo infCte" + sufixo);
    const std::string id = Atributo(l.inf, "Id");
    // The Id is the key prefixed with "CTe", which the message strips. The length test keeps
    // substr from throwing on an Id shorter than three characters.
    if (id != "CTe" + chave)
        throw rtl::Exception("A Chave de Acesso do XML do CTe (" +
                             id.substr(id.size() > 3 ? 3 : 0) +
                             ") difere da Chave de Acesso informada pelo Multi CTe" + sufixo);
    if (!fiscalkit::VerifySignature(xml, "infCte"))
        throw rtl::Exception("A assinatura do XML do CTe não confere" + sufixo);
    // Other layouts end here, with key and signature checked but no schema applied.
    if (Atributo(l.inf, "versao") != "4.00")
        return;
    const bool proc = xmlStrEqual(l.raiz->name, BAD_CAST "cteProc");
    // A reference, so that the validator created below stays in the member.
    auto& validador = proc ? proc_ : cte_;
    if (!validador)
        validador = std::make_unique<fiscalkit::SchemaValidator>(
            pasta_ + (proc ? "procCTe_v4.00.xsd" : "cte_v4.00.xsd"));
    const auto erros = validador->Validate(l.doc.get());
    if (!erros.empty())
        throw rtl::Exception(
            "O XML do CTe não é válido no leiaute 4.00: " + fiscalkit::JoinErrors(erros) + sufixo);
}

}  // namespace velta::logistics::multicte
