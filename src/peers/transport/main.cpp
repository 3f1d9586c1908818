// velta-transport-peer: the MultiCTe transport-management service of the
// demo (SOAP 1.2: Cargas.svc, NFe.svc, CTe.svc, MDFe.svc under --path).
//
//   VELTA_TRANSPORT_TOKEN=... velta-transport-peer [--path /multicte]
//       [--port N] [--ready-file FILE] [--certificate PEM --key PEM]
//   The token the requests must carry is read from the environment.

#include <cstdlib>
#include <memory>

#include "peers/common/PeerMain.h"
#include "peers/transport/TransportPeer.h"

using namespace velta;

int main(int argc, char** argv) {
    return peers::RunPeer(
        "velta-transport-peer",
        "VELTA_TRANSPORT_TOKEN=... velta-transport-peer [--path /multicte] [--port N] "
        "[--ready-file FILE] [--certificate PEM --key PEM]",
        argc, argv, [](const peers::PeerArguments& args) {
            const char* token = std::getenv("VELTA_TRANSPORT_TOKEN");
            if (!token || !*token)
                throw peers::UsageError("VELTA_TRANSPORT_TOKEN is not set");
            auto peer = std::make_shared<peers::TransportPeer>(
                token, args.Get("path", std::string("/multicte")), peers::TlsOptions(args));
            peer->Start(args.GetInt("port", 0));
            return peers::StartedPeer{peers::Address(peer->Http()), [peer] { peer->Stop(); }};
        });
}
