// The NF-e 4.00 situation query, cancellation event and its file, shared by
// the NF-e and NFC-e components.

#include "platform/fiscalkit/NfeEvents.h"

#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Certificate.h"
#include "platform/fiscalkit/LocalTime.h"
#include "platform/fiscalkit/XmlSigner.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/rtl/Exceptions.h"

namespace velta::fiscalkit {

namespace {

constexpr const char* kNs = "http://www.portalfiscal.inf.br/nfe";

// Widens but never cuts: "1" at width 2 becomes "01", while "123" stays as it is.
std::string PadLeft(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), '0') + text;
}

}  // namespace

std::string NfeConsultRequest(int ambiente, const std::string& key) {
    return "<consSitNFe xmlns=\"" + std::string(kNs) + "\" versao=\"4.00\">" +
           XmlTag("tpAmb", std::to_string(ambiente)) + XmlTag("xServ", "CONSULTAR") +
           XmlTag("chNFe", key) + "</consSitNFe>";
}

std::string NfeCancellationEvent(const NfeCancellation& c, int ambiente, const std::string& cnpj) {
    if (!IsValidAccessKey(c.key))
        throw rtl::Exception("Chave de acesso inválida: " + c.key);
    const std::string seq = std::to_string(c.sequence);
    const std::string zone = c.zone.empty() ? "-03:00" : c.zone;
    // The Id is made of "ID", the event type, the key and the sequence padded to two digits, so
    // sequence 1 ends it in "01". The nSeqEvento element below carries the same number without
    // padding, and cOrgao is taken from the first two digits of the key.
    return "<evento xmlns=\"" + std::string(kNs) + "\" versao=\"1.00\"><infEvento Id=\"ID110111" +
           c.key + PadLeft(seq, 2) + "\">" + XmlTag("cOrgao", c.key.substr(0, 2)) +
           XmlTag("tpAmb", std::to_string(ambiente)) + XmlTag("CNPJ", Digits(cnpj)) +
           XmlTag("chNFe", c.key) + XmlTag("dhEvento", c.dateTime + zone) +
           XmlTag("tpEvento", "110111") + XmlTag("nSeqEvento", seq) + XmlTag("verEvento", "1.00") +
           "<detEvento versao=\"1.00\">" + XmlTag("descEvento", "Cancelamento") +
           XmlTag("nProt", c.protocol) + XmlTag("xJust", c.justification) +
           "</detEvento></infEvento></evento>";
}

std::string NfeManifestEvent(const NfeRecipientManifest& m, int ambiente) {
    struct Kind {
        const char* tpEvento;
        const char* description;
    };
    // The order matters: the entry is picked by kind - 1, so kind 2 gives 210210. The range check
    // below must stay ahead of that access.
    static const Kind kinds[] = {{"210200", "Confirmacao da Operacao"},
                                 {"210210", "Ciencia da Operacao"},
                                 {"210220", "Desconhecimento da Operacao"},
                                 {"210240", "Operacao nao Realizada"}};
    if (m.kind < 1 || m.kind > 4)
        throw rtl::Exception("Tipo de evento de manifestação inválido: " + std::to_string(m.kind));
    if (!IsValidAccessKey(m.key))
        throw rtl::Exception("Chave de acesso inválida: " + m.key);
    const std::string author = Digits(m.author);
    // The length is judged on the result of Digits and not on the text as given. It also selects
    // the element further down: 11 gives CPF, and 14 gives CNPJ.
    if (author.size() != 14 && author.size() != 11)
        throw rtl::Exception("CNPJ/CPF do destinatário inválido: " + m.author);
    // The upper limit also keeps the sequence within the two places it has in the Id.
    if (m.sequence < 1 || m.sequence > 20)
        throw rtl::Exception("Sequência do evento inválida: " + std::to_string(m.sequence));
    const Kind& k = kinds[m.kind - 1];
    const bool notPerformed = m.kind == 4;
    // Checked for kind 4 alone; with the other kinds a justification is ignored and no xJust is
    // written.
    if (notPerformed && (m.justification.size() < 15 || m.justification.size() > 255))
        throw rtl::Exception("A justificativa deve ter de 15 a 255 caracteres");
    const std::string seq = std::to_string(m.sequence);
    // A date and time such as 2024-01-31T10:20:30 takes exactly 19 characters, so anything longer
    // is taken to carry its zone already and gets nothing appended. With -03:00 at its end, the
    // same text has 25.
    const bool zoned = m.dateTime.size() > 19;
    const std::string zone = zoned ? "" : m.zone.empty() ? "-03:00" : m.zone;
    return "<evento xmlns=\"" + std::string(kNs) + "\" versao=\"1.00\"><infEvento Id=\"ID" +
           k.tpEvento + m.key + PadLeft(seq, 2) + "\">" +
           XmlTag("cOrgao", m.organ.empty() ? "91" : m.organ) +
           XmlTag("tpAmb", std::to_string(ambiente)) +
           XmlTag(author.size() == 11 ? "CPF" : "CNPJ", author) + XmlTag("chNFe", m.key) +
           XmlTag("dhEvento", m.dateTime + zone) + XmlTag("tpEvento", k.tpEvento) +
           XmlTag("nSeqEvento", seq) + XmlTag("verEvento", "1.00") + "<detEvento versao=\"1.00\">" +
           XmlTag("descEvento", k.description) +
           (notPerformed ? XmlTag("xJust", m.justification) : std::string()) +
           "</detEvento></infEvento></evento>";
}

std::string SignNfeElement(const Certificate& certificate, const std::string& xml,
                           const std::string& element) {
    // Comes first, so an expired certificate stops the call before the text is even parsed.
    certificate.CheckNotExpired(LocalNow());
    XmlDocument doc = ParseXml(xml);
    xmlNode* target = FindElement(doc.Root(), element);
    // Works on the parsed tree, which is why the result is serialised again afterwards instead of
    // returning `xml`.
    SignElement(doc.get(), target, doc.Root(), certificate);
    return Serialize(doc.get(), doc.Root());
}

std::string NfeEventBatch(const std::string& idLote, const std::string& signedEvent) {
    // The signed event is inserted as finished text, without being parsed again: rewriting it
    // could change the content its signature covers.
    return "<envEvento xmlns=\"" + std::string(kNs) + "\" versao=\"1.00\">" +
           XmlTag("idLote", idLote) + signedEvent + "</envEvento>";
}

// An empty folder or an invalid key ends the call silently, since filing is optional. The key is
// checked because it becomes the file's name, and the emptiness check is also what allows
// folder.back() below.
void FileNfeCancellation(const std::string& folder, const std::string& key,
                         const std::string& signedEvent, const std::string& reply) {
    if (folder.empty() || !IsValidAccessKey(key))
        return;
    // The reply may hold several retEvento elements; each is judged by its own cStat, and one with
    // another status is passed over without an error.
    for (const std::string& ret : SplitElements(reply, "retEvento")) {
        XmlDocument r = ParseXml(ret);
        const std::string cStat = ElementText(r.Root(), "cStat");
        if (cStat != "135" && cStat != "155")
            continue;
        // The event and its answer are joined as the texts they are, the event first, inside one
        // procEventoNFe.
        const std::string proc = "<procEventoNFe xmlns=\"" + std::string(kNs) +
                                 "\" versao=\"1.00\">" + signedEvent + ret + "</procEventoNFe>";
        // Both "dir" and "dir/" lead to the same path, as the slash is added only where it is
        // missing.
        WriteTextFile(folder + (folder.back() == '/' ? "" : "/") + key + "-caneve.xml", proc);
    }
}

}  // namespace velta::fiscalkit
