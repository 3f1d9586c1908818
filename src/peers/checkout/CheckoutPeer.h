#pragma once

// The card checkout service as a local peer on 127.0.0.1: a token by basic
// authentication (RFC 7617) with the store's client id and secret, payment
// links (create, read, change, delete), the payments of a link, a checkout
// order by its number, and the capture and void of its transaction, each
// behind the bearer token (RFC 6750) it issued last; a token it did not
// issue last, or one it was told to forget, gets 401. Faults come from
// HttpPeer::ScriptFault; every request is recorded.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "peers/common/HttpPeer.h"

namespace velta::peers {

class CheckoutPeer : public HttpPeer {
public:
    // The service paths (STORED_PROCEDURE of each resource).
    static constexpr const char* kToken = "api/public/v2/token";
    static constexpr const char* kLinks = "api/public/v1/products";
    static constexpr const char* kOrders = "api/public/v2/orders";

    // The integration console's resources of the checkout and their paths.
    static const std::vector<std::pair<std::string, std::string>>& Resources();

    CheckoutPeer(std::string clientId, std::string clientSecret, PeerOptions options = {});
    ~CheckoutPeer() { Stop(); }

    int TokenRequests() const;
    // The token last issued; empty before the first.
    std::string Token() const;
    // Forgets the tokens issued so far (they get 401 from now on).
    void RevokeTokens();
    // Whether the link replies carry "expirationDate".
    void SetExpirationDate(std::string isoDate);

    // The client pays through link `id`: its payments show an order
    // `orderNumber` with `status` (the service's text) and `price` cents,
    // finished at `finished` (ISO 8601).
    void Pay(const std::string& id, const std::string& orderNumber, const std::string& status,
             std::int64_t price, const std::string& finished = "2026-12-17T10:16:00Z");
    // A payment link the service made earlier, of `price` cents.
    void KnowLink(const std::string& id, const std::string& price);
    // The "status" the capture and the void of an order answer (2 by default).
    void SetTransactionStatus(int status);

    struct Link {
        std::string price;
        std::string body;  // as received
        bool deleted = false;
    };
    // The link of that id (empty price when none).
    Link LinkOf(const std::string& id) const;
    int LinkCount() const;

private:
    Reply Handle(const RecordedRequest& request);
    bool Authorised(const RecordedRequest& request) const;

    std::string clientId_;
    std::string clientSecret_;

    mutable std::mutex mutex_;
    int tokens_ = 0;
    std::string token_;
    bool revoked_ = false;
    std::string expiration_;
    int transactionStatus_ = 2;
    int nextLink_ = 0;
    std::map<std::string, Link> links_;
    struct Payment {
        std::string orderNumber;
        std::string status;
        std::int64_t price = 0;
        std::string finished;
    };
    std::map<std::string, Payment> payments_;  // by link id
};

}  // namespace velta::peers
