// velta-trip-service-peer: the demo's SOAP trip service (ImportarViagem,
// CancelarViagem).
//
//   VELTA_VIAGEM_PASSWORD=... velta-trip-service-peer --user USER [--port N]
//       [--ready-file FILE] [--certificate PEM --key PEM]
//   The password is read from the environment; the service's namespace from
//   VELTA_VIAGEM_SOAP_NAMESPACE (default "http://tempuri.org").

#include <cstdlib>
#include <memory>

#include "peers/common/PeerMain.h"
#include "peers/trip-service/TripServicePeer.h"

using namespace velta;

int main(int argc, char** argv) {
    return peers::RunPeer(
        "velta-trip-service-peer",
        "VELTA_VIAGEM_PASSWORD=... velta-trip-service-peer --user USER [--port N] "
        "[--ready-file FILE] [--certificate PEM --key PEM]",
        argc, argv, [](const peers::PeerArguments& args) {
            const char* password = std::getenv("VELTA_VIAGEM_PASSWORD");
            if (!password || !*password)
                throw peers::UsageError("VELTA_VIAGEM_PASSWORD is not set");
            const char* ns = std::getenv("VELTA_VIAGEM_SOAP_NAMESPACE");
            auto peer = std::make_shared<peers::TripServicePeer>(
                args.Required("user"), password, ns && *ns ? ns : "http://tempuri.org",
                peers::TlsOptions(args));
            peer->Start(args.GetInt("port", 0));
            return peers::StartedPeer{peers::Address(peer->Http()), [peer] { peer->Stop(); }};
        });
}
