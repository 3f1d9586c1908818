#pragma once

// The trip-monitoring providers as one local peer on 127.0.0.1.
//
// PathFind (under /pathfind): POST /pathfind/login with
// {"operationCode","userCode","uuid"} gets {"token"} (401 for other
// credentials); every other call must carry that token as a bearer token
// (RFC 6750), else 401. POST /pathfind/carregamento (the loading
// confirmation: [{"idRoute","pois":[...]}]) -> 200; POST
// /pathfind/rotas/ID/liberacao -> 202; GET /pathfind/rotas/ID/liberacao ->
// {"status":"DONE"} once released ({"status":"PENDING"} while pending
// consultations are scripted); POST /pathfind/rotas/ID/reversao ->
// {"status":"REVERTED"} for a released route, else 400 {"status":"ERROR"}.
//
// Trafegus (under /trafegus): every call carries Basic credentials
// (RFC 7617) and the header "X-App-Trafegus" with the application code
// (401 / 403 otherwise). GET /trafegus/veiculo/PLACA, /motorista/CPF,
// /ajudante/CPF, /transportador/CNPJ -> {"codigo":N} when known, {} when
// not; POST /trafegus/veiculo {"veiculo":[{...}]} (and motorista, ajudante,
// transportador) registers and answers {"codigo_veiculo":N} (codigo_motorista,
// codigo_embarcador, codigo_transportador) or {"error":[...]} when the
// document is empty or a refusal is scripted; POST /trafegus/viagem
// {"viagem":[trip]} -> {"cod_viagem":N} or {"mensagem":[...]} for an empty
// trip; PUT /trafegus/viagem/ID {"status_viagem":{"id_novo_status":S}} ->
// 201 (another status when scripted).
//
// Ravex's password grant (RFC 6749 4.3): POST /ravex/token with the form
// fields password, username and grant_type=password (the standard form type
// or "applicationx/www-form-urlencoded") -> {"access_token","token_type"}.
//
// Faults (any status, other bodies, stalls, closed connections) come from
// HttpPeer::ScriptFault; every request is recorded.

#include <map>
#include <mutex>
#include <string>

#include "peers/common/HttpPeer.h"

namespace velta::peers {

struct MonitoringCredentials {
    std::string operationCode;  // PathFind
    std::string user;           // PathFind userCode, Trafegus and Ravex user
    std::string password;       // PathFind uuid, Trafegus and Ravex password
    std::string appCode;        // X-App-Trafegus
};

class MonitoringPeer : public HttpPeer {
public:
    explicit MonitoringPeer(MonitoringCredentials credentials, PeerOptions options = {});
    ~MonitoringPeer() { Stop(); }

    // Records the provider knows already: kind "veiculo", "motorista",
    // "ajudante" or "transportador", its document, the provider's code.
    void Know(const std::string& kind, const std::string& document, int code);
    // The next registration of that kind is refused with this "error" text.
    void RefuseRegistration(const std::string& kind, const std::string& error);
    // The next `count` release consultations answer PENDING.
    void SetPendingConsultations(int count);
    // The status PUT /trafegus/viagem/ID answers (201 by default).
    void SetTripStatusReply(int status);

    int TokensIssued() const;
    // The trips received, in order ({"viagem":[...]} as sent).
    std::vector<std::string> Trips() const;
    // The last status set for the trip of that id (0 when none).
    int TripStatus(const std::string& id) const;

private:
    Reply Handle(const RecordedRequest& request);
    Reply PathFind(const RecordedRequest& request, const std::string& path);
    Reply Trafegus(const RecordedRequest& request, const std::string& path);
    Reply Ravex(const RecordedRequest& request);

    MonitoringCredentials credentials_;
    mutable std::mutex mutex_;
    int tokens_ = 0;
    std::string token_;
    int nextCode_ = 500;
    int nextTrip_ = 90000;
    int pending_ = 0;
    int tripStatusReply_ = 201;
    std::map<std::string, std::map<std::string, int>> known_;  // kind -> document -> code
    std::map<std::string, std::string> refusals_;              // kind -> error
    std::map<std::string, bool> released_;                     // route -> released
    std::vector<std::string> trips_;
    std::map<std::string, int> tripStatus_;
};

}  // namespace velta::peers
