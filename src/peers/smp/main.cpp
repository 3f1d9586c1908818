// velta-smp-peer: the demo's ApisulLog SMP service (InsereSMP, BuscaSMP,
// CancelaSMP).
//
//   VELTA_SMP_TOKEN=N velta-smp-peer [--port N] [--ready-file FILE]
//       [--certificate PEM --key PEM]
//   The service token (a whole number) is read from the environment; the
//   namespace from VELTA_APISUL_SOAP_NAMESPACE (default "http://tempuri.org").

#include <cstdlib>
#include <memory>

#include "peers/common/PeerMain.h"
#include "peers/smp/SmpPeer.h"

using namespace velta;

int main(int argc, char** argv) {
    return peers::RunPeer(
        "velta-smp-peer",
        "VELTA_SMP_TOKEN=N velta-smp-peer [--port N] [--ready-file FILE] "
        "[--certificate PEM --key PEM]",
        argc, argv, [](const peers::PeerArguments& args) {
            const char* token = std::getenv("VELTA_SMP_TOKEN");
            if (!token || !*token || std::atoi(token) <= 0)
                throw peers::UsageError("VELTA_SMP_TOKEN is not set to a whole number");
            const char* ns = std::getenv("VELTA_APISUL_SOAP_NAMESPACE");
            auto peer = std::make_shared<peers::SmpPeer>(
                std::atoi(token), ns && *ns ? ns : "http://tempuri.org", peers::TlsOptions(args));
            peer->Start(args.GetInt("port", 0));
            return peers::StartedPeer{peers::Address(peer->Http()), [peer] { peer->Stop(); }};
        });
}
