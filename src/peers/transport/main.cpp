// velta-transport-peer: the MultiCTe transport-management service of the
// demo (SOAP 1.2: Cargas.svc, NFe.svc, CTe.svc, MDFe.svc under --path).
//
//   VELTA_TRANSPORT_TOKEN=... velta-transport-peer [--path /multicte]
//       [--port N] [--ready-file FILE] [--certificate PEM --key PEM]
//       [--carrier PKCS12 --carrier-password-file FILE] [--carrier-layout 3.00|4.00]
//       [--schemas DIR]
//   The token the requests must carry is read from the environment. With a
//   carrier's certificate the peer issues the CT-e (4.00 unless
//   --carrier-layout says 3.00, signed) and the
//   MDF-e of the loads itself, against the published layouts of --schemas
//   (a folder per layout; by default the installation's data folder).

#include <cstdlib>
#include <fstream>
#include <memory>

#include "peers/common/PeerMain.h"
#include "peers/transport/EmissorCTe.h"
#include "peers/transport/TransportPeer.h"

using namespace velta;

int main(int argc, char** argv) {
    return peers::RunPeer(
        "velta-transport-peer",
        "VELTA_TRANSPORT_TOKEN=... velta-transport-peer [--path /multicte] [--port N] "
        "[--ready-file FILE] [--certificate PEM --key PEM] [--carrier PKCS12 "
        "--carrier-password-file FILE] [--carrier-layout 3.00|4.00] [--schemas DIR]",
        argc, argv, [](const peers::PeerArguments& args) {
            const char* token = std::getenv("VELTA_TRANSPORT_TOKEN");
            if (!token || !*token)
                throw peers::UsageError("VELTA_TRANSPORT_TOKEN is not set");
            auto peer = std::make_shared<peers::TransportPeer>(
                token, args.Get("path", std::string("/multicte")), peers::TlsOptions(args));
            const std::string transportadora = args.Get("carrier", std::string());
            if (!transportadora.empty()) {
                std::ifstream arquivo(args.Get("carrier-password-file", std::string()));
                std::string senha;
                std::getline(arquivo, senha);
                const std::string leiaute = args.Get("carrier-layout", std::string("4.00"));
                if (leiaute != "3.00" && leiaute != "4.00")
                    throw peers::UsageError("--carrier-layout takes 3.00 or 4.00");
                peer->UsaEmissor(std::make_unique<peers::EmissorCTe>(
                                     transportadora, senha, args.Get("schemas", std::string())),
                                 leiaute == "3.00" ? peers::EmissorCTe::Leiaute::V300
                                                   : peers::EmissorCTe::Leiaute::V400);
            }
            peer->Start(args.GetInt("port", 0));
            return peers::StartedPeer{peers::Address(peer->Http()), [peer] { peer->Stop(); }};
        });
}
