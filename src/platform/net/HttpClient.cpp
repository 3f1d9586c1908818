/*
 * Sends HTTP requests through one reused curl handle and collects each reply in memory or in a
 * file. A send resets the handle, sets its options from the request, runs the transfer and reads
 * the status. During the transfer curl calls back with header lines and body bytes, which a
 * Receiver on the sender's stack routes to the response or the file descriptor. The charset
 * declared in the reply's headers then decides how its body is decoded to UTF-8.
 */
#include <curl/curl.h>
#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>

#include "platform/net/CurlSupport.h"
#include "platform/net/Http.h"
#include "platform/net/NetError.h"

namespace velta::net {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string TrimmedCopy(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank-only text ends here, which keeps npos out of the arithmetic below.
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Where the callbacks put a reply: into fd when it is not negative, else into body. It owns none
// of them, so all must outlive the transfer.
struct Receiver {
    std::string* body = nullptr;
    int fd = -1;
    // Tells a failed local write from a network failure, since curl only learns that the callback
    // stopped.
    bool writeFailed = false;
    std::vector<HttpHeader>* headers = nullptr;
};

// curl may call this many times for one reply. A return other than the byte count makes it abort
// the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* receiver = static_cast<Receiver*>(user);
    const size_t bytes = size * count;
    if (receiver->fd >= 0) {
        size_t done = 0;
        // write() may take fewer bytes than offered: if 4096 of 10000 go out, the next turn starts
        // at data + 4096.
        while (done < bytes) {
            const ssize_t n = ::write(receiver->fd, data + done, bytes - done);
            if (n <= 0) {
                receiver->writeFailed = true;
                return 0;
            }
            done += static_cast<size_t>(n);
        }
    } else {
        receiver->body->append(data, bytes);
    }
    return bytes;
}

// curl passes one whole header line per call. The first colon splits it, so "Date: 10:20" gives
// "Date" and "10:20"; a line with no colon, such as the blank one that ends the headers, is passed
// over. Repeated names stay separate entries in order of arrival.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* receiver = static_cast<Receiver*>(user);
    const size_t bytes = size * count;
    std::string_view line(data, bytes);
    if (line.rfind("HTTP/", 0) == 0) {
        receiver->headers->clear();  // a new reply (after 100 Continue or a redirect)
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        receiver->headers->push_back(
            {TrimmedCopy(line.substr(0, colon)), TrimmedCopy(line.substr(colon + 1))});
    }
    return bytes;
}

}  // namespace

HttpRequest HttpRequest::WithBody(std::string method, std::string url, std::string body,
                                  const std::string& contentType) {
    HttpRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    request.body = std::move(body);
    // With an empty type no header is added, and curl then labels the body with its own default,
    // the form type.
    if (!contentType.empty())
        request.headers.push_back({"Content-Type", contentType});
    return request;
}

HttpRequest HttpRequest::Form(std::string url, const FormFields& fields) {
    return WithBody("POST", std::move(url), fields.Encode(), "application/x-www-form-urlencoded");
}

HttpRequest& HttpRequest::Header(std::string name, std::string value) {
    headers.push_back({std::move(name), std::move(value)});
    return *this;
}

std::string HttpResponse::Header(std::string_view name) const {
    const std::string wanted = Lower(name);
    for (const auto& header : headers)
        if (Lower(header.name) == wanted)
            return header.value;
    return {};
}

// From 'text/html; Charset="ISO-8859-1"; x=y' the lowered text is cut after "charset=", then at
// the next semicolon, trimmed and unquoted, which leaves iso-8859-1.
std::string HttpResponse::Charset() const {
    const std::string type = Lower(ContentType());
    const auto at = type.find("charset=");
    if (at == std::string::npos)
        return {};
    std::string value = type.substr(at + 8);
    value = value.substr(0, value.find(';'));
    value = TrimmedCopy(value);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return value;
}

std::string HttpResponse::Text() const {
    return DecodeCharset(body, Charset());
}

