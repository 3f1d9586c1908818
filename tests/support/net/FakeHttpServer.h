#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "peers/common/Certificates.h"
#include "peers/common/HttpPeer.h"

namespace velta::testing {

// A private temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const noexcept { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// An HTTP(S) server on 127.0.0.1 and a free port, started at once, whose
// replies a test scripts per method and path: each call of Reply queues one
// reply, used once; the last one stays for every further request until
// another is queued. Unscripted requests
// get 404. Requests are recorded (peers::HttpPeer).
class FakeHttpServer : public peers::HttpPeer {
public:
    explicit FakeHttpServer(peers::PeerOptions options = {});
    // Stops serving before the scripted replies go.
    ~FakeHttpServer() { Stop(); }

    FakeHttpServer& Reply(const std::string& method, const std::string& path, int status,
                          std::string body, std::string contentType = "application/json");
    FakeHttpServer& Reply(const std::string& method, const std::string& path, peers::Reply reply);
    // The one request received so far (fails the test when there is not exactly one).
    peers::RecordedRequest OnlyRequest() const;

private:
    std::mutex mutex_;
    struct Queue {
        std::deque<peers::Reply> replies;
        bool lastServed = false;  // the one left has answered already
    };
    std::map<std::pair<std::string, std::string>, Queue> replies_;
};

// A test CA with a server certificate for 127.0.0.1 and a client
// certificate (PKCS#12 with kClientPassword), and a second CA with its own
// client certificate, all made in a temporary folder.
struct HttpTestPki {
    static constexpr const char* kClientPassword = "p12-teste";

    HttpTestPki();
    peers::PeerOptions ServerOptions(bool requireClientCertificate) const;

    TempDir dir;
    peers::CertificateAuthority ca;
    peers::CertificateAuthority otherCa;
    peers::IssuedCertificate server;
    peers::IssuedCertificate client;
    peers::IssuedCertificate otherClient;
};

}  // namespace velta::testing
