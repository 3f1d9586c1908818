#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/net/Download.h"
#include "platform/net/Http.h"
#include "platform/net/NetError.h"
#include "support/net/FakeHttpServer.h"

using namespace velta;
using namespace std::chrono_literals;
using velta::testing::FakeHttpServer;
using velta::testing::HttpTestPki;

namespace {

net::NetErrorKind KindOf(const std::function<void()>& call, std::string* message = nullptr) {
    try {
        call();
    } catch (const net::ENetError& e) {
        if (message)
            *message = e.what();
        return e.Kind();
    }
    ADD_FAILURE() << "no ENetError";
    return net::NetErrorKind::Other;
}

// A port that takes no connection: a listening socket whose backlog is full.
struct SilentPort {
    int listener = -1;
    std::vector<int> fillers;
    int port = 0;
    SilentPort() {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener, 0);
        socklen_t length = sizeof addr;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &length);
        port = ntohs(addr.sin_port);
        for (int i = 0; i < 4; ++i) {
            int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
            fillers.push_back(fd);
        }
    }
    ~SilentPort() {
        for (int fd : fillers)
            ::close(fd);
        ::close(listener);
    }
};

}  // namespace

TEST(HttpClient, EveryVerbCarriesItsBodyHeadersAndAuthorisation) {
    FakeHttpServer server;
    for (const char* verb : {"POST", "PUT", "PATCH", "DELETE"})
        server.Reply(verb, "/r", 200, "{}");
    net::HttpClient client;
    for (const std::string verb : {"POST", "PUT", "PATCH", "DELETE"}) {
        auto request = net::HttpRequest::WithBody(verb, server.BaseUrl() + "/r",
                                                  "{\"v\":\"" + verb + "\"}", "application/json");
        request.Header("Content-Encoding", "UTF-8")
            .Header("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
        request.auth = net::HttpAuth::Basic("usuário", "s3nh@:x");
        EXPECT_EQ(client.Send(request).status, 200) << verb;
    }
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    for (const auto& r : requests) {
        EXPECT_EQ(r.body, "{\"v\":\"" + r.method + "\"}");
        EXPECT_EQ(r.Header("Content-Type"), "application/json");
        EXPECT_EQ(r.Header("Content-Encoding"), "UTF-8");
        EXPECT_EQ(r.Header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
        // RFC 7617: base64 of user ":" password, sent without a challenge.
        EXPECT_EQ(r.Header("Authorization"), "Basic dXN1w6FyaW86czNuaEA6eA==");
        EXPECT_EQ(r.Header("Expect"), "");
    }
}

TEST(HttpClient, BearerTokenAndFormFieldsInTheCallersOrder) {
    FakeHttpServer server;
    server.Reply("POST", "/form", 201, "ok", "text/plain");
    net::FormFields form;
    form.Set("zeta", "a&b=c").Set("alfa", "ação 100%").Add("zeta", "2").Set("vazio", "");
    auto request = net::HttpRequest::Form(server.BaseUrl() + "/form", form);
    request.auth = net::HttpAuth::Bearer("tok.en-123");
    net::HttpClient client;
    const auto response = client.Send(request);
    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.body, "ok");
    const auto r = server.OnlyRequest();
    EXPECT_EQ(r.Header("Authorization"), "Bearer tok.en-123");
    ASSERT_EQ(r.form.size(), 3u);
    EXPECT_EQ(r.form[0], (net::NameValue{"zeta", "a&b=c"}));
    EXPECT_EQ(r.form[1], (net::NameValue{"alfa", "ação 100%"}));
    EXPECT_EQ(r.form[2], (net::NameValue{"zeta", "2"}));
    EXPECT_EQ(r.body, "zeta=a%26b%3Dc&alfa=a%C3%A7%C3%A3o%20100%25&zeta=2");
}

TEST(HttpClient, QueryValuesAreEncodedOnceAndErrorStatusesAreReplies) {
    FakeHttpServer server;
    server.Reply("GET", "/consulta", 500, "falhou", "text/plain");
    net::HttpRequest request;
    request.url = net::AppendQuery(server.BaseUrl() + "/consulta?limite=1",
                                   {{"Filtro", "chave=1&x"}, {"Impressora", "HP 1/2"}});
    net::HttpClient client;
    const auto response = client.Send(request);
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(response.body, "falhou");
    const auto r = server.OnlyRequest();
    EXPECT_EQ(r.Query("limite"), "1");
    EXPECT_EQ(r.Query("Filtro"), "chave=1&x");
    EXPECT_EQ(r.Query("Impressora"), "HP 1/2");
}

TEST(HttpClient, RepliesAreDecodedByTheirDeclaredCharset) {
    FakeHttpServer server;
    server.Reply("GET", "/latin", 200, "Opera\xe7\xe3o", "text/plain; charset=ISO-8859-1");
    server.Reply("GET", "/utf8", 200, "Operação", "text/plain; charset=\"UTF-8\"");
    server.Reply("GET", "/none", 200, "Operação", "text/plain");
    net::HttpClient client;
    for (const char* path : {"/latin", "/utf8", "/none"}) {
        net::HttpRequest request;
        request.url = server.BaseUrl() + path;
        EXPECT_EQ(client.Send(request).Text(), "Operação") << path;
    }
}

TEST(HttpClient, TransportFailuresAreTellApartAndNameTheAddressNeverTheSecret) {
    net::HttpClient client;
    int closedPort = 0;
    {
        FakeHttpServer gone;
        closedPort = gone.Port();
    }
    struct Case {
        std::string url;
        net::NetErrorKind kind;
    };
    const std::vector<Case> cases = {
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/x?token=abc",
         net::NetErrorKind::Refused},
        {"http://nao-existe.invalid/x", net::NetErrorKind::UnknownHost},
        {"ftp://127.0.0.1/x", net::NetErrorKind::BadRequest},
    };
    for (const auto& c : cases) {
        net::HttpRequest request;
        request.url = c.url;
        request.auth = net::HttpAuth::Basic("u", "SenhaSecreta");
        request.connectTimeout = 3s;
        std::string message;
        EXPECT_EQ(KindOf([&] { client.Send(request); }, &message), c.kind) << c.url;
        EXPECT_EQ(message.find("SenhaSecreta"), std::string::npos);
        EXPECT_EQ(message.find("token=abc"), std::string::npos) << message;
        EXPECT_NE(message.find(net::RedactUrl(c.url)), std::string::npos) << message;
    }
}

