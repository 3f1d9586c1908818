/*
 * Builds a mail as one MIME string and delivers it with curl over SMTP. The sending function
 * checks that there is a recipient, builds the text, sets up a handle of its own and runs the
 * transfer, during which curl pulls the text through one callback and reports the server's replies
 * through another. The last refusal caught there takes precedence over curl's own error when the
 * failure is raised. Header values are checked for line breaks before use, and texts and
 * attachments travel as base64.
 */
#include "platform/net/Smtp.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/net/CurlSupport.h"
#include "platform/net/NetError.h"
#include "platform/rtl/Base64.h"

namespace velta::net {

namespace {

// Control characters, tab included, also give false, so a name or subject holding one is encoded
// instead of written as it stands. Empty text gives true.
bool IsAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80 || c < 0x20)
            return false;
    return true;
}

// A line break would end the header or SMTP command early and let the rest of the value pass for a
// new line of its own.
void CheckHeaderValue(const std::string& value) {
    if (value.find_first_of("\r\n") != std::string::npos)
        throw ENetError(NetErrorKind::BadRequest,
                        "Quebra de linha não permitida no cabeçalho da mensagem");
}

// RFC 2047 encoded word(s) when the text is not plain ASCII.
std::string EncodedWords(const std::string& text) {
    // Must come before the encoding, which would otherwise hide a line break inside base64 instead
    // of refusing it.
    CheckHeaderValue(text);
    if (IsAscii(text))
        return text;
    std::string out;
    // Chunks of whole UTF-8 characters, each word at most 75 characters.
    std::size_t start = 0;
    while (start < text.size()) {
        // 45 bytes become 60 base64 characters; with the 12 of "=?UTF-8?B?" and "?=" the word is
        // 72 long, within the limit of 75.
        std::size_t end = std::min(text.size(), start + 45);
        // A byte of the form 10xxxxxx continues a character, so a cut before it would split one.
        // With a two-byte letter at offsets 44 and 45, end moves from 45 back to 44.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        // The line break and space fold the header; readers drop the white space between adjacent
        // encoded words, so the text joins up again.
        if (!out.empty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + rtl::EncodeBase64(text.substr(start, end - start)) + "?=";
        start = end;
    }
    return out;
}

// An encoded name stays outside quotation marks, because readers do not decode encoded words
// within them. A plain name is quoted, with a backslash before each quotation mark or backslash,
// so commas and the like in it do not split the address.
std::string Mailbox(const std::string& name, const std::string& address) {
    CheckHeaderValue(address);
    if (name.empty())
        return "<" + address + ">";
    if (!IsAscii(name))
        return EncodedWords(name) + " <" + address + ">";
    std::string display = "\"";
    for (char c : name) {
        if (c == '"' || c == '\\')
            display += '\\';
        display += c;
    }
    return display + "\" <" + address + ">";
}

std::string AddressList(const std::vector<std::string>& addresses) {
    std::string out;
    for (const auto& address : addresses) {
        CheckHeaderValue(address);
        if (!out.empty())
            out += ", ";
        out += "<" + address + ">";
    }
    return out;
}

// Breaks base64 at MIME's 76-character line limit. 100 bytes encode to 136 characters, written as
// lines of 76 and 60; with two line ends that makes 140, just what is reserved. Empty input gives
// no line at all.
std::string Base64Lines(std::string_view bytes) {
    const std::string encoded = rtl::EncodeBase64(bytes);
    std::string out;
    out.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    for (std::size_t i = 0; i < encoded.size(); i += 76) {
        out.append(encoded, i, 76);
        out += "\r\n";
    }
    return out;
}

// RFC 2231 filename parameter (plain when ASCII without specials).
std::string FileNameParameter(const std::string& name) {
    CheckHeaderValue(name);
    // A quotation mark or backslash would need escaping in the quoted form, so names with either
    // take the percent form as well.
    bool plain = IsAscii(name) && name.find_first_of("\"\\") == std::string::npos;
    if (plain)
        return "filename=\"" + name + "\"";
    std::string out = "filename*=UTF-8''";
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : name) {
        // The apostrophe, asterisk and percent sign are left out of this list because they have a
        // meaning of their own in the extended syntax.
        if (std::isalnum(c) || std::strchr("!#$&+-.^_`|~", c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high four bits come first: 0xC3 gives index 12, "C", then 3, hence "%C3".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// The "=_" start cannot occur in base64, so no line of an encoded part can be mistaken for a
// delimiter, whatever the random digits are.
std::string Boundary() {
    std::random_device random;
    std::ostringstream out;
    out << "=_velta_" << std::hex << random() << random() << random();
    return out.str();
}

std::string DateHeader() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%a, %d %b %Y %H:%M:%S %z", &local);
    return buffer;
}

// The result opens with its own headers, so it can either finish the message's header block or
// follow a boundary line. The text is not converted and must already be UTF-8.
std::string TextPart(const std::string& type, const std::string& text) {
    return "Content-Type: " + type +
           "; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" + Base64Lines(text);
}

// Takes what follows the last "@": "a@b" gives "b", and an address without one gives "localhost".
std::string Domain(const std::string& address) {
    const auto at = address.rfind('@');
    return at == std::string::npos ? "localhost" : address.substr(at + 1);
}

// Reading position in a text it does not own; the string must outlive the transfer.
struct Upload {
    const std::string* text;
    std::size_t offset = 0;
};

// Hands out the next piece, and 0 once the text is used up, which tells curl the message is
// complete. With 20000 bytes and room for 16384, the calls return 16384, 3616 and 0.
size_t OnRead(char* buffer, size_t size, size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const size_t room = size * count;
    const size_t left = upload->text->size() - upload->offset;
    const size_t n = std::min(room, left);
    std::memcpy(buffer, upload->text->data() + upload->offset, n);
    upload->offset += n;
    return n;
}

struct Conversation {
    std::string refusal;  // the last 4xx or 5xx reply line
};

int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    // Only the server's replies are kept: what the client sends holds the
    // credentials.
    if (type == CURLINFO_HEADER_IN) {
        // data is not zero-terminated, so the length has to be given.
        std::string line(data, size);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        if (line.size() >= 3 && (line[0] == '4' || line[0] == '5') &&
            std::isdigit(static_cast<unsigned char>(line[1])))
            static_cast<Conversation*>(user)->refusal = line;
    }
    return 0;
}

}  // namespace

MailAttachment MailAttachment::FromFile(const std::string& path, const std::string& contentType,
                                        const std::string& fileName) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ENetError(NetErrorKind::BadRequest, "Não foi possível ler o anexo " + path);
    std::stringstream bytes;
    bytes << in.rdbuf();
    MailAttachment attachment;
    // Without a slash find_last_of gives npos, and adding 1 wraps to 0, so the whole path becomes
    // the name; "/tmp/a.pdf" gives "a.pdf".
    attachment.fileName = fileName.empty() ? path.substr(path.find_last_of('/') + 1) : fileName;
    attachment.contentType = contentType;
    attachment.data = bytes.str();
    return attachment;
}

