#include "peers/common/SmtpSink.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/rtl/Base64.h"

namespace velta::peers {

namespace {

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string AddressIn(const std::string& argument) {
    const auto open = argument.find('<');
    const auto close = argument.find('>', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos)
        return argument;
    return argument.substr(open + 1, close - open - 1);
}

// A connection, plain or TLS.
class Channel {
public:
    explicit Channel(int fd) : fd_(fd) {}
    ~Channel() {
        if (ssl_) {
            SSL_shutdown(ssl_);
            SSL_free(ssl_);
        }
    }
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    bool StartTls(SSL_CTX* ctx) {
        ssl_ = SSL_new(ctx);
        SSL_set_fd(ssl_, fd_);
        buffer_.clear();
        return SSL_accept(ssl_) == 1;
    }
    bool Tls() const { return ssl_ != nullptr; }

    bool Write(const std::string& text) {
        std::size_t done = 0;
        while (done < text.size()) {
            const int n =
                ssl_ ? SSL_write(ssl_, text.data() + done, static_cast<int>(text.size() - done))
                     : static_cast<int>(
                           ::send(fd_, text.data() + done, text.size() - done, MSG_NOSIGNAL));
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    // One line without its CRLF; false when the connection ended.
    bool ReadLine(std::string& line) {
        for (;;) {
            const auto end = buffer_.find('\n');
            if (end != std::string::npos) {
                line = buffer_.substr(0, end);
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                buffer_.erase(0, end + 1);
                return true;
            }
            if (buffer_.size() > 1024 * 1024)
                return false;
            char chunk[4096];
            const int n = ssl_ ? SSL_read(ssl_, chunk, sizeof chunk)
                               : static_cast<int>(::recv(fd_, chunk, sizeof chunk, 0));
            if (n <= 0)
                return false;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

private:
    int fd_;
    SSL* ssl_ = nullptr;
    std::string buffer_;
};

}  // namespace

struct SmtpSink::Impl {
    SmtpOptions options;
    SSL_CTX* ctx = nullptr;
    int listener = -1;
    int wake[2] = {-1, -1};
    int port = 0;
    std::thread acceptor;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    Mode mode = Mode::Accept;
    std::function<void(const ReceivedMail&)> handler;
    std::vector<ReceivedMail> mails;
    std::list<std::thread> sessions;
    std::vector<int> openFds;
    bool stopping = false;

    void Accept();
    void Session(int fd);
    void Close(int fd) {
        {
            std::lock_guard lock(mutex);
            openFds.erase(std::remove(openFds.begin(), openFds.end(), fd), openFds.end());
        }
        ::close(fd);
    }
};

void SmtpSink::Impl::Accept() {
    for (;;) {
        pollfd fds[2] = {{listener, POLLIN, 0}, {wake[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0)
            continue;
        if (fds[1].revents)
            return;
        if (!(fds[0].revents & POLLIN))
            continue;
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        timeval timeout{30, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        std::lock_guard lock(mutex);
        if (stopping) {
            ::close(fd);
            return;
        }
        openFds.push_back(fd);
        sessions.emplace_back([this, fd] { Session(fd); });
    }
}

void SmtpSink::Impl::Session(int fd) {
    Channel channel(fd);
    const bool tlsAvailable = ctx != nullptr;
    if (options.implicitTls && !channel.StartTls(ctx)) {
        Close(fd);
        return;
    }
    Mode current;
    {
        std::lock_guard lock(mutex);
        current = mode;
    }
    channel.Write("220 velta-mail ESMTP sink\r\n");
    ReceivedMail mail;
    std::string authUser, authMechanism;
    std::string line;
    auto checkAuth = [&](const std::string& user, const std::string& password,
                         const std::string& mechanism) {
        if (current == Mode::RefuseAuth ||
            (!options.user.empty() && (user != options.user || password != options.password))) {
            channel.Write("535 5.7.8 Authentication credentials invalid\r\n");
            return;
        }
        authUser = user;
        authMechanism = mechanism;
        channel.Write("235 2.7.0 Authentication successful\r\n");
    };
    while (channel.ReadLine(line)) {
        const auto space = line.find(' ');
        const std::string verb = Upper(line.substr(0, space));
        const std::string argument = space == std::string::npos ? "" : line.substr(space + 1);
        if (verb == "EHLO") {
            std::string reply = "250-velta-mail\r\n";
            if (tlsAvailable && !channel.Tls())
                reply += "250-STARTTLS\r\n";
            reply += "250-AUTH PLAIN LOGIN\r\n250-8BITMIME\r\n250 SIZE 67108864\r\n";
            channel.Write(reply);
        } else if (verb == "HELO") {
            channel.Write("250 velta-mail\r\n");
        } else if (verb == "STARTTLS" && tlsAvailable && !channel.Tls()) {
            channel.Write("220 2.0.0 Ready to start TLS\r\n");
            if (!channel.StartTls(ctx))
                break;
            authUser.clear();
            mail = {};
        } else if (verb == "AUTH") {
            const auto sp = argument.find(' ');
            const std::string mechanism = Upper(argument.substr(0, sp));
            std::string initial = sp == std::string::npos ? "" : argument.substr(sp + 1);
            if (mechanism == "PLAIN") {
                if (initial.empty()) {
                    channel.Write("334 \r\n");
                    if (!channel.ReadLine(initial))
                        break;
                }
                const auto decoded = rtl::DecodeBase64(initial);
                const auto first = decoded ? decoded->find('\0') : std::string::npos;
                const auto second = decoded ? decoded->find('\0', first + 1) : std::string::npos;
                if (!decoded || first == std::string::npos || second == std::string::npos) {
                    channel.Write("501 5.5.2 Cannot decode the credentials\r\n");
                    continue;
                }
                checkAuth(decoded->substr(first + 1, second - first - 1),
                          decoded->substr(second + 1), "PLAIN");
            } else if (mechanism == "LOGIN") {
                std::string user64 = initial, password64;
                if (user64.empty()) {
                    channel.Write("334 VXNlcm5hbWU6\r\n");
                    if (!channel.ReadLine(user64))
                        break;
                }
                channel.Write("334 UGFzc3dvcmQ6\r\n");
                if (!channel.ReadLine(password64))
                    break;
                const auto user = rtl::DecodeBase64(user64);
                const auto password = rtl::DecodeBase64(password64);
                if (!user || !password) {
                    channel.Write("501 5.5.2 Cannot decode the credentials\r\n");
                    continue;
                }
                checkAuth(*user, *password, "LOGIN");
            } else {
                channel.Write("504 5.5.4 Unrecognized authentication type\r\n");
            }
        } else if (verb == "MAIL") {
            if (!options.user.empty() && authUser.empty()) {
                channel.Write("530 5.7.0 Authentication required\r\n");
                continue;
            }
            if (current == Mode::DropConnection)
                break;
            mail = {};
            mail.from = AddressIn(argument);
            channel.Write("250 2.1.0 Ok\r\n");
        } else if (verb == "RCPT") {
            if (current == Mode::RefuseRecipient) {
                channel.Write("550 5.1.1 Mailbox unavailable\r\n");
                continue;
            }
            mail.recipients.push_back(AddressIn(argument));
            channel.Write("250 2.1.5 Ok\r\n");
        } else if (verb == "DATA") {
            if (mail.recipients.empty()) {
                channel.Write("554 5.5.1 No valid recipients\r\n");
                continue;
            }
            channel.Write("354 End data with <CR><LF>.<CR><LF>\r\n");
            std::string data;
            bool ended = false;
            while (channel.ReadLine(line)) {
                if (line == ".") {
                    ended = true;
                    break;
                }
                if (!line.empty() && line[0] == '.')
                    line.erase(0, 1);
                data += line + "\r\n";
            }
            if (!ended)
                break;
            mail.data = std::move(data);
            mail.authUser = authUser;
            mail.authMechanism = authMechanism;
            mail.tls = channel.Tls();
            std::function<void(const ReceivedMail&)> onMail;
            {
                std::lock_guard lock(mutex);
                onMail = handler;
            }
            if (onMail)
                onMail(mail);
            {
                std::lock_guard lock(mutex);
                mails.push_back(mail);
            }
            changed.notify_all();
            mail = {};
            channel.Write("250 2.0.0 Ok: queued\r\n");
        } else if (verb == "RSET") {
            mail = {};
            channel.Write("250 2.0.0 Ok\r\n");
        } else if (verb == "NOOP") {
            channel.Write("250 2.0.0 Ok\r\n");
        } else if (verb == "QUIT") {
            channel.Write("221 2.0.0 Bye\r\n");
            break;
        } else {
            channel.Write("502 5.5.2 Command not recognized\r\n");
        }
    }
    ::shutdown(fd, SHUT_RDWR);
    Close(fd);
}

SmtpSink::SmtpSink(SmtpOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
}

SmtpSink::~SmtpSink() {
    Stop();
    if (impl_->ctx)
        SSL_CTX_free(impl_->ctx);
}

void SmtpSink::Start(int port) {
    if (impl_->listener >= 0)
        return;
    std::signal(SIGPIPE, SIG_IGN);
    const SmtpOptions& o = impl_->options;
    if (!o.certificateFile.empty() && !impl_->ctx) {
        impl_->ctx = SSL_CTX_new(TLS_server_method());
        if (!impl_->ctx ||
            SSL_CTX_use_certificate_chain_file(impl_->ctx, o.certificateFile.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(impl_->ctx, o.keyFile.c_str(), SSL_FILETYPE_PEM) != 1)
            throw std::runtime_error("the mail sink's certificate or key cannot be read");
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t length = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 64) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("the mail sink cannot listen on 127.0.0.1:" +
                                 std::to_string(port));
    }
    if (::pipe2(impl_->wake, O_CLOEXEC) != 0) {
        ::close(fd);
        throw std::runtime_error("the mail sink cannot make its wake-up pipe");
    }
    impl_->listener = fd;
    impl_->port = ntohs(addr.sin_port);
    impl_->stopping = false;
    impl_->acceptor = std::thread([impl = impl_.get()] { impl->Accept(); });
}

void SmtpSink::Stop() {
    if (impl_->listener < 0)
        return;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
        for (int fd : impl_->openFds)
            ::shutdown(fd, SHUT_RDWR);
    }
    const char byte = 1;
    [[maybe_unused]] const auto ignored = ::write(impl_->wake[1], &byte, 1);
    impl_->acceptor.join();
    std::list<std::thread> sessions;
    {
        std::lock_guard lock(impl_->mutex);
        sessions.swap(impl_->sessions);
    }
    for (auto& session : sessions)
        session.join();
    ::close(impl_->listener);
    ::close(impl_->wake[0]);
    ::close(impl_->wake[1]);
    impl_->listener = -1;
}

int SmtpSink::Port() const noexcept {
    return impl_->port;
}

void SmtpSink::SetMode(Mode mode) {
    std::lock_guard lock(impl_->mutex);
    impl_->mode = mode;
}

void SmtpSink::OnMail(std::function<void(const ReceivedMail&)> handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->handler = std::move(handler);
}

std::vector<ReceivedMail> SmtpSink::Mails() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->mails;
}

bool SmtpSink::WaitForMails(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, timeout, [&] { return impl_->mails.size() >= count; });
}

}  // namespace velta::peers