TEST(HttpClient, ConnectAndTotalTimeOutsRaise) {
    net::HttpClient client;
    SilentPort silent;
    net::HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(silent.port) + "/";
    request.connectTimeout = 200ms;
    EXPECT_EQ(KindOf([&] { client.Send(request); }), net::NetErrorKind::Timeout);

    FakeHttpServer server;
    server.Reply("GET", "/lento", 200, "tarde");
    server.ScriptFault("GET", "/lento", [] {
        peers::Fault f;
        f.delay = 3s;
        return f;
    }());
    request.url = server.BaseUrl() + "/lento";
    request.connectTimeout = 2s;
    request.totalTimeout = 300ms;
    EXPECT_EQ(KindOf([&] { client.Send(request); }), net::NetErrorKind::Timeout);
}

TEST(HttpClient, ScriptedFaultsOfThePeer) {
    FakeHttpServer server;
    server.Reply("POST", "/f", 200, "normal");
    server.ScriptFault("POST", "/f", [] {
        peers::Fault f;
        f.closeWithoutReply = true;
        return f;
    }());
    server.ScriptFault("POST", "/f", [] {
        peers::Fault f;
        f.status = 503;
        f.body = "indisponível";
        return f;
    }());
    net::HttpClient client;
    const auto request =
        net::HttpRequest::WithBody("POST", server.BaseUrl() + "/f", "x", "text/plain");
    EXPECT_EQ(KindOf([&] { client.Send(request); }), net::NetErrorKind::Closed);
    const auto faulted = client.Send(request);
    EXPECT_EQ(faulted.status, 503);
    EXPECT_EQ(faulted.body, "indisponível");
    EXPECT_EQ(client.Send(request).body, "normal");
    EXPECT_EQ(server.RequestCount(), 3u);
}

