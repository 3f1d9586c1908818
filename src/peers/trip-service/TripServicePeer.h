#pragma once

// The SOAP trip service (Ravex's ImportarViagem / CancelarViagem) as a
// local peer: SOAP 1.1 document/literal at /ViagemService.svc, in the
// namespace both sides read from VELTA_VIAGEM_SOAP_NAMESPACE (default
// "http://tempuri.org"; SOAPAction: the namespace, "/" and the operation).
// Login and Senha are checked (a wrong pair: Id 0, "Usuário ou senha
// inválidos"). ImportarViagem keeps the trip and answers the next trip id
// (987 first) with "Viagem importada com sucesso"; CancelarViagem cancels
// a trip it knows (Id the trip's, "Viagem cancelada") or answers Id 0
// "Viagem não encontrada". Refusals can be scripted (Id 0 with a
// Mensagem); Faults and other HTTP faults come from HttpPeer::ScriptFault
// (FaultEnvelope).

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "peers/common/HttpPeer.h"

namespace velta::peers {

class TripServicePeer {
public:
    static constexpr const char* kPath = "/ViagemService.svc";

    TripServicePeer(std::string user, std::string password, std::string ns,
                    PeerOptions options = {});
    HttpPeer& Http() { return http_; }
    void Start(int port = 0) { http_.Start(port); }
    void Stop() { http_.Stop(); }
    std::string Url() const { return http_.BaseUrl() + kPath; }

    // The operation bodies received (the Body's content), in order.
    struct Call {
        std::string operation;
        std::string body;
        std::string action;
    };
    std::vector<Call> Calls() const;
    // The next call is refused with Id 0 and this Mensagem.
    void ScriptRefusal(const std::string& message);
    bool Cancelled(int id) const;
    static std::string FaultEnvelope(const std::string& text);

private:
    Reply Answer(const RecordedRequest& request);

    std::string user_;
    std::string password_;
    std::string ns_;
    HttpPeer http_;
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::vector<std::string> refusals_;
    std::map<int, bool> trips_;  // id -> cancelled
    int next_ = 987;
};

}  // namespace velta::peers
