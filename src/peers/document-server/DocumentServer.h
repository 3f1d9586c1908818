#pragma once

// velta-document-server's work: the fiscal document server's HTTP API under
// /ManagerAPIWeb/ for the companies of its accounts file. NF-e and NFC-e are
// converted from TX2 and signed with the fiscal kit and sent to SEFAZ (the
// simulator in the demo); NFS-e are kept and authorised by the server itself,
// standing in for the city hall; CT-e and MDF-e answer status, mode and the
// certificate's expiry. Replies are text whose fields the account's
// delimiter separates; errors are "EXCEPTION" + d + class + d + message.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "peers/common/HttpPeer.h"
#include "peers/document-server/Accounts.h"

namespace velta::fiscalkit {
struct ServiceRequest;
}

namespace velta::peers::docserver {

struct ServerOptions {
    std::vector<Account> accounts;
    std::string storePath = ":memory:";
    // The fiscal schemas (nfe_v4_0, nfe_evento_cancel_v1_0, …).
    std::string schemasFolder;
    // Where e-mails go (the demo's mail drop); none: e-mail answers an
    // exception saying so.
    std::string smtpHost;
    int smtpPort = 0;
    std::string mailFrom = "manager-edoc@localhost";
    // The way to SEFAZ; by default the kit's own call (its servers file and
    // the company's certificate). Tests hand in the simulator.
    std::function<std::string(const Account&, const fiscalkit::ServiceRequest&)> sefaz;
    // How long a status answer of SEFAZ is reused.
    std::chrono::seconds statusCache{30};
    // The server of a point of sale in front of its SAT device: the nfce
    // operations envia, consultaoffline, cancela and imprime are the SAT's
    // (CF-e); status 06000 issued, 07000 cancelled.
    bool sat = false;
};

// What a scripted document gets instead of SEFAZ's verdict.
struct ScriptedOutcome {
    std::string situacao;  // "REJEITADA", "DENEGADA", "REGISTRADA", "ENVIADA", …
    std::string cstat;
    std::string motivo;
};

class DocumentServer {
public:
    // The received-documents store's SOAP service (1.1 or 1.2), RPC style:
    // IJQZ.ConsultaNotasDestinadas(grupo, cnpj, datainicial, datafinal,
    // limit, customwhere) → NFeStructArray of what the DF-e
    // synchronisations (nfe/envia "Documento=dfe") kept.
    static constexpr const char* kNotasDestinadas = "/WS/NotasDestinadasWS.dll/soap/IJQZ";

    explicit DocumentServer(ServerOptions options);
    ~DocumentServer();
    DocumentServer(const DocumentServer&) = delete;
    DocumentServer& operator=(const DocumentServer&) = delete;

    // Serves every request of the peer; addresses handed out (PDF downloads)
    // name the peer's own address.
    void Attach(HttpPeer& peer);
    Reply Handle(const RecordedRequest& request);

    // Scripting, in process. The next `times` calls of the operation of the
    // kind (as "nfe", "envia") answer this exception.
    void ScriptException(const std::string& tipo, const std::string& operacao,
                         const std::string& classe, const std::string& mensagem, int times = 1);
    // The document of that access key gets this outcome instead of being
    // sent to SEFAZ.
    void ScriptOutcome(const std::string& chave, ScriptedOutcome outcome);
    // The kind's automatic numbering (GetConfig's NumeroAutomatico) of a
    // company.
    void ScriptNumeroAutomatico(const std::string& cnpj, const std::string& tipo, bool ligado);
    // NFC-e sends answer EspdManNFCeStandByException while on.
    void ScriptStandBy(bool ligado);
    // The next call of the operation of the kind answers this text as it
    // stands (a reply without delimiter, say).
    void ScriptReply(const std::string& tipo, const std::string& operacao, std::string corpo);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velta::peers::docserver