TEST(HttpClient, HttpsIsVerifiedAgainstTheGivenCa) {
    HttpTestPki pki;
    FakeHttpServer server(pki.ServerOptions(false));
    server.Reply("GET", "/s", 200, "seguro");
    net::HttpClient client;
    net::HttpRequest request;
    request.url = server.BaseUrl() + "/s";
    request.tls.caFile = pki.ca.certificateFile;
    EXPECT_EQ(client.Send(request).body, "seguro");

    net::HttpClient other;
    request.tls.caFile = pki.otherCa.certificateFile;
    EXPECT_EQ(KindOf([&] { other.Send(request); }), net::NetErrorKind::Tls);
    net::HttpClient system;
    request.tls.caFile.clear();
    EXPECT_EQ(KindOf([&] { system.Send(request); }), net::NetErrorKind::Tls);
}

TEST(HttpClient, ClientCertificateFromPkcs12) {
    HttpTestPki pki;
    FakeHttpServer server(pki.ServerOptions(true));
    server.Reply("POST", "/ws", 200, "<ok/>", "application/soap+xml");
    net::HttpRequest request =
        net::HttpRequest::WithBody("POST", server.BaseUrl() + "/ws", "<x/>", "text/xml");
    request.tls.caFile = pki.ca.certificateFile;
    request.tls.clientCertificate = pki.client.pkcs12File;
    request.tls.clientPassword = HttpTestPki::kClientPassword;
    {
        net::HttpClient client;
        EXPECT_EQ(client.Send(request).body, "<ok/>");
    }
    const auto r = server.OnlyRequest();
    EXPECT_NE(r.clientCertificate.find("CN=Cliente Teste"), std::string::npos)
        << r.clientCertificate;

    const std::vector<std::pair<std::string, std::string>> wrong = {
        {"", ""},
        {pki.otherClient.pkcs12File, HttpTestPki::kClientPassword},
        {pki.client.pkcs12File, "senha-errada"}};
    for (const auto& [certificate, password] : wrong) {
        net::HttpClient client;
        request.tls.clientCertificate = certificate;
        request.tls.clientPassword = password;
        std::string message;
        const auto kind = KindOf([&] { client.Send(request); }, &message);
        EXPECT_TRUE(kind == net::NetErrorKind::Tls || kind == net::NetErrorKind::Closed) << message;
        if (!password.empty()) {
            EXPECT_EQ(message.find(password), std::string::npos) << message;
        }
    }
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST(HttpClient, DownloadsGoIntoAPrivateFolderUnderTheCallersName) {
    FakeHttpServer server;
    server.Reply("GET", "/danfe.pdf", 200, "%PDF-1.4 teste", "application/pdf");
    server.Reply("GET", "/nada", 404, "");
    net::HttpClient client;
    net::HttpRequest request;
    request.url = server.BaseUrl() + "/danfe.pdf";
    std::string folder;
    {
        auto file = net::Download(client, request, "nota 1.pdf");
        folder = file.Folder();
        EXPECT_EQ(file.Path(), folder + "/nota 1.pdf");
        std::ifstream in(file.Path());
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), "%PDF-1.4 teste");
        EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all);
    }
    EXPECT_FALSE(std::filesystem::exists(folder));

    for (const std::string bad : {"../x.pdf", "a/b.pdf", "", ".."})
        EXPECT_EQ(KindOf([&] { net::Download(client, request, bad); }),
                  net::NetErrorKind::BadRequest)
            << bad;
    request.url = "file:///etc/passwd";
    EXPECT_EQ(KindOf([&] { net::Download(client, request, "p"); }), net::NetErrorKind::BadRequest);
    request.url = server.BaseUrl() + "/nada";
    EXPECT_EQ(KindOf([&] { net::Download(client, request, "p"); }), net::NetErrorKind::Refusal);
}

TEST(Url, EncodingAndRedaction) {
    EXPECT_EQ(net::PercentEncode("a b&c=d/é~_.-"), "a%20b%26c%3Dd%2F%C3%A9~_.-");
    EXPECT_EQ(net::PercentDecode("a%20b+c%2"), "a b+c%2");
    EXPECT_EQ(net::PercentDecode("a+b", true), "a b");
    EXPECT_EQ(net::AppendQuery("http://h/p#f", {{"a", "1 2"}}), "http://h/p?a=1%202#f");
    EXPECT_EQ(net::AppendQuery("http://h/p?x=1", {{"a", "b"}}), "http://h/p?x=1&a=b");
    EXPECT_EQ(net::RedactUrl("https://user:pw@host:8443/a/b?token=1#x"), "https://host:8443/a/b");
    EXPECT_EQ(net::UrlScheme("HTTPS://x"), "https");
}
