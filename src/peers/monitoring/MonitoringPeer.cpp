#include "peers/monitoring/MonitoringPeer.h"

#include <nlohmann/json.hpp>
#include <random>

#include "platform/net/Url.h"
#include "platform/rtl/Base64.h"

namespace velta::peers {

namespace {

using Json = nlohmann::json;

Reply JsonReply(int status, const Json& body) {
    Reply reply;
    reply.status = status;
    reply.body = body.dump();
    reply.contentType = "application/json; charset=utf-8";
    return reply;
}

Reply Empty(int status) {
    Reply reply;
    reply.status = status;
    reply.body.clear();
    reply.contentType = "text/plain";
    return reply;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string RandomToken() {
    std::random_device device;
    std::mt19937_64 generator(device());
    static const char digits[] = "0123456789abcdef";
    std::string token = "pf-";
    for (int i = 0; i < 32; ++i)
        token += digits[generator() % 16];
    return token;
}

// The code member a registration of that kind answers.
const char* CodeMember(const std::string& kind) {
    if (kind == "veiculo")
        return "codigo_veiculo";
    if (kind == "motorista")
        return "codigo_motorista";
    if (kind == "ajudante")
        return "codigo_embarcador";
    return "codigo_transportador";
}

// The document member of a registration of that kind.
const char* DocumentMember(const std::string& kind) {
    if (kind == "veiculo")
        return "placa";
    if (kind == "motorista")
        return "cpf_motorista";
    if (kind == "ajudante")
        return "cpf_ajudante";
    return "documento_transportador";
}

}  // namespace

MonitoringPeer::MonitoringPeer(MonitoringCredentials credentials, PeerOptions options)
    : HttpPeer(std::move(options)), credentials_(std::move(credentials)) {
    OnAnyOther([this](const RecordedRequest& request) { return Handle(request); });
}

void MonitoringPeer::Know(const std::string& kind, const std::string& document, int code) {
    std::lock_guard lock(mutex_);
    known_[kind][document] = code;
}

void MonitoringPeer::RefuseRegistration(const std::string& kind, const std::string& error) {
    std::lock_guard lock(mutex_);
    refusals_[kind] = error;
}

void MonitoringPeer::SetPendingConsultations(int count) {
    std::lock_guard lock(mutex_);
    pending_ = count;
}

void MonitoringPeer::SetTripStatusReply(int status) {
    std::lock_guard lock(mutex_);
    tripStatusReply_ = status;
}

int MonitoringPeer::TokensIssued() const {
    std::lock_guard lock(mutex_);
    return tokens_;
}

std::vector<std::string> MonitoringPeer::Trips() const {
    std::lock_guard lock(mutex_);
    return trips_;
}

int MonitoringPeer::TripStatus(const std::string& id) const {
    std::lock_guard lock(mutex_);
    const auto it = tripStatus_.find(id);
    return it == tripStatus_.end() ? 0 : it->second;
}

Reply MonitoringPeer::Handle(const RecordedRequest& request) {
    const std::string& path = request.path;
    if (StartsWith(path, "/pathfind/"))
        return PathFind(request, path.substr(10));
    if (StartsWith(path, "/trafegus/"))
        return Trafegus(request, path.substr(10));
    if (path == "/ravex/token")
        return Ravex(request);
    if (StartsWith(path, "/ravex/"))
        return RavexApi(request, path.substr(7));
    return Empty(404);
}

Reply MonitoringPeer::PathFind(const RecordedRequest& request, const std::string& path) {
    std::lock_guard lock(mutex_);
    if (path == "login" && request.method == "POST") {
        Json body;
        try {
            body = Json::parse(request.body);
        } catch (const std::exception&) {
            return JsonReply(400, {{"message", "invalid body"}});
        }
        if (!body.is_object() || body.value("operationCode", "") != credentials_.operationCode ||
            body.value("userCode", "") != credentials_.user ||
            body.value("uuid", "") != credentials_.password)
            return JsonReply(401, {{"message", "invalid credentials"}});
        token_ = RandomToken();
        ++tokens_;
        return JsonReply(200, {{"token", token_}});
    }
    if (token_.empty() || request.Header("Authorization") != "Bearer " + token_)
        return JsonReply(401, {{"message", "unauthorized"}});
    if (path == "carregamento" && request.method == "POST") {
        Json body;
        try {
            body = Json::parse(request.body);
        } catch (const std::exception&) {
            return JsonReply(400, {{"message", "invalid body"}});
        }
        if (!body.is_array() || body.empty() || !body[0].is_object() ||
            !body[0].contains("idRoute") || !body[0].contains("pois"))
            return JsonReply(400, {{"message", "invalid loading"}});
        return JsonReply(200, {{"message", "loading confirmed"}});
    }
    // rotas/ID/liberacao, rotas/ID/reversao
    if (StartsWith(path, "rotas/")) {
        const std::string rest = path.substr(6);
        const auto slash = rest.find('/');
        if (slash == std::string::npos)
            return Empty(404);
        const std::string route = rest.substr(0, slash);
        const std::string action = rest.substr(slash + 1);
        if (action == "liberacao" && request.method == "POST") {
            released_[route] = true;
            return JsonReply(202, {{"message", "release requested"}});
        }
        if (action == "liberacao" && request.method == "GET") {
            if (!released_.count(route))
                return JsonReply(404, {{"message", "unknown route"}});
            if (pending_ > 0) {
                --pending_;
                return JsonReply(200, {{"status", "PENDING"}});
            }
            return JsonReply(200, {{"status", "DONE"}});
        }
        if (action == "reversao" && request.method == "POST") {
            if (!released_.count(route))
                return JsonReply(400, {{"status", "ERROR"}, {"message", "route not released"}});
            released_.erase(route);
            return JsonReply(200, {{"status", "REVERTED"}});
        }
    }
    return Empty(404);
}

Reply MonitoringPeer::Trafegus(const RecordedRequest& request, const std::string& path) {
    const std::string expected =
        "Basic " + rtl::EncodeBase64(credentials_.user + ":" + credentials_.password);
    if (request.Header("Authorization") != expected)
        return JsonReply(401, {{"error", {"unauthorized"}}});
    if (request.Header("X-App-Trafegus") != credentials_.appCode)
        return JsonReply(403, {{"error", {"invalid application"}}});
    std::lock_guard lock(mutex_);
    const auto slash = path.find('/');
    const std::string kind = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    const bool registry =
        kind == "veiculo" || kind == "motorista" || kind == "ajudante" || kind == "transportador";
    if (registry && request.method == "GET") {
        const auto& records = known_[kind];
        const auto it = records.find(rest);
        if (it == records.end())
            return JsonReply(200, Json::object());
        return JsonReply(200, {{"codigo", it->second}});
    }
    if (registry && request.method == "POST" && rest.empty()) {
        Json body;
        try {
            body = Json::parse(request.body);
        } catch (const std::exception&) {
            return JsonReply(400, {{"error", {"invalid body"}}});
        }
        if (!body.is_object() || !body.contains(kind) || !body[kind].is_array() ||
            body[kind].empty() || !body[kind][0].is_object())
            return JsonReply(200, {{"error", {"registro ausente"}}});
        const Json& record = body[kind][0];
        const std::string document = record.value(DocumentMember(kind), "");
        if (const auto refusal = refusals_.find(kind); refusal != refusals_.end()) {
            const std::string error = refusal->second;
            refusals_.erase(refusal);
            return JsonReply(200, {{"error", {error}}});
        }
        if (document.empty())
            return JsonReply(200,
                             {{"error", {std::string(DocumentMember(kind)) + " obrigatório"}}});
        const int code = ++nextCode_;
        known_[kind][document] = code;
        return JsonReply(200, {{CodeMember(kind), code}});
    }
    if (kind == "viagem" && request.method == "POST" && rest.empty()) {
        Json body;
        try {
            body = Json::parse(request.body);
        } catch (const std::exception&) {
            return JsonReply(400, {{"mensagem", {"corpo inválido"}}});
        }
        trips_.push_back(request.body);
        if (!body.is_object() || !body.contains("viagem") || !body["viagem"].is_array() ||
            body["viagem"].empty() || !body["viagem"][0].is_object() ||
            !body["viagem"][0].contains("viag_codigo_externo"))
            return JsonReply(200, {{"mensagem", {"viagem sem dados"}}});
        const std::string id = std::to_string(++nextTrip_);
        tripStatus_[id] = 0;
        return JsonReply(200, {{"cod_viagem", id}});
    }
    if (kind == "viagem" && request.method == "PUT" && !rest.empty()) {
        if (!tripStatus_.count(rest))
            return JsonReply(404, {{"mensagem", {"viagem não encontrada"}}});
        Json body;
        try {
            body = Json::parse(request.body);
        } catch (const std::exception&) {
            return JsonReply(400, {{"mensagem", {"corpo inválido"}}});
        }
        const int status =
            body.is_object() && body.contains("status_viagem") && body["status_viagem"].is_object()
                ? body["status_viagem"].value("id_novo_status", 0)
                : 0;
        if (tripStatusReply_ != 201)
            return JsonReply(tripStatusReply_, {{"mensagem", {"status não alterado"}}});
        tripStatus_[rest] = status;
        return JsonReply(201, {{"mensagem", {"status alterado"}}});
    }
    return Empty(404);
}

Reply MonitoringPeer::Ravex(const RecordedRequest& request) {
    const std::string type = request.Header("Content-Type");
    if (request.method != "POST" ||
        (type.find("application/x-www-form-urlencoded") == std::string::npos &&
         type.find("applicationx/www-form-urlencoded") == std::string::npos))
        return JsonReply(400, {{"error", "invalid_request"}});
    const net::FormFields form = net::FormFields::Decode(request.body);
    std::string user, password, grant;
    for (const auto& [name, value] : form.Fields()) {
        if (name == "username")
            user = value;
        else if (name == "password")
            password = value;
        else if (name == "grant_type")
            grant = value;
    }
    if (grant != "password")
        return JsonReply(400, {{"error", "unsupported_grant_type"}});
    std::lock_guard lock(mutex_);
    if (user != credentials_.user || password != credentials_.password)
        return JsonReply(401, {{"error", "invalid_grant"}});
    token_ = RandomToken();
    ++tokens_;
    return JsonReply(200, {{"access_token", token_}, {"token_type", "bearer"}});
}

}  // namespace velta::peers
