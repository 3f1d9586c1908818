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
// Ravex's services (under /ravex/, each call with the password grant's
// bearer token, else 401; replies {"success":true,"data":...}, a refusal
// {"success":false,"message":...}):
// - route planning: POST grupos-referencia, pontos-referencia (a "cidadeId"
//   is required), produtos, pedidos, pedidos/ID/itens -> "data" the new id;
//   GET estados?sigla=UF&pais=P and cidades?estadoId=ID&nome=NAME -> "data"
//   {"id"} of a known state / city, else 404; GET rotas?pDataInicial=..&
//   pDataFinal=.. -> "data" the routes [{"id","veiculo":{"placa"},
//   "distanciaAjustadaemMetros"}], GET rotas/ID/itens -> "data" its stops
//   [{"id","pedido":{"numero","ordemCarregamento"}}]; PUT rotas/ID/cancelar
//   and rotas/ID/pedidos/cancelar -> "data" a text (404 for an unknown route);
// - vehicles: POST tipos-veiculo and veiculos -> "data" the new id; GET
//   transportadoras/DOC -> "data" {"id"} of a known carrier, else 404;
//   PUT veiculos/ID and pontos-referencia/ID update a registered one ->
//   "data" the id (the point: "data" {"id"}), else 404;
// - billed trips: GET viagens-faturadas/identificador/LOAD (found or 404),
//   POST viagens-faturadas -> "data" the trip id; GET
//   viagens-faturadas/TRIP/entregas/POINT (found or 404); POST
//   viagens-faturadas/TRIP/entregas, .../entregas/DELIVERY/notas,
//   .../notas/NOTE/itens -> "data" the new id (404 for an unknown trip,
//   delivery or note); PUT viagens-faturadas/TRIP/cancelar {"motivoId"} ->
//   success for a known trip.
//
// Faults (any status, other bodies, stalls, closed connections) come from
// HttpPeer::ScriptFault; every request is recorded.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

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

    // Ravex: a route the planner answers for every window, with its stops
    // (order number; loading order, none for a null one).
    struct RavexStop {
        double order = 0;
        std::optional<int> loadingOrder;
    };
    struct RavexRoute {
        std::string id;
        std::string plate;
        double meters = 0;
        std::vector<RavexStop> stops;
    };
    void AddRoute(RavexRoute route);
    void ClearRoutes();
    // A state (by its code) and a city (by state id and name) the planner knows.
    void KnowState(const std::string& code, int id);
    void KnowCity(int stateId, const std::string& name, int id);
    // A carrier (by CNPJ or CPF) Ravex knows: GET transportadoras/DOC.
    void KnowCarrier(const std::string& document, int id);
    // The bodies Ravex received for that resource ("pedidos", "produtos",
    // "viagens-faturadas", "entregas", "notas", "itens", "cancelar", ...),
    // in order, and the windows asked for routes ("pDataInicial=..&..").
    std::vector<std::string> RavexBodies(const std::string& kind) const;
    std::vector<std::string> RouteWindows() const;
    // A billed trip the provider knows already under that load number.
    void KnowBilledTrip(const std::string& load, int id);
    // A vehicle ("veiculos") or reference point ("pontos-referencia") the
    // provider registered under that id earlier (PUT KIND/ID updates it).
    void KnowRegistration(const std::string& kind, int id);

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
    Reply RavexApi(const RecordedRequest& request, const std::string& path);
    Reply RavexPlanner(const RecordedRequest& request, const std::vector<std::string>& parts);
    Reply RavexBilled(const RecordedRequest& request, const std::vector<std::string>& parts);
    int NewId(const std::string& kind, const std::string& body);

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
    std::vector<RavexRoute> routes_;
    std::map<std::string, int> states_;
    std::map<std::string, int> cities_;  // "stateId|name" -> id
    std::map<std::string, int> carriers_;
    std::map<std::string, std::vector<std::string>> ravexBodies_;
    std::vector<std::string> windows_;
    std::map<std::string, int> billedTrips_;                 // load -> trip id
    std::map<int, bool> tripsAlive_;                         // trip id -> not cancelled
    std::map<int, std::map<std::string, int>> deliveries_;   // trip -> point -> delivery
    std::map<int, bool> notes_;                              // invoice ids given
    std::map<std::string, std::map<int, bool>> registered_;  // kind -> ids given
    int nextRavex_ = 7000;
};

}  // namespace velta::peers
