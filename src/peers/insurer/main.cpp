// velta-insurer-peer: the cargo insurer's endorsement service of the demo
// (SOAP service ATMWebSvr, operation averbaCTe20).
//
//   VELTA_INSURER_PASSWORD=... velta-insurer-peer --user USER --codatm CODE
//       [--schemas DIR] [--folder DIR] [--port N] [--ready-file FILE]
//       [--certificate PEM --key PEM]
//   The password is read from the environment variable VELTA_INSURER_PASSWORD;
//   with --folder every CT-e received is kept there as an .xml file; --schemas
//   names the folder of the published layouts (its cte_v4_0 is read; by
//   default the installation's data folder beside the program).

#include <cstdlib>
#include <memory>

#include "peers/common/PeerMain.h"
#include "peers/insurer/InsurerPeer.h"
#include "platform/fiscalkit/CteBuilder.h"

using namespace velta;

int main(int argc, char** argv) {
    return peers::RunPeer(
        "velta-insurer-peer",
        "VELTA_INSURER_PASSWORD=... velta-insurer-peer --user USER --codatm CODE "
        "[--schemas DIR] [--folder DIR] [--port N] [--ready-file FILE] "
        "[--certificate PEM --key PEM]",
        argc, argv, [](const peers::PeerArguments& args) {
            const char* password = std::getenv("VELTA_INSURER_PASSWORD");
            if (!password || !*password)
                throw peers::UsageError("VELTA_INSURER_PASSWORD is not set");
            auto peer = std::make_shared<peers::InsurerPeer>(
                peers::InsurerAccount{args.Required("user"), password, args.Required("codatm")},
                fiscalkit::CteSchemaFolder(args.Has("schemas") ? args.Get("schemas") + "/cte_v4_0"
                                                               : ""),
                peers::TlsOptions(args));
            if (args.Has("folder"))
                peer->KeepIn(args.Get("folder"));
            peer->Start(args.GetInt("port", 0));
            return peers::StartedPeer{peers::Address(peer->Http()), [peer] { peer->Stop(); }};
        });
}
