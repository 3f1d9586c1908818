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
#include <memory>

#include "peers/common/HttpPeer.h"
#include "peers/common/PeerMain.h"
#include "platform/rtl/Base64.h"

using namespace velta;

int main(int argc, char** argv) {
    return peers::RunPeer(
        "velta-webhook-peer",
        "VELTA_WEBHOOK_PASSWORD=... velta-webhook-peer --folder DIR --user USER [--port N] "
        "[--ready-file FILE] [--certificate PEM --key PEM]",
        argc, argv, [](const peers::PeerArguments& args) {
            auto folder = std::make_shared<peers::DropFolder>(args.Required("folder"));
            const std::string user = args.Required("user");
            const char* password = std::getenv("VELTA_WEBHOOK_PASSWORD");
            if (!password || !*password)
                throw peers::UsageError("VELTA_WEBHOOK_PASSWORD is not set");
            const std::string expected = "Basic " + rtl::EncodeBase64(user + ":" + password);
            auto peer = std::make_shared<peers::HttpPeer>(peers::TlsOptions(args));
            peer->OnAnyOther([folder, expected](const peers::RecordedRequest& request) {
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
                const std::string path = folder->Keep(request.body, ".json");
                std::printf("velta-webhook-peer: %s %s -> %s\n", request.method.c_str(),
                            request.path.c_str(), path.c_str());
                std::fflush(stdout);
                reply.body = R"({"status":"OK","message":"Reclassificação recebida"})";
                reply.contentType = "application/json; charset=utf-8";
                return reply;
            });
            peer->Start(args.GetInt("port", 0));
            return peers::StartedPeer{peers::Address(*peer), [peer] { peer->Stop(); }};
        });
}
