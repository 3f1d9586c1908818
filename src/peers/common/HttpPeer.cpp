#include "peers/common/HttpPeer.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/socket.h>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/net/Url.h"

namespace velta::peers {

namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::vector<NameValue> SplitQuery(const std::string& text) {
    std::vector<NameValue> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string item = text.substr(start, end - start);
        if (!item.empty()) {
            const auto eq = item.find('=');
            if (eq == std::string::npos)
                out.emplace_back(net::PercentDecode(item), "");
            else
                out.emplace_back(net::PercentDecode(item.substr(0, eq)),
                                 net::PercentDecode(item.substr(eq + 1)));
        }
        start = end + 1;
    }
    return out;
}

std::string Subject(const SSL* ssl) {
    if (!ssl)
        return {};
    X509* cert = SSL_get1_peer_certificate(ssl);
    if (!cert)
        return {};
    char buffer[512] = {0};
    X509_NAME_oneline(X509_get_subject_name(cert), buffer, sizeof buffer - 1);
    X509_free(cert);
    return buffer;
}

// Drops the TCP connection of a request, so that the client gets no reply.
void DropConnection(int localPort, int remotePort) {
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir)
        return;
    while (dirent* entry = ::readdir(dir)) {
        const int fd = std::atoi(entry->d_name);
        if (fd <= 2)
            continue;
        sockaddr_storage local{}, peer{};
        socklen_t localLength = sizeof local, peerLength = sizeof peer;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0)
            continue;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0)
            continue;
        if (local.ss_family != AF_INET || peer.ss_family != AF_INET)
            continue;
        const auto* l = reinterpret_cast<sockaddr_in*>(&local);
        const auto* p = reinterpret_cast<sockaddr_in*>(&peer);
        if (ntohs(l->sin_port) == localPort && ntohs(p->sin_port) == remotePort) {
            ::shutdown(fd, SHUT_RDWR);
            break;
        }
    }
    ::closedir(dir);
}

struct ScriptedFault {
    std::string method;
    std::string path;
    Fault fault;
    int times = 1;
};

}  // namespace

std::string RecordedRequest::Header(const std::string& name) const {
    const std::string wanted = Lower(name);
    for (const auto& header : headers)
        if (Lower(header.name) == wanted)
            return header.value;
    return {};
}

std::string RecordedRequest::Field(const std::string& name) const {
    for (const auto& [key, value] : form)
        if (key == name)
            return value;
    return {};
}

std::string RecordedRequest::Query(const std::string& name) const {
    for (const auto& [key, value] : query)
        if (key == name)
            return value;
    return {};
}

struct HttpPeer::Impl {
    PeerOptions options;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool stopping = false;
    std::map<std::pair<std::string, std::string>, Handler> handlers;
    Handler fallback;
    std::deque<ScriptedFault> faults;
    std::vector<RecordedRequest> requests;

    void Serve(const httplib::Request& req, httplib::Response& res);
};

