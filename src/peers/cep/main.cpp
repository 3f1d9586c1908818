// velta-cep-peer: the postal-code service of the demo (SOAP service IJQZCep,
// ConsultaCep and ConsultaEndereco over a small built-in table).
//
//   VELTA_CEP_KEY=... velta-cep-peer [--port N] [--ready-file FILE]
//                                    [--certificate PEM --key PEM]
//   The access key is read from the environment variable VELTA_CEP_KEY.

#include <cstdlib>
#include <memory>

#include "peers/cep/CepPeer.h"
#include "peers/common/PeerMain.h"

using namespace velta;

int main(int argc, char** argv) {
    return peers::RunPeer(
        "velta-cep-peer",
        "VELTA_CEP_KEY=... velta-cep-peer [--port N] [--ready-file FILE] "
        "[--certificate PEM --key PEM]",
        argc, argv, [](const peers::PeerArguments& args) {
            const char* key = std::getenv("VELTA_CEP_KEY");
            if (!key || !*key)
                throw peers::UsageError("VELTA_CEP_KEY is not set");
            auto peer = std::make_shared<peers::CepPeer>(key, peers::TlsOptions(args));
            peer->Start(args.GetInt("port", 0));
            return peers::StartedPeer{peers::Address(peer->Http()), [peer] { peer->Stop(); }};
        });
}
