// velta-mail-peer: the demo's mail drop. An SMTP sink on 127.0.0.1 that
// accepts every message (any AUTH PLAIN/LOGIN credentials, or none) and
// writes each one as an .eml file into the folder given.
//
//   velta-mail-peer --folder DIR [--port N] [--ready-file FILE]
//                   [--certificate PEM --key PEM [--implicit-tls]]

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "peers/common/PeerMain.h"
#include "peers/common/SmtpSink.h"
#include "platform/os/IniFile.h"

using namespace velta;

int main(int argc, char** argv) {
    try {
        peers::BlockStopSignals();
        const peers::PeerArguments args(argc, argv);
        const std::string folder = args.Get("folder");
        if (folder.empty()) {
            std::fprintf(stderr,
                         "usage: velta-mail-peer --folder DIR [--port N] [--ready-file FILE]\n");
            return 2;
        }
        std::filesystem::create_directories(folder);
        peers::SmtpOptions options;
        options.certificateFile = args.Get("certificate");
        options.keyFile = args.Get("key");
        options.implicitTls = args.Has("implicit-tls");
        peers::SmtpSink sink(options);
        std::mutex mutex;
        int sequence = 0;
        sink.OnMail([&](const peers::ReceivedMail& mail) {
            std::lock_guard lock(mutex);
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            ::localtime_r(&now, &local);
            char stamp[32];
            std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
            const std::string path =
                folder + "/" + stamp + "-" + std::to_string(++sequence) + ".eml";
            os::WriteFileAtomically(path, mail.data, 0600);
            std::printf("velta-mail-peer: %s -> %s\n", mail.from.c_str(), path.c_str());
            std::fflush(stdout);
        });
        sink.Start(args.GetInt("port", 0));
        peers::AnnounceReady("velta-mail-peer", "127.0.0.1:" + std::to_string(sink.Port()),
                             args.Get("ready-file"));
        peers::WaitForStop();
        sink.Stop();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velta-mail-peer: %s\n", e.what());
        return 1;
    }
}
