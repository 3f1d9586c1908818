#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/Url.h"

namespace velta::net {

struct HttpHeader {
    std::string name;
    std::string value;
};

// Authorisation of a request. Basic (RFC 7617) is sent with the first
// request, without waiting for a challenge; Bearer (RFC 6750) sends the token.
struct HttpAuth {
    enum class Kind { None, Basic, Bearer };
    Kind kind = Kind::None;
    std::string user;
    std::string password;
    std::string token;

    static HttpAuth Basic(std::string user, std::string password) {
        return {Kind::Basic, std::move(user), std::move(password), {}};
    }
    static HttpAuth Bearer(std::string token) { return {Kind::Bearer, {}, {}, std::move(token)}; }
};

// TLS of https addresses. The server's certificate and host name are always
// checked: against caFile when given, else against the system's CAs.
struct TlsSettings {
    std::string caFile;                 // PEM file of trusted CAs
    std::string clientCertificate;      // client certificate file
    std::string clientCertificateType;  // "P12" (PKCS#12, the default) or "PEM"
    std::string clientKey;              // PEM key file, for a PEM certificate
    std::string clientPassword;         // password of the PKCS#12 file or key
};

struct HttpRequest {
    std::string method = "GET";  // any verb; a body goes with any of them
    std::string url;
    std::vector<HttpHeader> headers;  // sent as given, in this order
    std::optional<std::string> body;
    HttpAuth auth;
    TlsSettings tls;
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds totalTimeout{30000};  // 0: none
    bool followRedirects = false;

    // A request with a body and its Content-Type.
    static HttpRequest WithBody(std::string method, std::string url, std::string body,
                                const std::string& contentType);
    // A POST of form fields (application/x-www-form-urlencoded).
    static HttpRequest Form(std::string url, const FormFields& fields);
    HttpRequest& Header(std::string name, std::string value);
};

struct HttpResponse {
    int status = 0;
    std::vector<HttpHeader> headers;  // of the final reply
    std::string body;                 // the bytes as received

    // The first header of that name (case-insensitive), empty when absent.
    std::string Header(std::string_view name) const;
    std::string ContentType() const { return Header("Content-Type"); }
    // The charset parameter of Content-Type in lower case, empty when none.
    std::string Charset() const;
    // The body as UTF-8 text, decoded from the declared charset (UTF-8 when
    // none is declared or the charset is unknown).
    std::string Text() const;
    bool Ok() const noexcept { return status >= 200 && status < 300; }
};

// One HTTP(S) client: one handle, reused so that connections are kept alive
// between requests to the same server. Not for use from two threads at once.
// Transport failures raise ENetError (refused, unknown host, TLS, time-out,
// closed connection); an HTTP error status is a normal reply.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Keeps cookies the servers set, for the life of this client.
    void EnableCookies();

    HttpResponse Send(const HttpRequest& request);
    // Sends the request and writes the reply body into the file (created or
    // truncated, mode 0600); the returned body is empty.
    HttpResponse SendToFile(const HttpRequest& request, const std::string& path);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Decodes text in the named charset to UTF-8; unknown charsets and invalid
// bytes are kept as they are.
std::string DecodeCharset(std::string_view bytes, std::string_view charset);

}  // namespace velta::net
