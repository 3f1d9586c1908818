// velta-monitoring-peer: the demo's trip-monitoring providers (PathFind and
// Trafegus, and Ravex's token) on one address.
//
//   VELTA_MONITORING_PASSWORD=... velta-monitoring-peer --user USER
//       --operation CODE --app CODE [--port N] [--ready-file FILE]
//       [--certificate PEM --key PEM]
//   The password (PathFind's uuid, the Trafegus and Ravex password) is read
//   from the environment.

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "peers/common/PeerMain.h"
#include "peers/monitoring/MonitoringPeer.h"

using namespace velta;

int main(int argc, char** argv) {
    return peers::RunPeer(
        "velta-monitoring-peer",
        "VELTA_MONITORING_PASSWORD=... velta-monitoring-peer --user USER --operation CODE "
        "--app CODE [--port N] [--ready-file FILE] [--certificate PEM --key PEM]",
        argc, argv, [](const peers::PeerArguments& args) {
            const char* password = std::getenv("VELTA_MONITORING_PASSWORD");
            if (!password || !*password)
                throw peers::UsageError("VELTA_MONITORING_PASSWORD is not set");
            peers::MonitoringCredentials credentials{
                args.Required("operation"), args.Required("user"), password, args.Required("app")};
            auto peer =
                std::make_shared<peers::MonitoringPeer>(credentials, peers::TlsOptions(args));
            peer->Start(args.GetInt("port", 0));
            return peers::StartedPeer{peers::Address(*peer), [peer] { peer->Stop(); }};
        });
}
