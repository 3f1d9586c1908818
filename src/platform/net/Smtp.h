#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace velta::net {

// How the SMTP connection is protected.
enum class SmtpSecurity {
    None,      // plain text (port 25/587 without TLS)
    StartTls,  // plain connection upgraded with STARTTLS (RFC 3207); required
    Implicit   // TLS from the first byte ("smtps", port 465)
};

struct SmtpSettings {
    std::string host;
    int port = 25;
    SmtpSecurity security = SmtpSecurity::None;
    std::string user;  // no authentication when empty
    std::string password;
    std::string authMechanism;  // "PLAIN", "LOGIN"; empty: the best the server offers
    std::string caFile;         // trusted CAs (PEM); the server is always verified
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds totalTimeout{60000};
};

struct MailAttachment {
    std::string fileName;     // the name the recipient sees
    std::string contentType;  // "application/pdf"; empty: application/octet-stream
    std::string data;         // the bytes

    // Reads the file; the name defaults to the file's own.
    static MailAttachment FromFile(const std::string& path, const std::string& contentType,
                                   const std::string& fileName = {});
};

struct MailMessage {
    std::string from;  // address
    std::string fromName;
    std::vector<std::string> to;
    std::vector<std::string> cc;
    std::vector<std::string> bcc;  // receive the message, never named in it
    std::string replyTo;
    std::string subject;
    std::string text;  // text/plain, UTF-8
    std::string html;  // text/html alternative when not empty
    std::vector<MailAttachment> attachments;
};

// The message as RFC 5322 / MIME (RFC 2045-2049) text with CRLF line ends:
// UTF-8 parts in base64, non-ASCII header words as RFC 2047 encoded words,
// attachment names as RFC 2231 parameters.
std::string BuildMimeMessage(const MailMessage& message);

// Sends the message (RFC 5321) with AUTH (RFC 4954) when a user is given.
// Raises ENetError: Refusal with the server's reply text when the server
// refuses (535 at AUTH, 550 at RCPT, ...), else the transport kinds of
// HttpClient. The password never appears in a message.
void SendMail(const SmtpSettings& settings, const MailMessage& message);

}  // namespace velta::net
