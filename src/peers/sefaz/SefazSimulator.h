#pragma once

// The SEFAZ web services of NF-e 4.00, CT-e 4.00 and MDF-e 3.00, as a
// local stand-in: one request body in, the reply element out. It checks what
// the authority checks first (schema, signature, key digit, the issuer
// against the client certificate, the environment; of an NF-e also its
// numeric code, referenced keys and the recipient's and carrier's CNPJ or
// CPF) and keeps every authorisation, event and voiding it grants. Each
// NF-e it authorises and each cancellation it registers joins the DF-e
// distribution of the NF-e's recipient (NFeDistribuicaoDFe at "AN"); CT-e
// are distributed as the tests and the demo place them (CTeDistribuicaoDFe).

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace velta::peers {

struct SefazOptions {
    std::string schemasFolder;  // the folder holding nfe_v4_0, nfe_evento_cancel_v1_0, …
    int tpAmb = 2;              // the environment this simulator serves
    // How many of the last calls Requests() and Services() keep: a
    // simulator that runs for days keeps the newest calls only.
    std::size_t keptRequests = 1000;
};

// A taxpayer of the registry service.
struct Contribuinte {
    std::string cnpj;
    std::string uf;
    std::string ie;
    std::string nome;
    std::string situacao = "1";  // cSit: 1 active, 0 inactive
    std::string municipio;
};

class SefazSimulator {
public:
    explicit SefazSimulator(SefazOptions options);
    ~SefazSimulator();

    // authoriser: "SP", "SVC-AN", "SVC-RS", "AN", …; service: the web
    // service's name (NFeAutorizacao4, …); clientCnpj: the digits of the
    // client certificate's CNPJ (empty when none was shown).
    std::string Handle(const std::string& authoriser, const std::string& service,
                       const std::string& body, const std::string& clientCnpj);

    // Scripting. A receipt answers 105 this many times before it is processed.
    void ScriptReceiptPending(int times);
    // The protocol code a key gets instead of 100 (110 denial, any code).
    void ScriptProtocolCode(const std::string& key, const std::string& cStat,
                            const std::string& xMotivo = {});
    // The protocol code every NF-e to this recipient gets (CNPJ or CPF digits;
    // 110 for a denied recipient). A key's own script comes first.
    void ScriptRecipientCode(const std::string& document, const std::string& cStat,
                             const std::string& xMotivo = {});
    // Processed receipts list their protocols last to first (an authority
    // keeps no order within a batch).
    void ScriptReverseProtocols(bool reverse);
    // The next call of the service answers this status code (108, 109, 656…);
    // with an authoriser ("SP", "SVC-AN", …) only that authoriser's call.
    void ScriptServiceStatus(const std::string& service, const std::string& cStat,
                             const std::string& xMotivo, const std::string& authoriser = {});
    // The consult of an authorised CT-e or MDF-e key answers this code (101
    // cancelled, 132 closed) with the protocol and the event behind it; the
    // consult of an NF-e key, known here or not, answers it alone (110,
    // 301, 302 denials, any code).
    void ScriptConsultCode(const std::string& key, const std::string& cStat,
                           const std::string& xMotivo);
    // The key's next recipient-manifest event (210200, 210210, 210220,
    // 210240) answers this code; 135 registers it.
    void ScriptManifestCode(const std::string& key, const std::string& cStat,
                            const std::string& xMotivo);
    // The manifest events registered for a key, as "tpEvento/sequence".
    std::vector<std::string> Manifests(const std::string& key) const;
    void AddContribuinte(const Contribuinte& c);
    // A CT-e or MDF-e key counted as authorised with this protocol, as if
    // it had been sent here before.
    void ScriptSyncAuthorised(const std::string& key, const std::string& nProt);
    // An NF-e or NFC-e key counted as authorised with this protocol, as if
    // it had been sent here before.
    void ScriptAuthorised(const std::string& key, const std::string& nProt);

    // The documents the distribution holds for a recipient (CNPJ or CPF
    // digits), in NSU order: the schema name and the document.
    struct Distribuido {
        std::string nsu;  // 15 digits
        std::string schema;
        std::string xml;
    };
    std::vector<Distribuido> Distribuicao(const std::string& destinatario) const;
    // The distribution of that NF-e by its key (consChNFe) answers only its
    // summary (resNFe), as SEFAZ does before the recipient's awareness.
    void ScriptSummaryOnly(const std::string& key);
    // The distribution of that NF-e by its key answers three documents, as
    // SEFAZ may: its summary (resNFe), the whole document (procNFe) and an
    // event's summary (resEvento), in that order.
    void ScriptSummaryAndEvent(const std::string& key);
    // From now on the distribution hands out `document` (a process document,
    // nfeProc) for the NF-e `key` in its place, by key and by NSU alike: a
    // document altered on its way or signed by another party, as a recipient
    // may meet one. False when the distribution holds no NF-e of that key.
    bool ScriptDistributedInstead(const std::string& key, const std::string& document);
    // A CT-e process document joins the CT-e distribution
    // (CTeDistribuicaoDFe) of the interested CNPJ; its NSU.
    std::string DistributeCTe(const std::string& interessado, const std::string& cteProc);

    // What was received and granted.
    // The last SefazOptions::keptRequests calls, oldest first.
    std::vector<std::string> Services() const;  // "authoriser/service", in order
    struct Request {
        std::string authoriser;
        std::string service;
        std::string body;
    };
    std::vector<Request> Requests() const;  // each call with its body, in order
    bool Authorised(const std::string& key) const;
    // The protocol granted to an NF-e, CT-e or MDF-e key (empty when none).
    std::string Protocol(const std::string& key) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The authority's clock: now in its zone, "2024-05-10T08:09:10-03:00".
std::string HoraSefaz();

// The CNPJ digits after ":" in the common name of a certificate subject
// ("…CN=NAME:11222333000181…"), empty when there is none.
std::string CnpjOfSubject(const std::string& subject);

}  // namespace velta::peers
