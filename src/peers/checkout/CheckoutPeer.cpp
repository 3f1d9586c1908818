#include "peers/checkout/CheckoutPeer.h"

#include <nlohmann/json.hpp>

#include "platform/net/JsonText.h"
#include "platform/rtl/Base64.h"

namespace velta::peers {

namespace {

Reply Json(int status, const nlohmann::ordered_json& body) {
    Reply reply;
    reply.status = status;
    reply.body = body.dump();
    return reply;
}

Reply Empty(int status) {
    Reply reply;
    reply.status = status;
    reply.body.clear();
    return reply;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

CheckoutPeer::CheckoutPeer(std::string clientId, std::string clientSecret, PeerOptions options)
    : HttpPeer(std::move(options)),
      clientId_(std::move(clientId)),
      clientSecret_(std::move(clientSecret)) {
    OnAnyOther([this](const RecordedRequest& request) { return Handle(request); });
}

int CheckoutPeer::TokenRequests() const {
    std::lock_guard lock(mutex_);
    return tokens_;
}

std::string CheckoutPeer::Token() const {
    std::lock_guard lock(mutex_);
    return token_;
}

void CheckoutPeer::RevokeTokens() {
    std::lock_guard lock(mutex_);
    revoked_ = true;
}

void CheckoutPeer::SetExpirationDate(std::string isoDate) {
    std::lock_guard lock(mutex_);
    expiration_ = std::move(isoDate);
}

const std::vector<std::pair<std::string, std::string>>& CheckoutPeer::Resources() {
    static const std::vector<std::pair<std::string, std::string>> recursos = {
        {"Token", kToken},
        {"CriarLinkPagamento", kLinks},
        {"AtualizarLinkPagamento", kLinks},
        {"ConsultarLinkPagamento", kLinks},
        {"ExcluirLinkPagamento", kLinks},
        {"ConsultarPagamentoIDLink", kLinks},
        {"ConsultarPagamentoCheckoutOrderNumber", kOrders},
        {"CapturarTransacao", kOrders},
        {"CancelarTransacao", kOrders},
    };
    return recursos;
}

void CheckoutPeer::Pay(const std::string& id, const std::string& orderNumber,
                       const std::string& status, std::int64_t price, const std::string& finished) {
    std::lock_guard lock(mutex_);
    payments_[id] = {orderNumber, status, price, finished};
}

void CheckoutPeer::KnowLink(const std::string& id, const std::string& price) {
    std::lock_guard lock(mutex_);
    links_[id] = {price, std::string(), false};
}

void CheckoutPeer::SetTransactionStatus(int status) {
    std::lock_guard lock(mutex_);
    transactionStatus_ = status;
}

CheckoutPeer::Link CheckoutPeer::LinkOf(const std::string& id) const {
    std::lock_guard lock(mutex_);
    const auto it = links_.find(id);
    return it == links_.end() ? Link{} : it->second;
}

int CheckoutPeer::LinkCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(links_.size());
}

bool CheckoutPeer::Authorised(const RecordedRequest& request) const {
    return !revoked_ && !token_.empty() && request.Header("Authorization") == "Bearer " + token_;
}

Reply CheckoutPeer::Handle(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    const std::string path =
        request.path.empty() || request.path[0] != '/' ? request.path : request.path.substr(1);
    if (path == kToken && request.method == "POST") {
        const std::string expected = "Basic " + rtl::EncodeBase64(clientId_ + ":" + clientSecret_);
        if (request.Header("Authorization") != expected)
            return Json(401, {{"error", "invalid_client"}});
        ++tokens_;
        token_ = "tok-" + std::to_string(tokens_) + "-c0ffee";
        revoked_ = false;
        return Json(200,
                    {{"access_token", token_}, {"token_type", "bearer"}, {"expires_in", 1200}});
    }
    if (!Authorised(request))
        return Empty(401);

    const std::string links = std::string(kLinks);
    if (path == links && request.method == "POST") {
        const auto body = net::ParseJsonOrDiscarded(request.body);
        if (!body.is_object() || !body.contains("price"))
            return Json(400, {{"message", "price is required"}});
        const std::string id = "lnk-" + std::to_string(++nextLink_);
        links_[id] = {body["price"].get<std::string>(), request.body, false};
        nlohmann::ordered_json reply = {
            {"id", id}, {"shortUrl", "https://checkout.test/" + id}, {"price", body["price"]}};
        if (!expiration_.empty())
            reply["expirationDate"] = expiration_;
        return Json(201, reply);
    }
    if (StartsWith(path, links + "/")) {
        std::string rest = path.substr(links.size() + 1);
        const bool paymentsQuery =
            rest.size() > 9 && rest.compare(rest.size() - 9, 9, "/payments") == 0;
        if (paymentsQuery)
            rest.erase(rest.size() - 9);
        const auto link = links_.find(rest);
        if (link == links_.end() || link->second.deleted)
            return Empty(404);
        if (paymentsQuery) {
            const auto paid = payments_.find(rest);
            if (paid == payments_.end())
                return Empty(404);
            nlohmann::ordered_json payment = {{"createdDate", "2026-12-17T10:15:00.000Z"},
                                              {"status", paid->second.status},
                                              {"price", std::to_string(paid->second.price)}};
            return Json(
                200, {{"$id", "1"},
                      {"orders",
                       nlohmann::ordered_json::array(
                           {{{"orderNumber", paid->second.orderNumber}, {"payment", payment}}})}});
        }
        if (request.method == "DELETE") {
            link->second.deleted = true;
            return Empty(204);
        }
        if (request.method == "PUT") {
            const auto body = net::ParseJsonOrDiscarded(request.body);
            if (body.is_object() && body.contains("price"))
                link->second.price = body["price"].get<std::string>();
            link->second.body = request.body;
        }
        return Json(200, {{"id", rest},
                          {"shortUrl", "https://checkout.test/" + rest},
                          {"price", link->second.price}});
    }
    const std::string orders = std::string(kOrders);
    if (StartsWith(path, orders + "/")) {
        std::string rest = path.substr(orders.size() + 1);
        const auto slash = rest.find('/');
        const std::string number = rest.substr(0, slash);
        const Payment* found = nullptr;
        for (const auto& [id, payment] : payments_)
            if (payment.orderNumber == number)
                found = &payment;
        if (found == nullptr)
            return Empty(404);
        if (slash == std::string::npos)
            return Json(
                200, {{"cart",
                       {{"items", nlohmann::ordered_json::array({{{"unitPrice", found->price}}})}}},
                      {"payment",
                       {{"createdDate", "2026-12-17T10:15:00Z"},
                        {"finishedDate", found->finished},
                        {"status", found->status},
                        {"brand", "Visa"},
                        {"authorizationCode", "AUT123"}}}});
        const std::string action = rest.substr(slash + 1);
        if (request.method == "PUT" && (action == "capture" || action == "void"))
            return Json(200, {{"status", transactionStatus_}});
    }
    return Empty(404);
}

}  // namespace velta::peers