// Bcc recipients are not written into the headers, since every reader would see them; they appear
// only in the envelope that SendMail sets up.
std::string BuildMimeMessage(const MailMessage& message) {
    std::string out;
    out += "Date: " + DateHeader() + "\r\n";
    out += "From: " + Mailbox(message.fromName, message.from) + "\r\n";
    if (!message.to.empty())
        out += "To: " + AddressList(message.to) + "\r\n";
    if (!message.cc.empty())
        out += "Cc: " + AddressList(message.cc) + "\r\n";
    if (!message.replyTo.empty())
        out += "Reply-To: " + Mailbox("", message.replyTo) + "\r\n";
    out += "Subject: " + EncodedWords(message.subject) + "\r\n";
    // substr(2) drops the "=_" in front, leaving "velta_" and the random digits as the left side
    // of the identifier.
    out += "Message-ID: <" + Boundary().substr(2) + "@" + Domain(message.from) + ">\r\n";
    out += "MIME-Version: 1.0\r\n";

    // Starts with its own Content-Type, so it fits unchanged either directly behind the message
    // headers or as the first part of a multipart/mixed message.
    std::string body;
    if (message.html.empty()) {
        body = TextPart("text/plain", message.text);
    } else {
        const std::string alternative = Boundary();
        body = "Content-Type: multipart/alternative; boundary=\"" + alternative + "\"\r\n\r\n";
        // Plain text goes before HTML because readers show the last alternative they support. Each
        // part's base64 ends in a line break, which puts the next delimiter at the start of a
        // line.
        body += "--" + alternative + "\r\n" + TextPart("text/plain", message.text);
        body += "--" + alternative + "\r\n" + TextPart("text/html", message.html);
        body += "--" + alternative + "--\r\n";
    }
    if (message.attachments.empty())
        return out + body;

    const std::string mixed = Boundary();
    out += "Content-Type: multipart/mixed; boundary=\"" + mixed + "\"\r\n\r\n";
    out += "This is a multi-part message in MIME format.\r\n";
    out += "--" + mixed + "\r\n" + body;
    for (const auto& attachment : message.attachments) {
        const std::string type =
            attachment.contentType.empty() ? "application/octet-stream" : attachment.contentType;
        // The type comes from the caller and goes straight into a header line.
        CheckHeaderValue(type);
        out += "--" + mixed + "\r\n";
        out += "Content-Type: " + type + "\r\n";
        out += "Content-Transfer-Encoding: base64\r\n";
        out += "Content-Disposition: attachment; " + FileNameParameter(attachment.fileName) +
               "\r\n\r\n";
        out += Base64Lines(attachment.data);
    }
    // The trailing "--" marks the end of the last part.
    out += "--" + mixed + "--\r\n";
    return out;
}

