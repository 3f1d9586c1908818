#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/Http.h"

namespace velta::peers {

using net::HttpHeader;
using net::NameValue;

// One request as the peer received it.
struct RecordedRequest {
    std::string method;
    std::string path;              // decoded
    std::string target;            // path and query as sent
    std::vector<NameValue> query;  // decoded, in order
    std::vector<HttpHeader> headers;
    std::string body;
    std::vector<NameValue> form;    // decoded form fields, in order (form bodies only)
    std::string clientCertificate;  // subject of the client's certificate, if any

    // The first header of that name (case-insensitive); empty when absent.
    std::string Header(const std::string& name) const;
    // The first form field or query value of that name.
    std::string Field(const std::string& name) const;
    std::string Query(const std::string& name) const;
};

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<HttpHeader> headers;
};

// What the next matching requests get instead of the normal reply.
struct Fault {
    std::optional<int> status;        // this status instead
    std::optional<std::string> body;  // this body instead
    std::string contentType = "application/json";
    std::chrono::milliseconds delay{0};  // wait before answering
    bool closeWithoutReply = false;      // drop the connection, answer nothing
};

struct PeerOptions {
    // HTTPS when both are given (PEM files).
    std::string certificateFile;
    std::string keyFile;
    // When given, every client must show a certificate issued by this CA.
    std::string clientCaFile;
};

// The base of every stand-in server: listens on 127.0.0.1 (port 0 takes a
// free port), HTTP or HTTPS, records every request, answers through the
// handlers set with On() and through scripted faults. It serves on threads
// of its own; every member may be called from any thread.
class HttpPeer {
public:
    using Handler = std::function<Reply(const RecordedRequest&)>;

    explicit HttpPeer(PeerOptions options = {});
    ~HttpPeer();
    HttpPeer(const HttpPeer&) = delete;
    HttpPeer& operator=(const HttpPeer&) = delete;

    // The handler of one method and exact path; "*" as the method matches
    // any. A request without handler gets 404 with an empty body.
    void On(const std::string& method, const std::string& path, Handler handler);
    // The handler of every request no On() handler matches.
    void OnAnyOther(Handler handler);

    // The next `times` requests of that method and path (empty: any) get the
    // fault; faults are used in the order they were scripted.
    void ScriptFault(const std::string& method, const std::string& path, Fault fault,
                     int times = 1);

    // Starts serving; throws when the port cannot be bound. Port 0 asks the
    // system for a free port.
    void Start(int port = 0);
    void Stop();

    int Port() const noexcept;
    bool Tls() const noexcept;
    // "http://127.0.0.1:PORT" (or https), without a trailing slash.
    std::string BaseUrl() const;

    std::vector<RecordedRequest> Requests() const;
    std::size_t RequestCount() const;
    void ClearRequests();
    // Waits until at least `count` requests were received.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velta::peers
