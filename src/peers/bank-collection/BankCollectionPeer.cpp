/*
 * Answers the collection service's requests from state held in memory. Register hands out ids and
 * records a situation for each, which Query reports and Discard changes. Print hands out a
 * protocol, and the download address then answers Fetch for that protocol, first as still
 * processing and later with a PDF. Both addresses share the same maps, guarded by one mutex. Each
 * handler tests the request's headers and body before taking the lock, and Refuse comes before the
 * body is parsed.
 */
#include "peers/bank-collection/BankCollectionPeer.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "peers/common/PdfDeTexto.h"
#include "platform/rtl/Encoding.h"

namespace velta::peers {

namespace {

using Json = nlohmann::ordered_json;

// The ordered JSON type keeps the keys in the order they are written here.
Reply JsonReply(int status, const Json& body) {
    Reply r;
    r.status = status;
    r.body = body.dump();
    return r;
}

Reply Error(int status, const std::string& message) {
    return JsonReply(status, {{"_status", "erro"}, {"_mensagem", message}});
}

// The ids of a query value "a,b,c".
std::vector<std::string> SplitIds(const std::string& text) {
    std::vector<std::string> ids;
    std::stringstream in(text);
    std::string id;
    // Empty pieces are dropped: "pb1,,pb2" gives pb1 and pb2, and an empty text gives no ids.
    while (std::getline(in, id, ','))
        if (!id.empty())
            ids.push_back(id);
    return ids;
}

// A string is taken without the quotes that dump would add, so "341" and the number 341 both
// become 341.
std::string AsText(const Json& j) {
    return j.is_string() ? j.get<std::string>() : j.dump();
}

}  // namespace

std::string BankCollectionPdf(const std::string& protocolo) {
    return PdfDeTexto({"Boletos do protocolo " + protocolo});
}

BankCollectionPeer::BankCollectionPeer(BankCollectionAccount account, PeerOptions options)
    : account_(std::move(account)), service_(options), download_(options) {
    service_.On("POST", kLote, [this](const RecordedRequest& r) { return Register(r); });
    service_.On("GET", kBoletos, [this](const RecordedRequest& r) { return Query(r); });
    service_.On("POST", kImpressao, [this](const RecordedRequest& r) { return Print(r); });
    service_.On("POST", kDescarta, [this](const RecordedRequest& r) { return Discard(r); });
    // The protocol is part of the download path, so there is no fixed route to register; Fetch
    // checks method and path itself.
    download_.OnAnyOther([this](const RecordedRequest& r) { return Fetch(r); });
}

BankCollectionPeer::~BankCollectionPeer() {
    // Both servers are stopped before the members go. The mutex and the maps are declared after
    // the two servers and so are destroyed first, while the handlers still use them through this.
    Stop();
}

void BankCollectionPeer::Start(int servicePort, int downloadPort) {
    service_.Start(servicePort);
    download_.Start(downloadPort);
}

void BankCollectionPeer::Stop() {
    service_.Stop();
    download_.Stop();
}

void BankCollectionPeer::SetSituacao(const std::string& situacao) {
    std::lock_guard lock(mutex_);
    situacao_ = situacao;
}

void BankCollectionPeer::SetPendingPolls(int polls) {
    std::lock_guard lock(mutex_);
    // Applies to protocols issued from now on; those already issued keep their own count.
    pendingPolls_ = polls;
}

// Call it with mutex_ held, as Query does; the mutex is not recursive, so locking it again here
// would hang. An id with no recorded cedente passes.
bool BankCollectionPeer::DoCedente(const std::string& id, const RecordedRequest& request) const {
    const auto it = cedentes_.find(id);
    return it == cedentes_.end() || it->second == request.Header("cnpj-cedente");
}

std::map<std::string, std::string> BankCollectionPeer::Registered() const {
    std::lock_guard lock(mutex_);
    return registered_;
}

// An empty result means the request may go on. The software house is tested first, so a request
// lacking both kinds of header gets 401, not 400.
std::optional<Reply> BankCollectionPeer::Refuse(const RecordedRequest& request) const {
    if (request.Header("cnpj-sh") != account_.cnpjSh ||
        request.Header("token-sh") != account_.tokenSh)
        return Error(401, "Software house não autorizada.");
    if (request.Header("cnpj-cedente").empty())
        return Error(400, "Cabeçalho cnpj-cedente não informado.");
    return std::nullopt;
}

Reply BankCollectionPeer::Register(const RecordedRequest& request) {
    if (auto refused = Refuse(request))
        return *refused;
    // The service takes its bodies in Windows-1252.
    const Json lote = Json::parse(rtl::Win1252ToUtf8(request.body), nullptr, false, true);
    // Parsing is set not to throw: malformed JSON comes back as a discarded value and is answered
    // with 400.
    if (lote.is_discarded() || !lote.is_array())
        return Error(400, "Corpo inválido: esperado um array JSON.");
    Json sucesso = Json::array();
    Json falha = Json::array();
    std::lock_guard lock(mutex_);
    for (const Json& titulo : lote) {
        // is_object must come first, since value() throws on other JSON types. A missing field
        // reads as empty and makes the slip incomplete.
        const bool completo = titulo.is_object() &&
                              !AsText(titulo.value("CedenteContaNumero", Json(""))).empty() &&
                              !AsText(titulo.value("CedenteContaCodigoBanco", Json(""))).empty();
        // Incomplete slips get an id as well, so Query can report their failure. The counter is
        // shared with the print protocols: after pb1 and pb2 the next print is P3.
        const std::string id = "pb" + std::to_string(++nextId_);
        registered_[id] = titulo.dump();
        cedentes_[id] = request.Header("cnpj-cedente");
        if (!completo) {
            situations_[id] = "FALHA";
            falha.push_back({{"_dados", {{"idintegracao", id}}},
                             {"_erro", {{"erros", {{"CedenteContaNumero", "obrigatório"}}}}}});
            continue;
        }
        // The reply to the registration says SALVO, while later queries report the situation
        // stored here.
        situations_[id] = "EMITIDO";
        sucesso.push_back(
            {{"idintegracao", id},
             {"situacao", "SALVO"},
             {"TituloNossoNumero", AsText(titulo.value("TituloNossoNumero", Json("")))}});
    }
    // The status is 200 even if no slip was accepted; the caller has to look in _falha.
    return JsonReply(
        200, {{"_status", "sucesso"}, {"_dados", {{"_sucesso", sucesso}, {"_falha", falha}}}});
}

Reply BankCollectionPeer::Query(const RecordedRequest& request) const {
    if (auto refused = Refuse(request))
        return *refused;
    // The parameter is accepted in two spellings, the second only when the first is absent or
    // empty.
    std::string ids = request.Query("IdIntegracao");
    if (ids.empty())
        ids = request.Query("idIntegracao");
    Json dados = Json::array();
    std::lock_guard lock(mutex_);
    for (const std::string& id : SplitIds(ids)) {
        const auto it = situations_.find(id);
        // The slips of another cedente are not this one's to see.
        if (it == situations_.end() || !DoCedente(id, request))
            continue;
        dados.push_back({{"idintegracao", id},
                         {"situacao", it->second},
                         {"motivo", it->second == "FALHA" ? "Dados do cedente inválidos" : ""}});
    }
    // Ids left out above cause no error, so the list can be shorter than the one asked for.
    return JsonReply(200, {{"_status", "sucesso"}, {"_dados", dados}});
}

Reply BankCollectionPeer::Print(const RecordedRequest& request) {
    if (auto refused = Refuse(request))
        return *refused;
    const Json pedido = Json::parse(rtl::Win1252ToUtf8(request.body), nullptr, false, true);
    if (pedido.is_discarded() || !pedido.is_object() || !pedido.contains("Boletos"))
        return Error(400, "Corpo inválido: esperado um objeto com Boletos.");
    std::lock_guard lock(mutex_);
    const std::string protocolo = "P" + std::to_string(++nextId_);
    // The count is copied per protocol, so each one runs down by itself. It is stored before the
    // FALHA answer, so that protocol can be fetched too.
    pendingByProtocol_[protocolo] = pendingPolls_;
    if (situacao_ == "FALHA")
        return JsonReply(200, {{"_status", "erro"},
                               {"_dados", {{"situacao", "FALHA"}, {"protocolo", protocolo}}}});
    Json dados = {{"protocolo", protocolo}};
    if (situacao_ == "PROCESSANDO" || pendingPolls_ > 0)
        dados["situacao"] = "PROCESSANDO";
    return JsonReply(200, {{"_status", "sucesso"}, {"_dados", dados}});
}

Reply BankCollectionPeer::Fetch(const RecordedRequest& request) {
    const std::string prefix = std::string(kImpressao) + "/";
    // Other addresses get 404 before the credentials are looked at. A path ending in "/lote/P3"
    // leaves P3 as the protocol.
    if (request.method != "GET" || request.path.rfind(prefix, 0) != 0)
        return Error(404, "Endereço desconhecido.");
    if (auto refused = Refuse(request))
        return *refused;
    const std::string protocolo = request.path.substr(prefix.size());
    std::lock_guard lock(mutex_);
    const auto it = pendingByProtocol_.find(protocolo);
    if (it == pendingByProtocol_.end())
        return Error(404, "Protocolo não encontrado.");
    // With a count of 2, the first two downloads answer PROCESSANDO and the third, like those
    // after it, returns the PDF.
    if (it->second > 0) {
        --it->second;
        return JsonReply(200,
                         {{"_status", "sucesso"},
                          {"_dados", {{"situacao", "PROCESSANDO"}, {"protocolo", protocolo}}}});
    }
    Reply r;
    r.body = BankCollectionPdf(protocolo);
    r.contentType = "application/pdf";
    return r;
}

Reply BankCollectionPeer::Discard(const RecordedRequest& request) {
    if (auto refused = Refuse(request))
        return *refused;
    const Json ids = Json::parse(rtl::Win1252ToUtf8(request.body), nullptr, false, true);
    if (ids.is_discarded() || !ids.is_array())
        return Error(400, "Corpo inválido: esperado um array de ids.");
    // Only the situation changes; Registered() still returns the discarded slips.
    std::lock_guard lock(mutex_);
    for (const Json& id : ids)
        situations_[AsText(id)] = "DESCARTADO";
    return JsonReply(200, {{"_status", "sucesso"}, {"_dados", {{"_sucesso", ids}}}});
}

}  // namespace velta::peers
