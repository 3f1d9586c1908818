// velta-sefaz-sim: the tax authority's NF-e web services for the demo and
// for manual checks, on 127.0.0.1 over HTTPS with client certificates.
//
//   velta-sefaz-sim --certificate PEM --key PEM --client-ca PEM
//                   [--port N] [--ready-file FILE] [--servers-file FILE]
//                   [--registry FILE] [--ambiente 1|2]
//
// --servers-file writes the kit's servers file for the address it listens
// on; --registry reads taxpayers, one a line: CNPJ;UF;IE;NAME;cSit;CITY.

#include <cstdio>
#include <fstream>
#include <sstream>

#include "peers/common/PeerMain.h"
#include "peers/sefaz/SefazPeer.h"
#include "platform/os/IniFile.h"

using namespace velta;

int main(int argc, char** argv) {
    try {
        peers::BlockStopSignals();
        const peers::PeerArguments args(argc, argv);
        peers::PeerOptions options;
        options.certificateFile = args.Get("certificate");
        options.keyFile = args.Get("key");
        options.clientCaFile = args.Get("client-ca");
        if (options.certificateFile.empty() || options.keyFile.empty() ||
            options.clientCaFile.empty()) {
            std::fprintf(
                stderr,
                "usage: velta-sefaz-sim --certificate PEM --key PEM --client-ca PEM "
                "[--port N] [--ready-file FILE] [--servers-file FILE] [--registry FILE]\n");
            return 2;
        }
        peers::SefazOptions sefaz;
        sefaz.schemasFolder = args.Get("schemas", VELTA_FISCAL_SCHEMAS);
        sefaz.tpAmb = args.GetInt("ambiente", 2);
        peers::SefazSimulator simulator(sefaz);
        if (args.Has("registry")) {
            std::ifstream in(args.Get("registry"));
            std::string line;
            while (std::getline(in, line)) {
                std::vector<std::string> f;
                std::stringstream parts(line);
                std::string part;
                while (std::getline(parts, part, ';'))
                    f.push_back(part);
                if (f.size() >= 6)
                    simulator.AddContribuinte({f[0], f[1], f[2], f[3], f[4], f[5]});
            }
        }
        peers::SefazPeer peer(simulator, options);
        peer.Start(args.GetInt("port", 0));
        if (args.Has("servers-file"))
            os::WriteFileAtomically(args.Get("servers-file"),
                                    peers::ServersFile(peer.BaseUrl(), {"SP", "MG", "RS", "PR",
                                                                        "SVC-AN", "SVC-RS", "AN"}),
                                    0644);
        peers::AnnounceReady("velta-sefaz-sim", "127.0.0.1:" + std::to_string(peer.Http().Port()),
                             args.Get("ready-file"));
        peers::WaitForStop();
        peer.Stop();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velta-sefaz-sim: %s\n", e.what());
        return 1;
    }
}
