// The stand-in servers' HTTP/1.1 server: a thread per connection, keep-alive,
// Content-Length and chunked bodies, "Expect: 100-continue", and TLS through
// OpenSSL with an optional client-certificate check. Requests are recorded as
// they came: header values byte for byte (no decoding), so that a server can
// split a cookie whose values are percent-encoded.

#include "peers/common/HttpPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/net/Url.h"

namespace velta::peers {

namespace {

constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
constexpr std::size_t kMaxBodyBytes = 64u * 1024 * 1024;
// A kept-alive connection that stays idle this long is closed.
constexpr int kIdleSeconds = 30;

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string TrimBlanks(std::string_view text) {
    std::size_t a = 0, b = text.size();
    while (a < b && (text[a] == ' ' || text[a] == '\t'))
        ++a;
    while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t' || text[b - 1] == '\r'))
        --b;
    return std::string(text.substr(a, b - a));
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

std::string Subject(SSL* ssl) {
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

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 413:
            return "Payload Too Large";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return "Status";
    }
}

struct ScriptedFault {
    std::string method;
    std::string path;
    Fault fault;
    int times = 1;
};

struct SslContextDeleter {
    void operator()(SSL_CTX* ctx) const { SSL_CTX_free(ctx); }
};

// One accepted connection: its socket, its TLS session (when TLS), and a
// buffer of what was read but not used yet.
class Connection {
public:
    Connection(int fd, SSL* ssl) : fd_(fd), ssl_(ssl) {}
    ~Connection() {
        if (ssl_)
            SSL_free(ssl_);
        if (fd_ >= 0)
            ::close(fd_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int Fd() const { return fd_; }
    SSL* Ssl() const { return ssl_; }

    // Reads until the buffer holds `wanted` bytes; false at the end of the
    // stream or on an error.
    bool Fill(std::size_t wanted) {
        while (buffer_.size() < wanted)
            if (!ReadMore())
                return false;
        return true;
    }
    // The text up to and including `marker`, taken off the buffer; false when
    // the stream ends first or `limit` bytes pass without it.
    bool ReadUntil(std::string_view marker, std::size_t limit, std::string& out) {
        std::size_t from = 0;
        for (;;) {
            const auto at = buffer_.find(marker, from);
            if (at != std::string::npos) {
                out = buffer_.substr(0, at + marker.size());
                buffer_.erase(0, at + marker.size());
                return true;
            }
            if (buffer_.size() > limit)
                return false;
            from = buffer_.size() >= marker.size() ? buffer_.size() - marker.size() + 1 : 0;
            if (!ReadMore())
                return false;
        }
    }
    std::string Take(std::size_t n) {
        std::string out = buffer_.substr(0, n);
        buffer_.erase(0, n);
        return out;
    }
    bool Write(std::string_view data) {
        while (!data.empty()) {
            ssize_t n;
            if (ssl_) {
                n = SSL_write(ssl_, data.data(), static_cast<int>(data.size()));
                if (n <= 0)
                    return false;
            } else {
                n = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    return false;
            }
            data.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }
    void Drop() { ::shutdown(fd_, SHUT_RDWR); }

private:
    bool ReadMore() {
        char chunk[16384];
        for (;;) {
            ssize_t n;
            if (ssl_) {
                n = SSL_read(ssl_, chunk, sizeof chunk);
            } else {
                n = ::recv(fd_, chunk, sizeof chunk, 0);
                if (n < 0 && errno == EINTR)
                    continue;
            }
            if (n <= 0)
                return false;
            buffer_.append(chunk, static_cast<std::size_t>(n));
            return true;
        }
    }

    int fd_;
    SSL* ssl_;
    std::string buffer_;
};

struct ConnectionSlot {
    std::thread thread;
    std::atomic<int> fd{-1};
    std::atomic<bool> finished{false};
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
    std::unique_ptr<SSL_CTX, SslContextDeleter> tls;
    int listenFd = -1;
    int port = 0;
    std::thread acceptor;
    std::atomic<bool> running{false};

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool stopping = false;
    std::map<std::pair<std::string, std::string>, Handler> handlers;
    Handler fallback;
    std::deque<ScriptedFault> faults;
    std::vector<RecordedRequest> requests;

    std::mutex connectionsMutex;
    std::list<std::unique_ptr<ConnectionSlot>> connections;

    void Accept();
    void Serve(int fd, ConnectionSlot& slot);
    // One request of the connection; false when the connection must end.
    bool ServeOne(Connection& connection);
    Reply Answer(RecordedRequest& record, bool& drop);
    void ReapFinished();
};

void HttpPeer::Impl::ReapFinished() {
    std::lock_guard lock(connectionsMutex);
    for (auto it = connections.begin(); it != connections.end();) {
        if ((*it)->finished) {
            if ((*it)->thread.joinable())
                (*it)->thread.join();
            it = connections.erase(it);
        } else {
            ++it;
        }
    }
}

void HttpPeer::Impl::Accept() {
    for (;;) {
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (!running)
                return;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            return;
        }
        if (!running) {
            ::close(fd);
            return;
        }
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        timeval idle{kIdleSeconds, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &idle, sizeof idle);
        ReapFinished();
        std::lock_guard lock(connectionsMutex);
        auto slot = std::make_unique<ConnectionSlot>();
        slot->fd = fd;
        ConnectionSlot& ref = *slot;
        connections.push_back(std::move(slot));
        ref.thread = std::thread([this, fd, &ref] { Serve(fd, ref); });
    }
}

void HttpPeer::Impl::Serve(int fd, ConnectionSlot& slot) {
    SSL* ssl = nullptr;
    if (tls) {
        ssl = SSL_new(tls.get());
        if (ssl)
            SSL_set_fd(ssl, fd);
        if (!ssl || SSL_accept(ssl) != 1) {
            ERR_clear_error();
            if (ssl)
                SSL_free(ssl);
            {
                std::lock_guard lock(connectionsMutex);
                slot.fd = -1;
            }
            ::close(fd);
            slot.finished = true;
            return;
        }
    }
    {
        Connection connection(fd, ssl);
        while (running && ServeOne(connection)) {
        }
        if (ssl)
            SSL_shutdown(ssl);
        ERR_clear_error();
        std::lock_guard lock(connectionsMutex);
        slot.fd = -1;
    }
    slot.finished = true;
}

bool HttpPeer::Impl::ServeOne(Connection& connection) {
    std::string head;
    if (!connection.ReadUntil("\r\n\r\n", kMaxHeaderBytes, head))
        return false;
    RecordedRequest record;
    std::string version;
    {
        const auto lineEnd = head.find("\r\n");
        const std::string line = head.substr(0, lineEnd);
        const auto a = line.find(' ');
        const auto b = a == std::string::npos ? a : line.find(' ', a + 1);
        if (a == std::string::npos || b == std::string::npos) {
            connection.Write(
                "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            return false;
        }
        record.method = line.substr(0, a);
        record.target = line.substr(a + 1, b - a - 1);
        version = line.substr(b + 1);
        std::size_t at = lineEnd + 2;
        while (at < head.size()) {
            const auto end = head.find("\r\n", at);
            if (end == std::string::npos || end == at)
                break;
            const std::string header = head.substr(at, end - at);
            at = end + 2;
            const auto colon = header.find(':');
            if (colon == std::string::npos)
                continue;
            record.headers.push_back(
                {TrimBlanks(header.substr(0, colon)), TrimBlanks(header.substr(colon + 1))});
        }
    }
    const auto q = record.target.find('?');
    record.path = net::PercentDecode(record.target.substr(0, q));
    if (q != std::string::npos)
        record.query = SplitQuery(record.target.substr(q + 1));

    const std::string connectionHeader = Lower(record.Header("Connection"));
    bool keepAlive = version == "HTTP/1.1"
                         ? connectionHeader.find("close") == std::string::npos
                         : connectionHeader.find("keep-alive") != std::string::npos;

    if (Lower(record.Header("Expect")) == "100-continue")
        connection.Write("HTTP/1.1 100 Continue\r\n\r\n");
    if (Lower(record.Header("Transfer-Encoding")).find("chunked") != std::string::npos) {
        for (;;) {
            std::string sizeLine;
            if (!connection.ReadUntil("\r\n", 1024, sizeLine))
                return false;
            const std::size_t size = std::strtoul(sizeLine.c_str(), nullptr, 16);
            if (record.body.size() + size > kMaxBodyBytes)
                return false;
            if (size == 0) {
                std::string trailer;
                do {
                    if (!connection.ReadUntil("\r\n", kMaxHeaderBytes, trailer))
                        return false;
                } while (trailer != "\r\n");
                break;
            }
            if (!connection.Fill(size + 2))
                return false;
            record.body += connection.Take(size);
            connection.Take(2);
        }
    } else if (const std::string length = record.Header("Content-Length"); !length.empty()) {
        const unsigned long long size = std::strtoull(length.c_str(), nullptr, 10);
        if (size > kMaxBodyBytes) {
            connection.Write(
                "HTTP/1.1 413 Payload Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            return false;
        }
        if (!connection.Fill(size))
            return false;
        record.body = connection.Take(size);
    }
    if (Lower(record.Header("Content-Type")).rfind("application/x-www-form-urlencoded", 0) == 0)
        record.form = net::FormFields::Decode(record.body).Fields();
    record.clientCertificate = Subject(connection.Ssl());

    bool drop = false;
    const Reply reply = Answer(record, drop);
    if (drop) {
        connection.Drop();
        return false;
    }
    std::string out =
        "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
    if (!reply.contentType.empty())
        out += "Content-Type: " + reply.contentType + "\r\n";
    out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    for (const auto& header : reply.headers)
        out += header.name + ": " + header.value + "\r\n";
    if (!running)
        keepAlive = false;
    out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    if (record.method != "HEAD")
        out += reply.body;
    if (!connection.Write(out))
        return false;
    return keepAlive;
}

Reply HttpPeer::Impl::Answer(RecordedRequest& record, bool& drop) {
    std::optional<Fault> fault;
    Handler handler;
    {
        std::lock_guard lock(mutex);
        requests.push_back(record);
        for (auto it = faults.begin(); it != faults.end(); ++it) {
            if ((it->method.empty() || it->method == record.method) &&
                (it->path.empty() || it->path == record.path)) {
                fault = it->fault;
                if (--it->times <= 0)
                    faults.erase(it);
                break;
            }
        }
        auto found = handlers.find({record.method, record.path});
        if (found == handlers.end())
            found = handlers.find({"*", record.path});
        handler = found != handlers.end() ? found->second : fallback;
    }
    changed.notify_all();

    if (fault && fault->delay.count() > 0) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, fault->delay, [&] { return stopping; });
    }
    if (fault && fault->closeWithoutReply) {
        drop = true;
        return {};
    }
    Reply reply;
    if (handler) {
        try {
            reply = handler(record);
        } catch (const std::exception& e) {
            reply = Reply{};
            reply.status = 500;
            reply.contentType = "text/plain";
            reply.body = e.what();
        }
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
    return reply;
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
    if (impl_->running)
        return;
    // A client that goes away mid-reply must not end the serving process.
    std::signal(SIGPIPE, SIG_IGN);
    const PeerOptions& o = impl_->options;
    if (!o.certificateFile.empty()) {
        std::unique_ptr<SSL_CTX, SslContextDeleter> ctx(SSL_CTX_new(TLS_server_method()));
        bool ok = ctx != nullptr;
        ok = ok && SSL_CTX_use_certificate_chain_file(ctx.get(), o.certificateFile.c_str()) == 1;
        ok = ok && SSL_CTX_use_PrivateKey_file(ctx.get(), o.keyFile.c_str(), SSL_FILETYPE_PEM) == 1;
        ok = ok && SSL_CTX_check_private_key(ctx.get()) == 1;
        if (ok && !o.clientCaFile.empty()) {
            ok = SSL_CTX_load_verify_locations(ctx.get(), o.clientCaFile.c_str(), nullptr) == 1;
            if (ok) {
                SSL_CTX_set_client_CA_list(ctx.get(),
                                           SSL_load_client_CA_file(o.clientCaFile.c_str()));
                SSL_CTX_set_verify(ctx.get(), SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT,
                                   nullptr);
            }
        }
        ERR_clear_error();
        if (!ok)
            throw std::runtime_error("the peer's certificate or key cannot be read");
        impl_->tls = std::move(ctx);
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("the peer cannot open a socket");
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 128) != 0) {
        ::close(fd);
        throw std::runtime_error("the peer cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    impl_->listenFd = fd;
    impl_->port = ntohs(address.sin_port);
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = false;
    }
    impl_->running = true;
    impl_->acceptor = std::thread([impl = impl_.get()] { impl->Accept(); });
}

void HttpPeer::Stop() {
    if (!impl_->running)
        return;
    impl_->running = false;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    ::shutdown(impl_->listenFd, SHUT_RDWR);
    if (impl_->acceptor.joinable())
        impl_->acceptor.join();
    ::close(impl_->listenFd);
    impl_->listenFd = -1;
    std::list<std::unique_ptr<ConnectionSlot>> connections;
    {
        std::lock_guard lock(impl_->connectionsMutex);
        for (auto& slot : impl_->connections) {
            const int fd = slot->fd;
            if (fd >= 0)
                ::shutdown(fd, SHUT_RDWR);
        }
        connections.swap(impl_->connections);
    }
    for (auto& slot : connections)
        if (slot->thread.joinable())
            slot->thread.join();
    impl_->tls.reset();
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