void HttpPeer::Impl::Serve(const httplib::Request& req, httplib::Response& res) {
    RecordedRequest record;
    record.method = req.method;
    record.path = req.path;
    record.target = req.target;
    if (const auto q = req.target.find('?'); q != std::string::npos)
        record.query = SplitQuery(req.target.substr(q + 1));
    for (const auto& [name, value] : req.headers)
        record.headers.push_back({name, value});
    record.body = req.body;
    if (Lower(req.get_header_value("Content-Type")).rfind("application/x-www-form-urlencoded", 0) ==
        0)
        record.form = net::FormFields::Decode(req.body).Fields();
    record.clientCertificate = Subject(req.ssl);

    std::optional<Fault> fault;
    Handler handler;
    {
        std::lock_guard lock(mutex);
        requests.push_back(record);
        for (auto it = faults.begin(); it != faults.end(); ++it) {
            if ((it->method.empty() || it->method == req.method) &&
                (it->path.empty() || it->path == req.path)) {
                fault = it->fault;
                if (--it->times <= 0)
                    faults.erase(it);
                break;
            }
        }
        auto found = handlers.find({req.method, req.path});
        if (found == handlers.end())
            found = handlers.find({"*", req.path});
        if (found != handlers.end())
            handler = found->second;
        else
            handler = fallback;
    }
    changed.notify_all();

    if (fault && fault->delay.count() > 0) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, fault->delay, [&] { return stopping; });
    }
    if (fault && fault->closeWithoutReply) {
        DropConnection(req.local_port, req.remote_port);
        res.status = 500;
        return;
    }
    Reply reply;
    if (handler) {
        reply = handler(record);
    } else {
        reply.status = 404;
        reply.contentType = "text/plain";
    }
    if (fault && fault->status)
        reply.status = *fault->status;
    if (fault && fault->body) {
        reply.body = *fault->body;
        reply.contentType = fault->contentType;
    }
    res.status = reply.status;
    for (const auto& header : reply.headers)
        res.set_header(header.name.c_str(), header.value);
    res.set_content(reply.body, reply.contentType.c_str());
}

HttpPeer::HttpPeer(PeerOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
}

HttpPeer::~HttpPeer() {
    Stop();
}

void HttpPeer::On(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->handlers[{method, path}] = std::move(handler);
}

void HttpPeer::OnAnyOther(Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->fallback = std::move(handler);
}

void HttpPeer::ScriptFault(const std::string& method, const std::string& path, Fault fault,
                           int times) {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.push_back({method, path, std::move(fault), times});
}

void HttpPeer::Start(int port) {
    if (impl_->server)
        return;
    // A client that goes away mid-reply must not end the serving process.
    std::signal(SIGPIPE, SIG_IGN);
    const PeerOptions& o = impl_->options;
    if (!o.certificateFile.empty()) {
        impl_->server = std::make_unique<httplib::SSLServer>(
            o.certificateFile.c_str(), o.keyFile.c_str(),
            o.clientCaFile.empty() ? nullptr : o.clientCaFile.c_str());
        if (!impl_->server->is_valid()) {
            impl_->server.reset();
            throw std::runtime_error("the peer's certificate or key cannot be read");
        }
    } else {
        impl_->server = std::make_unique<httplib::Server>();
    }
    auto& server = *impl_->server;
    server.set_keep_alive_max_count(100000);
    server.set_tcp_nodelay(true);
    // An idle kept-alive connection closes soon, so that Stop never waits long.
    server.set_keep_alive_timeout(1);
    server.set_payload_max_length(64u * 1024 * 1024);
    auto serve = [impl = impl_.get()](const httplib::Request& req, httplib::Response& res) {
        impl->Serve(req, res);
    };
    server.Get(".*", serve);
    server.Post(".*", serve);
    server.Put(".*", serve);
    server.Patch(".*", serve);
    server.Delete(".*", serve);
    server.Options(".*", serve);
    if (port == 0) {
        impl_->port = server.bind_to_any_port("127.0.0.1");
    } else {
        impl_->port = server.bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (impl_->port <= 0) {
        impl_->server.reset();
        throw std::runtime_error("the peer cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = false;
    }
    impl_->thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void HttpPeer::Stop() {
    if (!impl_->server)
        return;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    impl_->server->stop();
    if (impl_->thread.joinable())
        impl_->thread.join();
    impl_->server.reset();
}

int HttpPeer::Port() const noexcept {
    return impl_->port;
}

bool HttpPeer::Tls() const noexcept {
    return !impl_->options.certificateFile.empty();
}

std::string HttpPeer::BaseUrl() const {
    return std::string(Tls() ? "https" : "http") + "://127.0.0.1:" + std::to_string(impl_->port);
}

std::vector<RecordedRequest> HttpPeer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

std::size_t HttpPeer::RequestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests.size();
}

void HttpPeer::ClearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->requests.clear();
}

bool HttpPeer::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, timeout, [&] { return impl_->requests.size() >= count; });
}

}  // namespace velta::peers
