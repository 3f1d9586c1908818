/*
 * Turns CT-e and MDF-e XML into what the synchronous services take and keeps what they give back,
 * with a SyncKind supplying the tag names, namespace and version. A document is signed by
 * SignDocuments, then checked by SyncDocument, which also yields its key. Distribution must be
 * told of it through Sent before Write sees the reply, because Write joins the two by access key.
 * Events follow their own path: SignedEvent builds and signs one, and RegisteredEvent wraps it
 * with the answer.
 */
#include "platform/fiscalkit/SyncDocument.h"

#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Certificate.h"
#include "platform/fiscalkit/LocalTime.h"
#include "platform/fiscalkit/SchemaValidator.h"
#include "platform/fiscalkit/XmlSigner.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/rtl/Exceptions.h"

namespace velta::fiscalkit {

std::string SignDocuments(const std::string& xml, const SyncKind& kind,
                          const Certificate& certificate) {
    // The expiry check comes once, before any parsing. A later failure in one document raises for
    // the whole text, so no partly signed result is returned.
    certificate.CheckNotExpired(LocalNow());
    std::string out;
    for (const std::string& text : SplitElements(xml, kind.document)) {
        XmlDocument doc = ParseXml(text);
        xmlNode* root = doc.Root();
        xmlNode* inf = FindElement(root, kind.inf);
        if (!inf)
            throw rtl::Exception("XML sem " + std::string(kind.inf) + " para assinar");
        certificate.CheckCnpj(ElementText(FindElement(inf, "emit"), "CNPJ"));
        // A document may arrive signed already. The old Signature must go, or the result would
        // carry two. xmlFreeNode does not detach a node, so without the unlink first the tree
        // would keep a pointer to freed memory.
        if (xmlNode* old = FindElement(root, "Signature")) {
            xmlUnlinkNode(old);
            xmlFreeNode(old);
        }
        SignElement(doc.get(), inf, root, certificate);
        // The newline goes between documents only; one document comes out with nothing added.
        if (!out.empty())
            out += '\n';
        out += Serialize(doc.get(), root);
    }
    if (out.empty())
        throw rtl::Exception("Nenhum " + std::string(kind.document) + " no XML a assinar");
    return out;
}

// The key is stored before it is checked, so the caller's variable changes even when an invalid
// key or a missing signature raises. The text returned is the piece cut from the input, not a new
// serialization, which leaves the signed content as it came.
std::string SyncDocument(const std::string& xml, const SyncKind& kind, std::string& key) {
    const std::vector<std::string> docs = SplitElements(xml, kind.document);
    if (docs.size() != 1)
        throw rtl::Exception("O envio síncrono leva um " + std::string(kind.document) +
                             " por vez (" + std::to_string(docs.size()) + " no XML)");
    XmlDocument doc = ParseXml(docs.front());
    key = IdKey(doc.Root(), kind.inf);
    if (!IsValidAccessKey(key))
        throw rtl::Exception(std::string(kind.document) +
                             " sem chave de acesso válida para enviar");
    if (!FindElement(doc.Root(), "Signature"))
        throw rtl::Exception(std::string(kind.document) + " " + key + " não assinado");
    return docs.front();
}

std::string LocalAnswer(const SyncKind& kind, int ambiente, const std::string& key,
                        const std::string& motivo) {
    const std::string amb = XmlTag("tpAmb", std::to_string(ambiente));
    // The reason and the 999 are written twice, at the reply's level and inside infProt, so a
    // reader of either finds them. cUF is the key's first two digits: a key starting with 35 gives
    // 35.
    return "<" + std::string(kind.ret) + " xmlns=\"" + kind.ns + "\" versao=\"" + kind.versao +
           "\">" + amb + XmlTag("cUF", key.substr(0, 2)) + XmlTag("verAplic", "VELTA-KIT") +
           XmlTag("cStat", "999") + XmlTag("xMotivo", motivo) + "<" + kind.prot + " versao=\"" +
           kind.versao + "\"><infProt>" + amb + XmlTag("verAplic", "VELTA-KIT") +
           XmlTag(kind.key, key) + XmlTag("dhRecbto", LocalDateTimeWithOffset()) +
           XmlTag("cStat", "999") + XmlTag("xMotivo", motivo) + "</infProt></" + kind.prot + "></" +
           kind.ret + ">";
}

// Defined here, where SchemaValidator is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
Distribution::Distribution() = default;
Distribution::~Distribution() = default;

void Distribution::Write(const std::string& reply, const SyncKind& kind, const std::string& folder,
                         const std::string& schemaFolder) {
    if (folder.empty())
        return;
    for (const std::string& prot : SplitElements(reply, kind.prot)) {
        XmlDocument p = ParseXml(prot);
        const std::string key = ElementText(p.Root(), kind.key);
        const std::string cStat = ElementText(p.Root(), "cStat");
        if ((cStat != "100" && cStat != "150") || !IsValidAccessKey(key))
            continue;
        // Protocols of documents not recorded with Sent are passed over in silence. The entry
        // stays after use, so a repeated reply writes the file again.
        const auto it = sent_.find(key);
        if (it == sent_.end())
            continue;
        const std::string proc = "<" + std::string(kind.proc) + " xmlns=\"" + kind.ns +
                                 "\" versao=\"" + kind.versao + "\">" + it->second + prot + "</" +
                                 kind.proc + ">";
        const std::string path = schemaFolder + kind.procSchema;
        // The compiled schema is reused until the path changes. The path is stored after the
        // constructor succeeds, so a schema that fails to load leaves the earlier pair intact.
        if (!proc_ || procPath_ != path) {
            proc_ = std::make_unique<SchemaValidator>(path);
            procPath_ = path;
        }
        const std::vector<ValidationError> errors = proc_->Validate(proc);
        // Raising here ends the loop: files of earlier protocols in the same reply are already
        // written, later ones are not.
        if (!errors.empty())
            throw rtl::Exception("Arquivo de distribuição do " + std::string(kind.document) + " " +
                                 key + " rejeitado pelo esquema: " + JoinErrors(errors));
        // Plain concatenation, as with schemaFolder above, so both folders must already end with a
        // slash; WithSlash gives that.
        WriteTextFile(folder + key + kind.suffix, proc);
    }
}

std::string SignedEvent(const SyncKind& kind, const SyncEvent& e, const Certificate& certificate) {
    if (!IsValidAccessKey(e.key))
        throw rtl::Exception("Chave de acesso inválida: " + e.key);
    const std::string seq = e.seq.empty() ? "1" : e.seq;
    std::string seq3 = seq;
    // Only the Id takes the padded sequence; nSeqEvento keeps it as given. With tpEvento 110111
    // and sequence 1 the Id is ID110111, the key, then 001.
    while (seq3.size() < 3)
        seq3 = "0" + seq3;
    const std::string root = std::string("evento") + kind.document;
    const std::string versao = std::string(" versao=\"") + kind.versao + "\"";
    // The event's own group goes in as raw markup, so detalhe must be well-formed XML with its
    // text already escaped.
    const std::string evento =
        "<" + root + " xmlns=\"" + kind.ns + "\"" + versao + "><infEvento Id=\"ID" + e.tpEvento +
        e.key + seq3 + "\">" + XmlTag("cOrgao", e.key.substr(0, 2)) +
        XmlTag("tpAmb", std::to_string(e.ambiente)) + XmlTag("CNPJ", e.cnpj) +
        XmlTag(kind.key, e.key) + XmlTag("dhEvento", e.dhEvento) + XmlTag("tpEvento", e.tpEvento) +
        XmlTag("nSeqEvento", seq) + "<detEvento versaoEvento=\"" + kind.versao + "\">" + e.detalhe +
        "</detEvento></infEvento></" + root + ">";
    certificate.CheckNotExpired(LocalNow());
    XmlDocument doc = ParseXml(evento);
    SignElement(doc.get(), FindElement(doc.Root(), "infEvento"), doc.Root(), certificate);
    return Serialize(doc.get(), doc.Root());
}

// Both texts are embedded as they are, which keeps the signed event unchanged. Neither may start
// with an XML declaration, since one is not allowed inside an element.
std::string RegisteredEvent(const SyncKind& kind, const std::string& signedEvent,
                            const std::string& reply) {
    XmlDocument r = ParseXml(reply);
    const std::string cStat = ElementText(r.Root(), "cStat");
    if (cStat != "135" && cStat != "155")
        return {};
    const std::string root = std::string("procEvento") + kind.document;
    return "<" + root + " xmlns=\"" + kind.ns + "\" versao=\"" + kind.versao + "\">" + signedEvent +
           reply + "</" + root + ">";
}

std::string EventDateTime(const std::string& dh, const std::string& zone) {
    // 19 is the length of a date-time without zone, such as 2024-05-10T10:00:00. Any other length,
    // empty included, returns unchanged. The same count cuts the local date-time down to its
    // offset.
    if (dh.size() != 19)
        return dh;
    return dh + (zone.empty() ? LocalDateTimeWithOffset().substr(19) : zone);
}

std::string WithSlash(std::string folder) {
    // An empty folder must not become the root directory, and Distribution::Write reads empty as
    // nothing to write.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

}  // namespace velta::fiscalkit
