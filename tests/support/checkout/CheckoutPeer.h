#pragma once

// A stand-in of the card checkout service on 127.0.0.1 for the tests: a
// token by basic authentication, payment links (create, read, change,
// delete), the payments of a link, a checkout order by its number, and the
// capture and void of its transaction, each behind a bearer token; a
// token it did not issue last, or one it was told to forget, gets 401.
// Faults come from HttpPeer::ScriptFault.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "peers/common/HttpPeer.h"

namespace velta::testing {

class CheckoutPeer : public peers::HttpPeer {
public:
    static constexpr const char* kClientId = "loja-teste";
    static constexpr const char* kClientSecret = "Segredo-Loja#1";
    // The service paths (STORED_PROCEDURE of each resource).
    static constexpr const char* kToken = "api/public/v2/token";
    static constexpr const char* kLinks = "api/public/v1/products";
    static constexpr const char* kOrders = "api/public/v2/orders";

    // The integration console's resources of the checkout and their paths.
    static const std::vector<std::pair<std::string, std::string>>& Resources();

    CheckoutPeer();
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
    peers::Reply Handle(const peers::RecordedRequest& request);
    bool Authorised(const peers::RecordedRequest& request) const;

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

}  // namespace velta::testing
