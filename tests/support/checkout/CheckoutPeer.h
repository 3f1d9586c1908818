#pragma once

// The card checkout peer (src/peers/checkout) as the tests use it: the
// test store's credentials, started on a free port when made.

#include "peers/checkout/CheckoutPeer.h"

namespace velta::testing {

class CheckoutPeer : public peers::CheckoutPeer {
public:
    static constexpr const char* kClientId = "loja-teste";
    static constexpr const char* kClientSecret = "Segredo-Loja#1";

    CheckoutPeer() : peers::CheckoutPeer(kClientId, kClientSecret) { Start(); }
    ~CheckoutPeer() { Stop(); }
};

}  // namespace velta::testing