void SendMail(const SmtpSettings& settings, const MailMessage& message) {
    if (message.to.empty() && message.cc.empty() && message.bcc.empty())
        throw ENetError(NetErrorKind::BadRequest, "A mensagem não tem destinatário");
    const std::string text = BuildMimeMessage(message);
    const bool implicit = settings.security == SmtpSecurity::Implicit;
    const std::string address = std::string(implicit ? "smtps://" : "smtp://") + settings.host +
                                ":" + std::to_string(settings.port);

    detail::GlobalCurlInit();
    CURL* curl = curl_easy_init();
    if (!curl)
        throw ENetError(NetErrorKind::Other, "Não foi possível iniciar o cliente SMTP");
    // Frees the handle on every way out, including the exceptions raised by the address checks
    // below.
    struct Cleanup {
        CURL* curl;
        ~Cleanup() { curl_easy_cleanup(curl); }
    } cleanup{curl};

    detail::HeaderList recipients;
    // The envelope takes all three lists; this is the one place where Bcc addresses reach the
    // server.
    for (const auto* list : {&message.to, &message.cc, &message.bcc})
        for (const auto& rcpt : *list) {
            CheckHeaderValue(rcpt);
            recipients.Append("<" + rcpt + ">");
        }
    CheckHeaderValue(message.from);
    const std::string from = "<" + message.from + ">";
    // curl uses the path of an SMTP address as the name it gives in EHLO; without it the local
    // host name would be sent.
    const std::string url = address + "/" + Domain(message.from);

    Upload upload{&text};
    Conversation conversation;
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, implicit ? "smtps" : "smtp");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(settings.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.totalTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.list);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, OnRead);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    // Makes curl send a mail, with the text pulled from OnRead.
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    // curl calls the debug function only in verbose mode; with OnDebug set, nothing is printed.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, OnDebug);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &conversation);
    // CURLUSESSL_ALL makes the transfer fail when the server does not offer TLS, instead of going
    // on in plain text.
    if (settings.security == SmtpSecurity::StartTls)
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    TlsSettings tls;
    tls.caFile = settings.caFile;
    detail::ApplyTls(curl, tls);
    std::string loginOptions;
    // Without a user no login is set up at all, and the password is not used.
    if (!settings.user.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, settings.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, settings.password.c_str());
        if (!settings.authMechanism.empty()) {
            loginOptions = "AUTH=" + settings.authMechanism;
            curl_easy_setopt(curl, CURLOPT_LOGIN_OPTIONS, loginOptions.c_str());
        }
    }

    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK)
        return;
    // The forms in which the password can travel: as it is, in base64 as AUTH LOGIN sends it, and
    // as AUTH PLAIN's base64 of zero byte, user, zero byte, password. The zero bytes are built by
    // count because a "\0" literal would convert to an empty string.
    const std::vector<std::string> secrets = {
        settings.password, rtl::EncodeBase64(settings.password),
        rtl::EncodeBase64(std::string(1, '\0') + settings.user + std::string(1, '\0') +
                          settings.password)};
    const std::string reply = conversation.refusal;
    // The server's own words say more than curl's error code, so they are preferred when there are
    // any.
    if (!reply.empty()) {
        std::string masked = reply;
        // Empty entries are skipped because searching for an empty string succeeds each time, and
        // the loop would not end.
        for (const auto& secret : secrets)
            if (!secret.empty())
                for (auto at = masked.find(secret); at != std::string::npos;
                     at = masked.find(secret))
                    masked.replace(at, secret.size(), "***");
        const char* what =
            code == CURLE_LOGIN_DENIED ? "recusou a autenticação" : "recusou a mensagem";
        throw ENetError(NetErrorKind::Refusal,
                        "O servidor SMTP " + address + " " + what + ": " + masked);
    }
    // No refusal was caught, so the failure is reported from curl's code and error text.
    throw detail::TransportError(code, errorText, address, secrets);
}

}  // namespace velta::net
