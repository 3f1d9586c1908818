// The Ravex role of the monitoring peer: the route planner's registrations,
// routes and cancellations, and the billed trips with their deliveries,
// invoices and items.

#include <nlohmann/json.hpp>

#include "peers/monitoring/MonitoringPeer.h"

namespace velta::peers {

namespace {

using Json = nlohmann::json;

// Every reply of the Ravex role is built here, so the status, the serialised JSON and the content
// type are set together. Done and Refused only add the success envelope around it.
Reply Answer(int status, const Json& body) {
    Reply reply;
    reply.status = status;
    reply.body = body.dump();
    reply.contentType = "application/json; charset=utf-8";
    return reply;
}

Reply Done(const Json& data) {
    return Answer(200, {{"success", true}, {"data", data}});
}

Reply Refused(int status, const std::string& message) {
    return Answer(status, {{"success", false}, {"message", message}});
}

// Empty segments are kept: "a//b" gives "a", "", "b", and an empty path gives one empty part. The
// result therefore holds at least one element, which RavexPlanner needs when it reads parts[0]
// without a test.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// Only a text that stoi consumes to its end counts: "12" gives 12, while "12x", an empty text and
// a number too large for an int all give -1. The route handlers can thus look up any path segment
// without an exception leaving them.
int ToInt(const std::string& text) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        return used == text.size() ? value : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

}  // namespace

void MonitoringPeer::AddRoute(RavexRoute route) {
    std::lock_guard lock(mutex_);
    routes_.push_back(std::move(route));
}

void MonitoringPeer::ClearRoutes() {
    std::lock_guard lock(mutex_);
    routes_.clear();
}

void MonitoringPeer::KnowCarrier(const std::string& document, int id) {
    std::lock_guard lock(mutex_);
    carriers_[document] = id;
}

void MonitoringPeer::KnowState(const std::string& code, int id) {
    std::lock_guard lock(mutex_);
    states_[code] = id;
}

// The key joins both values, so state 35 and "Campinas" become "35|Campinas". RavexPlanner builds
// the same text from the query of a city lookup; change the separator in both places or no city is
// found.
void MonitoringPeer::KnowCity(int stateId, const std::string& name, int id) {
    std::lock_guard lock(mutex_);
    cities_[std::to_string(stateId) + "|" + name] = id;
}

// Both maps are needed: billedTrips_ leads from the load to the id, and a lookup by load still
// answers 404 unless tripsAlive_ holds true for that id.
void MonitoringPeer::KnowBilledTrip(const std::string& load, int id) {
    std::lock_guard lock(mutex_);
    billedTrips_[load] = id;
    tripsAlive_[id] = true;
}

// Lets a PUT on this id pass as if the peer had registered it earlier. Only the presence of the id
// is tested, not the stored value.
void MonitoringPeer::KnowRegistration(const std::string& kind, int id) {
    std::lock_guard lock(mutex_);
    registered_[kind][id] = true;
}

// Returns a copy taken under the lock, so a caller can go through it while requests keep arriving.
// A kind without any recorded body gives an empty list.
std::vector<std::string> MonitoringPeer::RavexBodies(const std::string& kind) const {
    std::lock_guard lock(mutex_);
    const auto it = ravexBodies_.find(kind);
    return it == ravexBodies_.end() ? std::vector<std::string>() : it->second;
}

std::vector<std::string> MonitoringPeer::RouteWindows() const {
    std::lock_guard lock(mutex_);
    return windows_;
}

// Takes no lock itself: the caller must hold mutex_, as RavexApi does. One counter serves all
// kinds, so a product that gets 7 is followed by, say, a vehicle with 8, and an id drawn here is
// not drawn again for another kind.
int MonitoringPeer::NewId(const std::string& kind, const std::string& body) {
    ravexBodies_[kind].push_back(body);
    registered_[kind][++nextRavex_] = true;
    return nextRavex_;
}

Reply MonitoringPeer::RavexApi(const RecordedRequest& request, const std::string& path) {
    // Held for the whole request. RavexPlanner, RavexBilled and NewId change the shared maps and
    // rely on this lock being taken here.
    std::lock_guard lock(mutex_);
    // The empty token is tested first because otherwise a header of just "Bearer " would equal the
    // expected text before any token exists.
    if (token_.empty() || request.Header("Authorization") != "Bearer " + token_)
        return Answer(401, {{"success", false}, {"message", "unauthorized"}});
    const std::vector<std::string> parts = Split(path);
    if (!parts.empty() && parts[0] == "viagens-faturadas")
        return RavexBilled(request, parts);
    return RavexPlanner(request, parts);
}

Reply MonitoringPeer::RavexPlanner(const RecordedRequest& request,
                                   const std::vector<std::string>& parts) {
    const std::string& method = request.method;
    const std::string& first = parts[0];
    // With exceptions switched off, a body that is not JSON gives a discarded value. A GET usually
    // has an empty body and so lands there too, which is why only the POST and PUT branches test
    // for it.
    Json body = Json::parse(request.body, nullptr, false);
    if (method == "POST" && body.is_discarded())
        return Refused(400, "invalid body");
    if (method == "POST" && parts.size() == 1 &&
        (first == "grupos-referencia" || first == "produtos" || first == "pedidos" ||
         first == "tipos-veiculo" || first == "veiculos"))
        return Done(NewId(first, request.body));
    if (method == "POST" && parts.size() == 1 && first == "pontos-referencia") {
        // The city id must come as a non-empty string: "12" passes, the number 12 gets 400. The
        // tests run left to right, so the field is read only once it is known to exist and to be a
        // string.
        if (!body.is_object() || !body.contains("cidadeId") || !body["cidadeId"].is_string() ||
            body["cidadeId"].get<std::string>().empty())
            return Refused(400, "cidadeId obrigatório");
        return Done(NewId(first, request.body));
    }
    // An update of a registered vehicle or reference point: "data" (the
    // vehicle) or "data" {"id"} (the point), its body kept as
    // "alterar-veiculos" / "alterar-pontos-referencia".
    if (method == "PUT" && parts.size() == 2 &&
        (first == "veiculos" || first == "pontos-referencia")) {
        const int id = ToInt(parts[1]);
        if (body.is_discarded())
            return Refused(400, "invalid body");
        // The id must be known under the same kind: one given out for a vehicle does not open a
        // reference point with that number.
        if (!registered_[first].count(id))
            return Refused(404, "cadastro não encontrado");
        ravexBodies_["alterar-" + first].push_back(request.body);
        return first == "veiculos" ? Done(id) : Done({{"id", id}});
    }
    if (method == "POST" && parts.size() == 3 && first == "pedidos" && parts[2] == "itens") {
        // Any positive whole number is taken as an order here, without a lookup: "7" passes, "0"
        // and "7a" get 404.
        if (ToInt(parts[1]) <= 0)
            return Refused(404, "pedido não encontrado");
        return Done(NewId("itens-pedido", request.body));
    }
    if (method == "GET" && parts.size() == 2 && first == "transportadoras") {
        const auto it = carriers_.find(parts[1]);
        if (it == carriers_.end())
            return Refused(404, "transportadora não encontrada");
        return Done({{"id", it->second}, {"cnpj", it->first}});
    }
    if (method == "GET" && parts.size() == 1 && first == "estados") {
        const auto it = states_.find(request.Query("sigla"));
        // Both query values must match exactly; a known state with another country is answered
        // like an unknown state.
        if (it == states_.end() || request.Query("pais") != "Brasil")
            return Refused(404, "estado não encontrado");
        return Done({{"id", it->second}, {"sigla", it->first}});
    }
    if (method == "GET" && parts.size() == 1 && first == "cidades") {
        const auto it = cities_.find(request.Query("estadoId") + "|" + request.Query("nome"));
        if (it == cities_.end())
            return Refused(404, "cidade não encontrada");
        return Done({{"id", it->second}, {"nome", request.Query("nome")}});
    }
    if (method == "GET" && parts.size() == 1 && first == "rotas") {
        // The requested dates are only recorded, for RouteWindows to return. They do not filter:
        // the reply lists every route added since the last ClearRoutes.
        windows_.push_back("pDataInicial=" + request.Query("pDataInicial") +
                           "&pDataFinal=" + request.Query("pDataFinal"));
        Json data = Json::array();
        for (const RavexRoute& route : routes_)
            data.push_back({{"id", route.id},
                            {"descricao", "Rota " + route.id},
                            {"veiculo", {{"placa", route.plate}}},
                            {"distanciaAjustadaemMetros", route.meters}});
        return Done(data);
    }
    if (parts.size() >= 3 && first == "rotas") {
        const RavexRoute* route = nullptr;
        // The loop runs to the end, so with duplicate ids the route added last is used. The
        // pointer stays valid because routes_ cannot change while RavexApi holds the lock.
        for (const RavexRoute& r : routes_)
            if (r.id == parts[1])
                route = &r;
        if (method == "GET" && parts.size() == 3 && parts[2] == "itens") {
            if (route == nullptr)
                return Refused(404, "rota não encontrada");
            Json data = Json::array();
            int stop = 0;
            // Item ids are made from the position, counted from 1: the stops of route 12 become
            // "12-1" and "12-2". A stop without a loading order sends null instead of leaving the
            // field out.
            for (const RavexStop& s : route->stops)
                data.push_back(
                    {{"id", route->id + "-" + std::to_string(++stop)},
                     {"pedido",
                      {{"numero", s.order},
                       {"ordemCarregamento", s.loadingOrder ? Json(*s.loadingOrder) : Json()}}}});
            return Done(data);
        }
        if (method == "PUT" && (parts.back() == "cancelar")) {
            if (route == nullptr)
                return Refused(404, "rota não encontrada");
            // Two paths end in "cancelar": rotas/12/cancelar has three parts and cancels the
            // route, rotas/12/pedidos/cancelar has four and cancels its orders. What is recorded
            // is the route id from the path, not the body, and the route itself stays in routes_.
            const bool orders = parts.size() == 4 && parts[2] == "pedidos";
            ravexBodies_[orders ? "cancelar-pedidos" : "cancelar-rota"].push_back(parts[1]);
            return Done(orders ? "Pedidos da rota " + parts[1] + " cancelados"
                               : "Rota " + parts[1] + " cancelada");
        }
    }
    return Refused(404, "recurso não encontrado");
}

Reply MonitoringPeer::RavexBilled(const RecordedRequest& request,
                                  const std::vector<std::string>& parts) {
    const std::string& method = request.method;
    const std::size_t n = parts.size();
    const Json body = Json::parse(request.body, nullptr, false);
    // Must come before the trip number is read: in this path the second part is a word, which
    // ToInt turns into -1.
    if (method == "GET" && n == 3 && parts[1] == "identificador") {
        const auto it = billedTrips_.find(parts[2]);
        if (it == billedTrips_.end() || !tripsAlive_[it->second])
            return Refused(404, "viagem não encontrada");
        return Done({{"id", it->second}});
    }
    if (method == "POST" && n == 1) {
        if (!body.is_object() || !body.contains("identificador"))
            return Refused(400, "viagem inválida");
        const int id = NewId("viagens-faturadas", request.body);
        // An identifier that is not a string is stored as its JSON text, so 123 is found later
        // under identificador/123. Posting the same identifier again makes it lead to the new id.
        billedTrips_[body["identificador"].is_string() ? body["identificador"].get<std::string>()
                                                       : body["identificador"].dump()] = id;
        tripsAlive_[id] = true;
        return Done(id);
    }
    const int trip = n >= 2 ? ToInt(parts[1]) : -1;
    // The count comes first so that asking for an unknown trip does not add an entry to
    // tripsAlive_.
    const bool alive = tripsAlive_.count(trip) && tripsAlive_[trip];
    if (method == "PUT" && n == 3 && parts[2] == "cancelar") {
        if (!alive)
            return Refused(404, "viagem não encontrada");
        ravexBodies_["cancelar"].push_back(request.body);
        // The entry is set to false rather than erased, and billedTrips_ keeps its link; the
        // lookup by identifier checks the flag and answers 404. A second cancellation also gets
        // 404.
        tripsAlive_[trip] = false;
        deliveries_.erase(trip);
        return Done("Viagem " + parts[1] + " cancelada");
    }
    // From here on every branch may assume a live trip and a path under "entregas".
    if (!alive || n < 3 || parts[2] != "entregas")
        return Refused(404, "viagem não encontrada");
    if (method == "GET" && n == 4) {
        const auto& known = deliveries_[trip];
        // Deliveries are looked up by reference point here, whereas the invoice paths below name
        // them by delivery id.
        const auto it = known.find(parts[3]);
        if (it == known.end())
            return Refused(404, "entrega não encontrada");
        return Done({{"id", it->second}});
    }
    if (method == "POST" && n == 3) {
        if (!body.is_object())
            return Refused(400, "entrega inválida");
        const int id = NewId("entregas", request.body);
        // A delivery without a textual reference point is filed under its own id, so delivery 15
        // is then found at entregas/15. A second delivery for the same point replaces the first in
        // the map.
        const std::string point =
            body.contains("pontoReferenciaId") && body["pontoReferenciaId"].is_string()
                ? body["pontoReferenciaId"].get<std::string>()
                : std::to_string(id);
        deliveries_[trip][point] = id;
        return Done(id);
    }
    // The map is keyed by reference point, so finding a delivery id means scanning the values.
    // Only deliveries of the current trip count.
    auto deliveryKnown = [&](const std::string& text) {
        const int delivery = ToInt(text);
        for (const auto& [point, id] : deliveries_[trip])
            if (id == delivery)
                return true;
        return false;
    };
    if (method == "POST" && n == 5 && parts[4] == "notas") {
        if (!deliveryKnown(parts[3]))
            return Refused(404, "entrega não encontrada");
        const int id = NewId("notas", request.body);
        notes_[id] = true;
        return Done(id);
    }
    if (method == "POST" && n == 7 && parts[4] == "notas" && parts[6] == "itens") {
        // The delivery is checked against this trip, the invoice against notes_, which holds the
        // invoice ids of all trips.
        if (!deliveryKnown(parts[3]) || !notes_.count(ToInt(parts[5])))
            return Refused(404, "nota não encontrada");
        return Done(NewId("itens", request.body));
    }
    return Refused(404, "recurso não encontrado");
}

}  // namespace velta::peers
