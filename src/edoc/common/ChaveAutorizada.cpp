/*
 * Recovers the access key of authorised invoices from their stored XML. RepararChavesAutorizadas
 * walks a selection and calls RecuperarChaveNFe for each authorised row without a key; that
 * function reads the invoice afresh, has ChaveDoXmlAutorizado prove the key and stores it. An
 * empty string means "no key" at every level, and the top level turns it into a log message
 * instead of an error.
 */
#include "edoc/common/ChaveAutorizada.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/net/XmlReply.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TaxNumbers.h"
#include "platform/rtl/Variant.h"

using namespace velta;

namespace {

// Lets unique_ptr free the libxml2 document on every early return.
struct DocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

// A null parent gives null, which lets lookups be chained without checks. libxml2 keeps the
// namespace prefix apart from the node name, so only the local name is compared.
const xmlNode* Filho(const xmlNode* pai, std::string_view nome) {
    for (const xmlNode* c = pai ? pai->children : nullptr; c != nullptr; c = c->next)
        if (c->type == XML_ELEMENT_NODE && reinterpret_cast<const char*>(c->name) == nome)
            return c;
    return nullptr;
}

// Once a step is missing, `no` stays null through the remaining names, so a broken path ends as
// null.
const xmlNode* Caminho(const xmlNode* no, std::initializer_list<std::string_view> nomes) {
    for (std::string_view nome : nomes)
        no = Filho(no, nome);
    return no;
}

std::string Texto(const xmlNode* no) {
    if (no == nullptr)
        return {};
    // libxml2 returns an allocated copy that the caller must free, so the text is moved into a
    // std::string first.
    xmlChar* t = xmlNodeGetContent(no);
    std::string texto = t ? reinterpret_cast<const char*>(t) : "";
    xmlFree(t);
    return rtl::Trim(texto);
}

// Unlike Texto, the value is not trimmed, so the Id has to match the key exactly.
std::string Atributo(const xmlNode* no, const char* nome) {
    if (no == nullptr)
        return {};
    xmlChar* t = xmlGetProp(no, reinterpret_cast<const xmlChar*>(nome));
    std::string texto = t ? reinterpret_cast<const char*>(t) : "";
    xmlFree(t);
    return texto;
}

// The length is tested first because the later tests take the first 43 characters and index 43.
// The check digit computed from those 43 must equal the last one.
bool ChaveValida(const std::string& chave) {
    return chave.size() == 44 &&
           std::all_of(chave.begin(), chave.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; }) &&
           rtl::Modulo11Digit(std::string_view(chave).substr(0, 43), 9) == chave[43];
}

}  // namespace

std::string ChaveDoXmlAutorizado(std::string_view xml) {
    std::unique_ptr<xmlDoc, DocFree> doc(net::ReadXmlReply(xml, 0, nullptr, nullptr));
    if (!doc)
        return {};
    const xmlNode* raiz = xmlDocGetRootElement(doc.get());
    // The root must be nfeProc, which holds both the invoice and its protocol; an XML with the
    // invoice alone proves nothing and gives "".
    if (raiz == nullptr || std::string_view(reinterpret_cast<const char*>(raiz->name)) != "nfeProc")
        return {};
    const xmlNode* prot = Caminho(raiz, {"protNFe", "infProt"});
    const std::string chave = Texto(Filho(prot, "chNFe"));
    const std::string status = Texto(Filho(prot, "cStat"));
    const std::string id = Atributo(Caminho(raiz, {"NFe", "infNFe"}), "Id");
    // All the conditions must hold together. Comparing the Id, "NFe" plus the 44 digits, with the
    // protocol's key ties the protocol to this very document, and a protocol without a number is
    // refused.
    if (!ChaveValida(chave) || (status != "100" && status != "150") || id != "NFe" + chave ||
        Texto(Filho(prot, "nProt")).empty())
        return {};
    return chave;
}

std::string RecuperarChaveNFe(double id) {
    db::Params p;
    p.CreateParam("ID").SetAsFloat(id);
    const auto nota = framework::FirstRow(
        "SELECT SITUACAO, CHAVE_ACESSO, ARQUIVO_NFE FROM VELTA_NFE.NOTA_FISCAL"
        " WHERE ID_NOTA_FISCAL = :ID",
        p);
    // The situation and key are checked on the row just read, not on the caller's copy, which may
    // be out of date.
    if (!nota || rtl::VarToStr(nota->Field("SITUACAO")) != "A" ||
        !rtl::Trim(rtl::VarToStr(nota->Field("CHAVE_ACESSO"))).empty())
        return {};
    const std::string chave = ChaveDoXmlAutorizado(rtl::VarToStr(nota->Field("ARQUIVO_NFE")));
    if (chave.empty())
        return {};
    // The same Params serves both statements: ID is already bound, and CHAVE is added only now
    // because the SELECT has no such bind.
    p.CreateParam("CHAVE").SetAsString(chave);
    // Only while it still has none: another workstation may have stored it.
    framework::Execute(
        "UPDATE VELTA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :CHAVE"
        " WHERE ID_NOTA_FISCAL = :ID AND SITUACAO = 'A'"
        " AND (CHAVE_ACESSO IS NULL OR TRIM(CHAVE_ACESSO) IS NULL)",
        p);
    // The proven key is returned without looking at how many rows the update changed.
    return chave;
}

bool RepararChavesAutorizadas(db::Dataset& selecao,
                              const std::function<void(const std::string&, int)>& log) {
    if (!selecao.Active() || selecao.IsEmpty())
        return false;
    bool todas = true;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        if (selecao.FieldByName("SITUACAO").AsString() != "A" ||
            !rtl::Trim(selecao.FieldByName("CHAVE_ACESSO").AsString()).empty()) {
            // The loop goes on after a row that needs no repair. With two authorised rows lacking
            // a key and one pending row, both are handled and the answer is false. A row whose XML
            // proves nothing is only logged and does not make the answer false.
            todas = false;
            continue;
        }
        const std::string numero = selecao.FieldByName("NUMERO_DOCUMENTO").AsString();
        const std::string chave =
            RecuperarChaveNFe(selecao.FieldByName("ID_NOTA_FISCAL").AsFloat());
        if (!chave.empty())
            log("NFe " + numero + " autorizada: chave de acesso " + chave +
                    " recuperada do XML autorizado.",
                32768);
        else
            log("Atenção! A NFe " + numero +
                    " está autorizada sem chave de acesso e o XML gravado não a comprova; "
                    "consulte-a pela SEFAZ antes de qualquer outra operação.",
                255);
    }
    // The caller gets its dataset back on the first row, not at the end.
    selecao.First();
    return todas;
}
