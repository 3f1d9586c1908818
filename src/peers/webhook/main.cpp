// velta-webhook-peer: the demo's webhook receiver. Answers every POST that
// carries the expected Basic credentials with 200
// {"status":"OK","message":"Reclassificação recebida"} and keeps the body as
// a file in the folder given; a request without them gets 401 with an empty
// body.
//
//   velta-webhook-peer --folder DIR --user USER [--port N] [--ready-file FILE]
//                      [--certificate PEM --key PEM]
//   The password is read from the environment variable VELTA_WEBHOOK_PASSWORD.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "peers/common/HttpPeer.h"
#include "peers/common/PeerMain.h"
#include "platform/os/IniFile.h"
#include "platform/rtl/Base64.h"

using namespace velta;

int main(int argc, char** argv) {
    try {
        peers::BlockStopSignals();
        const peers::PeerArguments args(argc, argv);
        const std::string folder = args.Get("folder");
        const std::string user = args.Get("user");
        const char* password = std::getenv("VELTA_WEBHOOK_PASSWORD");
        if (folder.empty() || user.empty() || !password || !*password) {
            std::fprintf(
                stderr,
                "usage: VELTA_WEBHOOK_PASSWORD=... velta-webhook-peer --folder DIR --user USER "
                "[--port N] [--ready-file FILE]\n");
            return 2;
        }
        std::filesystem::create_directories(folder);
        const std::string expected = "Basic " + rtl::EncodeBase64(user + ":" + password);

        peers::PeerOptions options;
        options.certificateFile = args.Get("certificate");
        options.keyFile = args.Get("key");
        peers::HttpPeer peer(options);
        std::mutex mutex;
        int sequence = 0;
        peer.OnAnyOther([&](const peers::RecordedRequest& request) {
            peers::Reply reply;
            if (request.Header("Authorization") != expected) {
                reply.status = 401;
                reply.contentType = "text/plain";
                return reply;
            }
            if (request.method != "POST") {
                reply.status = 405;
                reply.contentType = "text/plain";
                return reply;
            }
            {
                std::lock_guard lock(mutex);
                const std::time_t now = std::time(nullptr);
                std::tm local{};
                ::localtime_r(&now, &local);
                char stamp[32];
                std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
                const std::string path =
                    folder + "/" + stamp + "-" + std::to_string(++sequence) + ".json";
                os::WriteFileAtomically(path, request.body, 0600);
                std::printf("velta-webhook-peer: %s %s -> %s\n", request.method.c_str(),
                            request.path.c_str(), path.c_str());
                std::fflush(stdout);
            }
            reply.body = R"({"status":"OK","message":"Reclassificação recebida"})";
            reply.contentType = "application/json; charset=utf-8";
            return reply;
        });
        peer.Start(args.GetInt("port", 0));
        peers::AnnounceReady("velta-webhook-peer",
                             peer.BaseUrl().substr(peer.BaseUrl().find("://") + 3),
                             args.Get("ready-file"));
        peers::WaitForStop();
        peer.Stop();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velta-webhook-peer: %s\n", e.what());
        return 1;
    }
}
