// velta-document-server: the fiscal document server of the demo, on
// 127.0.0.1, for the companies of its accounts file (see Accounts.h).
//
//   velta-document-server --accounts FILE --store FILE [--port N]
//                         [--ready-file FILE] [--smtp HOST:PORT]
//                         [--mail-from ADDRESS] [--certificate PEM --key PEM] [--sat]
//                         [--schemas DIR]
//       --schemas: the folder of the published layouts (one folder per
//       layout) for the accounts whose kit names none; by default the
//       installation's data folder beside the program.
//       --sat: the server of a point of sale in front of its SAT device (the
//       nfce operations envia, consultaoffline, cancela and imprime are the
//       SAT's CF-e).
//   velta-document-server --hash-password
//       reads one password from standard input and prints the form the
//       accounts file keeps ("pbkdf2-sha256$…").

#include <cstdio>
#include <iostream>
#include <memory>

#include "peers/common/PeerMain.h"
#include "peers/document-server/DocumentServer.h"
#include "platform/fiscalkit/SchemaFolders.h"

using namespace velta;
namespace ds = velta::peers::docserver;

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--hash-password") {
        std::string senha;
        if (!std::getline(std::cin, senha) || senha.empty()) {
            std::fprintf(stderr, "velta-document-server: no password on standard input\n");
            return 2;
        }
        std::printf("%s\n", ds::HashPassword(senha).c_str());
        return 0;
    }
    return peers::RunPeer(
        "velta-document-server",
        "velta-document-server --accounts FILE --store FILE [--port N] [--ready-file FILE] "
        "[--smtp HOST:PORT] [--mail-from ADDRESS] [--certificate PEM --key PEM] [--sat] "
        "[--schemas DIR]",
        argc, argv, [](const peers::PeerArguments& args) {
            ds::ServerOptions options;
            options.accounts = ds::ReadAccounts(args.Required("accounts"));
            options.storePath = args.Required("store");
            options.schemasFolder = args.Get("schemas", std::string());
            if (options.schemasFolder.empty() && !args.Has("sat"))
                options.schemasFolder = fiscalkit::SchemasRoot();
            if (const std::string smtp = args.Get("smtp"); !smtp.empty()) {
                const auto colon = smtp.rfind(':');
                if (colon == std::string::npos)
                    throw peers::UsageError("--smtp takes HOST:PORT");
                options.smtpHost = smtp.substr(0, colon);
                try {
                    options.smtpPort = std::stoi(smtp.substr(colon + 1));
                } catch (const std::exception&) {
                    throw peers::UsageError("--smtp takes HOST:PORT");
                }
            }
            options.mailFrom = args.Get("mail-from", options.mailFrom);
            options.sat = args.Has("sat");
            auto server = std::make_shared<ds::DocumentServer>(std::move(options));
            auto peer = std::make_shared<peers::HttpPeer>(peers::TlsOptions(args));
            server->Attach(*peer);
            peer->Start(args.GetInt("port", 0));
            return peers::StartedPeer{peers::Address(*peer), [peer, server] { peer->Stop(); }};
        });
}