std::string DecodeCharset(std::string_view bytes, std::string_view charset) {
    const std::string name = Lower(charset);
    if (name.empty() || name == "utf-8" || name == "utf8" || name == "us-ascii")
        return std::string(bytes);
    iconv_t cd = ::iconv_open("UTF-8", name.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(bytes);
    // Allows four output bytes, the longest UTF-8 sequence, for each input byte. Four ISO-8859-1
    // bytes with one accented letter get 20 bytes of room, use 5 and leave outLeft at 15, so the
    // resize at the end gives 5.
    std::string out(bytes.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        // iconv moves the pointers and counts past what it converted even when it fails, so after
        // the copy the next turn resumes right behind the offending byte.
        if (::iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
            if (outLeft == 0)
                break;
            // An invalid byte is kept as it stands.
            *outPtr++ = *in++;
            --inLeft;
            --outLeft;
        }
    }
    ::iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

struct HttpClient::Impl {
    CURL* curl = nullptr;
    // Held outside curl because curl_easy_reset clears the options; each send applies it again.
    bool cookies = false;
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    detail::GlobalCurlInit();
    impl_->curl = curl_easy_init();
    if (!impl_->curl)
        throw ENetError(NetErrorKind::Other, "Não foi possível iniciar o cliente HTTP");
}

HttpClient::~HttpClient() {
    if (impl_->curl)
        curl_easy_cleanup(impl_->curl);
}

void HttpClient::EnableCookies() {
    impl_->cookies = true;
}

// The empty path leaves the receiver's descriptor at -1, which sends the body into memory.
HttpResponse HttpClient::Send(const HttpRequest& request) {
    return SendToFile(request, {});
}

HttpResponse HttpClient::SendToFile(const HttpRequest& request, const std::string& path) {
    CURL* curl = impl_->curl;
    // Drops the previous request's options, among them pointers to its body, headers and receiver,
    // which may be gone by now. Live connections and cookies survive the reset.
    curl_easy_reset(curl);
    const std::string address = RedactUrl(request.url);
    const std::string scheme = UrlScheme(request.url);
    // Checked before the file is opened, so an unsupported scheme does not truncate an existing
    // file.
    if (scheme != "http" && scheme != "https")
        throw ENetError(NetErrorKind::BadRequest,
                        "Endereço não suportado (somente http e https): " + address);

    HttpResponse response;
    Receiver receiver;
    receiver.body = &response.body;
    receiver.headers = &response.headers;
    detail::FileHandle file;
    if (!path.empty()) {
        file.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (file.fd < 0)
            throw ENetError(NetErrorKind::Other, "Não foi possível gravar o arquivo " + path);
        receiver.fd = file.fd;
    }

    detail::HeaderList headers;
    bool hasExpect = false;
    for (const auto& header : request.headers) {
        // A line break would let one header add further lines, and a colon in the name would move
        // the split between name and value.
        if (header.name.find_first_of("\r\n:") != std::string::npos ||
            header.value.find_first_of("\r\n") != std::string::npos)
            throw ENetError(NetErrorKind::BadRequest,
                            "Cabeçalho inválido na requisição a " + address);
        if (Lower(header.name) == "expect")
            hasExpect = true;
        // curl reads "Name:" as an order to drop that header; "Name;" is its form for sending one
        // with an empty value.
        headers.Append(header.value.empty() ? header.name + ";"
                                            : header.name + ": " + header.value);
    }
    // Removes the "Expect: 100-continue" that curl may add to larger bodies and then wait on; a
    // caller who gives the header keeps it.
    if (!hasExpect)
        headers.Append("Expect:");

    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Covers addresses reached by redirect, which the scheme test above does not see.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(request.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &receiver);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &receiver);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
    if (impl_->cookies)
        curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");

    const std::string& method = request.method;
    // Without NOBODY curl would wait for a body that a reply to HEAD does not carry.
    if (method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (request.body) {
        // The explicit size lets the body hold zero bytes. curl does not copy the data, so the
        // request must stay alive until the transfer ends.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body->size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body->data());
        // Setting the body already selects POST; for another verb only the word in the request
        // line is replaced.
        if (method != "POST")
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    } else if (method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "");
    } else if (method != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    switch (request.auth.kind) {
        case HttpAuth::Kind::None:
            break;
        case HttpAuth::Kind::Basic:
            curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
            curl_easy_setopt(curl, CURLOPT_USERNAME, request.auth.user.c_str());
            curl_easy_setopt(curl, CURLOPT_PASSWORD, request.auth.password.c_str());
            break;
        case HttpAuth::Kind::Bearer:
            curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BEARER));
            curl_easy_setopt(curl, CURLOPT_XOAUTH2_BEARER, request.auth.token.c_str());
            break;
    }
    detail::ApplyTls(curl, request.tls);

    const CURLcode code = curl_easy_perform(curl);
    // The handle outlives errorText, which is on this stack, so curl must forget the buffer before
    // the function is left.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    if (code != CURLE_OK) {
        // Tested first: an abort by OnBody also surfaces as a curl error, though its cause is the
        // file and not the network.
        if (receiver.writeFailed)
            throw ENetError(NetErrorKind::Other, "Não foi possível gravar o arquivo " + path);
        throw detail::TransportError(
            code, errorText, address,
            {request.auth.password, request.auth.token, request.tls.clientPassword});
    }
    // Reached for error statuses such as 404 too, as curl is not told to fail on them. After
    // redirects this is the last reply's code.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    return response;
}

}  // namespace velta::net
