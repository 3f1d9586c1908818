#pragma once

// What the CT-e and MDF-e components share: documents sent one at a time
// to the synchronous reception, signed on their inf element, answered
// locally while the component is in contingency, and left, once
// authorised, with their protocol in the distribution folder.

#include <map>
#include <memory>
#include <string>

namespace velta::fiscalkit {

class Certificate;
class SchemaValidator;

struct SyncKind {
    const char* ns;          // the layout's namespace
    const char* versao;      // "4.00", "3.00"
    const char* document;    // "CTe", "MDFe"
    const char* inf;         // "infCte", "infMDFe"
    const char* ret;         // "retCTe", "retMDFe"
    const char* prot;        // "protCTe", "protMDFe"
    const char* key;         // "chCTe", "chMDFe"
    const char* proc;        // "cteProc", "mdfeProc"
    const char* suffix;      // "-cte.xml", "-mdfe.xml"
    const char* procSchema;  // "procCTe_v4.00.xsd", "procMDFe_v3.00.xsd"
};

// Signs every document of the text with the certificate (its issuer must be
// the certificate's CNPJ); raises when the text holds none.
std::string SignDocuments(const std::string& xml, const SyncKind& kind,
                          const Certificate& certificate);

// The one document of a synchronous send, with a valid key and signed; its
// key in `key`. Raises the kit's texts otherwise.
std::string SyncDocument(const std::string& xml, const SyncKind& kind, std::string& key);

// The answer a component gives itself for a document kept in contingency:
// 999 with the reason, in the reception's reply element.
std::string LocalAnswer(const SyncKind& kind, int ambiente, const std::string& key,
                        const std::string& motivo);

// The sent documents of a component and the distribution files of those a
// reply authorises (cStat 100 or 150), checked against the proc schema.
class Distribution {
public:
    Distribution();
    ~Distribution();
    void Sent(const std::string& key, const std::string& document) { sent_[key] = document; }
    void Write(const std::string& reply, const SyncKind& kind, const std::string& folder,
               const std::string& schemaFolder);

private:
    std::map<std::string, std::string> sent_;
    std::unique_ptr<SchemaValidator> proc_;
    std::string procPath_;
};

// One event of a synchronous layout (eventoCTe, eventoMDFe): the document's
// key, the event type ("110111" …), its sequence ("1"), its date-time with
// zone, the author's CNPJ, the environment and the event's own group
// (evCancCTe, evEncMDFe, …) placed in detEvento.
struct SyncEvent {
    std::string key;
    std::string tpEvento;
    std::string seq;
    std::string dhEvento;
    std::string cnpj;
    int ambiente = 2;
    std::string detalhe;
};

// The event element, signed on its infEvento with the certificate.
std::string SignedEvent(const SyncKind& kind, const SyncEvent& event,
                        const Certificate& certificate);

// The registered event with its answer (procEventoCTe, procEventoMDFe) when
// the answer's cStat is 135 or 155; empty otherwise.
std::string RegisteredEvent(const SyncKind& kind, const std::string& signedEvent,
                            const std::string& reply);

// An event date-time with its zone: one without ("2024-05-10T10:00:00")
// takes `zone`, or the local offset when `zone` is empty.
std::string EventDateTime(const std::string& dh, const std::string& zone);

// A folder path ending with "/" (empty stays empty).
std::string WithSlash(std::string folder);

}  // namespace velta::fiscalkit
