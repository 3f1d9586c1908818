// velta-safetrace-peer: the demo's SafeTrace receiver.
//
//   VELTA_SAFETRACE_PASSWORD=... velta-safetrace-peer --user USER
//       [--folder DIR] [--port N] [--ready-file FILE]
//       [--certificate PEM --key PEM]
//   The password is read from the environment; each XML kept is written to
//   DIR when given.

#include <cstdlib>
#include <memory>

#include "peers/common/PeerMain.h"
#include "peers/safetrace/SafeTracePeer.h"

using namespace velta;

int main(int argc, char** argv) {
    return peers::RunPeer(
        "velta-safetrace-peer",
        "VELTA_SAFETRACE_PASSWORD=... velta-safetrace-peer --user USER [--folder DIR] [--port N] "
        "[--ready-file FILE] [--certificate PEM --key PEM]",
        argc, argv, [](const peers::PeerArguments& args) {
            const char* password = std::getenv("VELTA_SAFETRACE_PASSWORD");
            if (!password || !*password)
                throw peers::UsageError("VELTA_SAFETRACE_PASSWORD is not set");
            auto peer = std::make_shared<peers::SafeTracePeer>(
                args.Required("user"), password, args.Get("folder"), peers::TlsOptions(args));
            peer->Start(args.GetInt("port", 0));
            return peers::StartedPeer{peers::Address(peer->Http()), [peer] { peer->Stop(); }};
        });
}
