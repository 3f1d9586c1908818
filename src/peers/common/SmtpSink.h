#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velta::peers {

// One message as the sink received it.
struct ReceivedMail {
    std::string from;                     // MAIL FROM address, without <>
    std::vector<std::string> recipients;  // RCPT TO addresses
    std::string data;                     // the message text, dot-unstuffed, CRLF line ends
    std::string authUser;                 // empty when the client did not authenticate
    std::string authMechanism;            // "PLAIN" or "LOGIN"
    bool tls = false;                     // the message came over TLS
};

struct SmtpOptions {
    // With both, the sink offers STARTTLS, or speaks TLS from the first byte
    // when implicitTls.
    std::string certificateFile;
    std::string keyFile;
    bool implicitTls = false;
    // When given, AUTH must carry them and MAIL needs a successful AUTH.
    std::string user;
    std::string password;
};

// An SMTP sink on 127.0.0.1 (RFC 5321: EHLO/HELO, AUTH PLAIN and LOGIN of
// RFC 4954, STARTTLS, MAIL, RCPT, DATA, RSET, NOOP, QUIT) that keeps every
// message. Serves on threads of its own; members may be called from any
// thread.
class SmtpSink {
public:
    enum class Mode {
        Accept,           // takes every message
        RefuseAuth,       // 535 at AUTH
        RefuseRecipient,  // 550 at RCPT
        DropConnection    // closes the connection after MAIL, without a reply
    };

    explicit SmtpSink(SmtpOptions options = {});
    ~SmtpSink();
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    void Start(int port = 0);
    void Stop();
    int Port() const noexcept;

    void SetMode(Mode mode);
    // Called (on the connection's thread) for every message accepted.
    void OnMail(std::function<void(const ReceivedMail&)> handler);

    std::vector<ReceivedMail> Mails() const;
    bool WaitForMails(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velta::peers
