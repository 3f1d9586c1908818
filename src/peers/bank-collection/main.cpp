// velta-bank-collection-peer: the bank-collection web service of the demo
// (PlugBoleto API): a service address and a download address.
//
//   VELTA_PLUGBOLETO_TOKEN_SH=... velta-bank-collection-peer --cnpj-sh CNPJ
//       [--port N] [--download-port N] [--pending-polls N]
//       [--ready-file FILE] [--download-ready-file FILE]
//       [--certificate PEM --key PEM]
//   The software house's token is read from the environment; the service's
//   address goes to --ready-file, the download's to --download-ready-file.

#include <cstdlib>
#include <memory>

#include "peers/bank-collection/BankCollectionPeer.h"
#include "peers/common/PeerMain.h"

using namespace velta;

int main(int argc, char** argv) {
    return peers::RunPeer(
        "velta-bank-collection-peer",
        "VELTA_PLUGBOLETO_TOKEN_SH=... velta-bank-collection-peer --cnpj-sh CNPJ [--port N] "
        "[--download-port N] [--pending-polls N] [--ready-file FILE] "
        "[--download-ready-file FILE] [--certificate PEM --key PEM]",
        argc, argv, [](const peers::PeerArguments& args) {
            const char* token = std::getenv("VELTA_PLUGBOLETO_TOKEN_SH");
            if (!token || !*token)
                throw peers::UsageError("VELTA_PLUGBOLETO_TOKEN_SH is not set");
            auto peer = std::make_shared<peers::BankCollectionPeer>(
                peers::BankCollectionAccount{args.Required("cnpj-sh"), token},
                peers::TlsOptions(args));
            peer->SetPendingPolls(args.GetInt("pending-polls", 1));
            peer->Start(args.GetInt("port", 0), args.GetInt("download-port", 0));
            const std::string download = peers::Address(peer->Download());
            if (args.Has("download-ready-file"))
                peers::AnnounceReady("velta-bank-collection-peer download", download,
                                     args.Get("download-ready-file"));
            return peers::StartedPeer{peers::Address(peer->Service()), [peer] { peer->Stop(); }};
        });
}
