// velta-mail-peer: the demo's mail drop. An SMTP sink on 127.0.0.1 that
// accepts every message (any AUTH PLAIN/LOGIN credentials, or none) and
// writes each one as an .eml file into the folder given.
//
//   velta-mail-peer --folder DIR [--port N] [--ready-file FILE]
//                   [--certificate PEM --key PEM [--implicit-tls]]

#include <cstdio>
#include <memory>

#include "peers/common/PeerMain.h"
#include "peers/common/SmtpSink.h"

using namespace velta;

int main(int argc, char** argv) {
    return peers::RunPeer(
        "velta-mail-peer",
        "velta-mail-peer --folder DIR [--port N] [--ready-file FILE] "
        "[--certificate PEM --key PEM [--implicit-tls]]",
        argc, argv, [](const peers::PeerArguments& args) {
            auto folder = std::make_shared<peers::DropFolder>(args.Required("folder"));
            const peers::PeerOptions tls = peers::TlsOptions(args);
            peers::SmtpOptions options;
            options.certificateFile = tls.certificateFile;
            options.keyFile = tls.keyFile;
            options.implicitTls = args.Has("implicit-tls");
            auto sink = std::make_shared<peers::SmtpSink>(options);
            sink->OnMail([folder](const peers::ReceivedMail& mail) {
                const std::string path = folder->Keep(mail.data, ".eml");
                std::printf("velta-mail-peer: %s -> %s\n", mail.from.c_str(), path.c_str());
                std::fflush(stdout);
            });
            sink->Start(args.GetInt("port", 0));
            return peers::StartedPeer{"127.0.0.1:" + std::to_string(sink->Port()),
                                      [sink] { sink->Stop(); }};
        });
}
