/*
 * Answers HTTP requests in tests from queues of prepared replies, one queue per method and path,
 * and makes certificates for tests over TLS. Reply fills a queue and registers one handler for it;
 * the handler takes replies out under the same mutex, since requests and test code may touch the
 * queues at once.
 */
#include "support/net/FakeHttpServer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace velta::testing {

TempDir::TempDir() {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset and falls back to /tmp.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/velta-test-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

FakeHttpServer::FakeHttpServer(peers::PeerOptions options) : HttpPeer(std::move(options)) {
    Start();
}

FakeHttpServer& FakeHttpServer::Reply(const std::string& method, const std::string& path,
                                      int status, std::string body, std::string contentType) {
    peers::Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.contentType = std::move(contentType);
    return Reply(method, path, std::move(reply));
}

FakeHttpServer& FakeHttpServer::Reply(const std::string& method, const std::string& path,
                                      peers::Reply reply) {
    bool first = false;
    {
        std::lock_guard lock(mutex_);
        auto& queue = replies_[{method, path}];
        // A queue is empty only before its first reply, as the handler keeps the last one. Reading
        // this before the clear below ensures the handler is registered just once.
        first = queue.replies.empty();
        // A last reply that was already served gives way to the new one, while unserved replies
        // stay in line. Replies A and B set together answer A, B, B; A set and served, then B set,
        // answers B next.
        if (queue.lastServed)
            queue.replies.clear();
        queue.lastServed = false;
        queue.replies.push_back(std::move(reply));
    }
    if (first) {
        On(method, path, [this, key = std::make_pair(method, path)](const peers::RecordedRequest&) {
            std::lock_guard lock(mutex_);
            auto& queue = replies_[key];
            peers::Reply next = queue.replies.front();
            if (queue.replies.size() > 1)
                queue.replies.pop_front();
            else
                queue.lastServed = true;
            return next;
        });
    }
    return *this;
}

peers::RecordedRequest FakeHttpServer::OnlyRequest() const {
    const auto requests = Requests();
    EXPECT_EQ(requests.size(), 1u);
    // EXPECT_EQ records a failure but does not stop the test, so an empty list must not reach
    // front().
    return requests.empty() ? peers::RecordedRequest{} : requests.front();
}

HttpTestPki::HttpTestPki() {
    ca = peers::MakeCertificateAuthority(dir.Path(), "ca", "Velta Test CA");
    otherCa = peers::MakeCertificateAuthority(dir.Path(), "other-ca", "Other Test CA");
    server = peers::IssueCertificate(ca, dir.Path(), "server", "127.0.0.1", true, "server-p12");
    client =
        peers::IssueCertificate(ca, dir.Path(), "client", "Cliente Teste", false, kClientPassword);
    // Issued by the other CA, so it does not chain to the one ServerOptions names for client
    // certificates.
    otherClient = peers::IssueCertificate(otherCa, dir.Path(), "other-client", "Outro Cliente",
                                          false, kClientPassword);
}

peers::PeerOptions HttpTestPki::ServerOptions(bool requireClientCertificate) const {
    peers::PeerOptions options;
    options.certificateFile = server.certificateFile;
    options.keyFile = server.keyFile;
    if (requireClientCertificate)
        options.clientCaFile = ca.certificateFile;
    return options;
}

}  // namespace velta::testing
