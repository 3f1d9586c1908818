// velta-checkout-peer: the demo's card checkout service.
//
//   VELTA_CHECKOUT_SECRET=... velta-checkout-peer --client-id ID
//       [--payments LINK,ORDER,STATUS,CENTS[;...]] [--port N]
//       [--ready-file FILE] [--certificate PEM --key PEM]
//   The store's client secret is read from the environment. Each payment
//   names a link the service made earlier and the checkout order paid
//   through it (status as the service writes it, e.g. AUTHORIZED), finished
//   today.

#include <cstdlib>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "peers/checkout/CheckoutPeer.h"
#include "peers/common/PeerMain.h"

using namespace velta;

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT00:00:00Z", &tm);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    return peers::RunPeer(
        "velta-checkout-peer",
        "VELTA_CHECKOUT_SECRET=... velta-checkout-peer --client-id ID [--payments "
        "LINK,ORDER,STATUS,CENTS[;...]] [--port N] [--ready-file FILE] [--certificate PEM --key "
        "PEM]",
        argc, argv, [](const peers::PeerArguments& args) {
            const char* secret = std::getenv("VELTA_CHECKOUT_SECRET");
            if (!secret || !*secret)
                throw peers::UsageError("VELTA_CHECKOUT_SECRET is not set");
            auto peer = std::make_shared<peers::CheckoutPeer>(args.Required("client-id"), secret,
                                                              peers::TlsOptions(args));
            for (const std::string& payment : Split(args.Get("payments", std::string()), ';')) {
                const std::vector<std::string> f = Split(payment, ',');
                if (f.size() != 4 || f[3].find_first_not_of("0123456789") != std::string::npos)
                    throw peers::UsageError("--payments: LINK,ORDER,STATUS,CENTS expected");
                peer->KnowLink(f[0], f[3]);
                peer->Pay(f[0], f[1], f[2], std::stoll(f[3]), Today());
            }
            peer->Start(args.GetInt("port", 0));
            return peers::StartedPeer{peers::Address(*peer), [peer] { peer->Stop(); }};
        });
}
