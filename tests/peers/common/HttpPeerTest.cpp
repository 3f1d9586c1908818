// The peers' own HTTP server on the wire: header values kept as they came,
// chunked bodies, "Expect: 100-continue", several requests on one
// kept-alive connection, a request too large, and a malformed one.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "peers/common/HttpPeer.h"

namespace {

// A plain TCP client: writes the text and reads until the peer closes
// (every conversation here ends with a closed connection).
std::string Conversar(int port, const std::string& text) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    timeval limite{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limite, sizeof limite);
    EXPECT_EQ(::send(fd, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
    std::string out;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

}  // namespace

TEST(HttpPeer, HeadersAsTheyCameChunkedBodiesAndKeptAliveConnections) {
    velta::peers::HttpPeer peer;
    peer.OnAnyOther([](const velta::peers::RecordedRequest& r) {
        velta::peers::Reply reply;
        reply.contentType = "text/plain";
        reply.body = r.method + " " + r.path + " [" + r.body + "]";
        return reply;
    });
    peer.Start();
    const std::string texto =
        "POST /a%20b?x=1%262 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Cookie: ManagerAPIWeb=cnpj=1&senha=s%26n%3Bh%3Da;\r\n"
        "Transfer-Encoding: chunked\r\n\r\n4\r\nabcd\r\n3\r\nefg\r\n0\r\n\r\n"
        "POST /dois HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: 100-continue\r\n"
        "Content-Length: 5\r\n\r\nhello"
        "GET /tres HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    const std::string resposta = Conversar(peer.Port(), texto);
    EXPECT_NE(resposta.find("POST /a b [abcdefg]"), std::string::npos) << resposta;
    EXPECT_NE(resposta.find("HTTP/1.1 100 Continue"), std::string::npos);
    EXPECT_NE(resposta.find("POST /dois [hello]"), std::string::npos);
    EXPECT_NE(resposta.find("GET /tres []"), std::string::npos);
    EXPECT_NE(resposta.find("Connection: close"), std::string::npos);
    const auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].Header("cookie"), "ManagerAPIWeb=cnpj=1&senha=s%26n%3Bh%3Da;");
    EXPECT_EQ(requests[0].Query("x"), "1&2");
    EXPECT_EQ(requests[0].target, "/a%20b?x=1%262");

    // A body beyond the limit and a request line without a target.
    EXPECT_NE(Conversar(peer.Port(), "POST /x HTTP/1.1\r\nContent-Length: 999999999999\r\n\r\n")
                  .find("413"),
              std::string::npos);
    EXPECT_NE(Conversar(peer.Port(), "LIXO\r\n\r\n").find("400"), std::string::npos);
    EXPECT_EQ(peer.RequestCount(), 3u);
    peer.Stop();
}
