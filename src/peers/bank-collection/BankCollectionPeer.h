#pragma once

// The bank-collection web service (PlugBoleto API) as a local peer: a
// service address (registration, query, print request, discard) and a
// download address (the prints by protocol), HTTPS when given a certificate.
// Every request must carry the software house's "cnpj-sh" and "token-sh"
// (else 401) and a "cnpj-cedente" (else 400); a slip is seen only by the
// cedente that registered it. Request bodies are kept as
// received (bytes). Faults are scripted through Service() and Download()
// (peers::HttpPeer::ScriptFault).

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "peers/common/HttpPeer.h"

namespace velta::peers {

struct BankCollectionAccount {
    std::string cnpjSh;
    std::string tokenSh;
};

class BankCollectionPeer {
public:
    static constexpr const char* kLote = "/api/v1/boletos/lote";
    static constexpr const char* kBoletos = "/api/v1/boletos";
    static constexpr const char* kImpressao = "/api/v1/boletos/impressao/lote";
    static constexpr const char* kDescarta = "/api/v1/boletos/descarta/lote";

    explicit BankCollectionPeer(BankCollectionAccount account, PeerOptions options = {});
    ~BankCollectionPeer();

    HttpPeer& Service() { return service_; }
    HttpPeer& Download() { return download_; }
    void Start(int servicePort = 0, int downloadPort = 0);
    void Stop();

    // The next print requests: the situation their slips are in ("" normal,
    // "FALHA" or "PROCESSANDO"), and how many downloads of a protocol answer
    // "processing" before the PDF.
    void SetSituacao(const std::string& situacao);
    void SetPendingPolls(int polls);
    // The slips registered so far: integration id -> body element.
    std::map<std::string, std::string> Registered() const;

private:
    std::optional<Reply> Refuse(const RecordedRequest& request) const;
    Reply Register(const RecordedRequest& request);
    Reply Query(const RecordedRequest& request) const;
    Reply Print(const RecordedRequest& request);
    Reply Fetch(const RecordedRequest& request);
    Reply Discard(const RecordedRequest& request);
    // The slip was registered by the request's cedente (or by none known).
    bool DoCedente(const std::string& id, const RecordedRequest& request) const;

    BankCollectionAccount account_;
    HttpPeer service_;
    HttpPeer download_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> registered_;  // id -> element
    std::map<std::string, std::string> situations_;  // id -> situation
    std::map<std::string, std::string> cedentes_;    // id -> cnpj-cedente
    std::map<std::string, int> pendingByProtocol_;
    std::string situacao_;
    int pendingPolls_ = 0;
    int nextId_ = 0;
};

// A small valid PDF (one empty page) naming the slips of a protocol.
std::string BankCollectionPdf(const std::string& protocolo);

}  // namespace velta::peers
