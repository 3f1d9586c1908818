/*
 * Starts the webhook peer as a process of its own and posts the same JSON twice, first with a
 * wrong password and then with the right one. The replies are checked while the peer runs. The
 * folder it writes to is read after it has stopped, and must hold the accepted body unchanged.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/net/Http.h"
#include "support/net/FakeHttpServer.h"
#include "support/net/PeerProcess.h"

using namespace velta;

TEST(WebhookPeer, ChecksBasicAuthorisationAndKeepsEachBody) {
    velta::testing::TempDir dir;
    ::setenv("VELTA_WEBHOOK_PASSWORD", "senha-do-teste", 1);
    // The peer gets its password from the environment it inherits, so the variable must be set
    // before this line and can be cleared right after it.
    velta::testing::PeerProcess peer(VELTA_WEBHOOK_PEER,
                                     {"--folder", dir.File("recebidos"), "--user", "velta"},
                                     dir.File("ready"));
    ::unsetenv("VELTA_WEBHOOK_PASSWORD");
    net::HttpClient client;
    const std::string body = R"({"documento":"Reclassificacao"})";
    auto request = net::HttpRequest::WithBody(
        "POST", "http://" + peer.Address() + "/reclassificacao", body, "application/json");
    request.auth = net::HttpAuth::Basic("velta", "senha-errada");
    const auto refused = client.Send(request);
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(refused.body, "");

    request.auth = net::HttpAuth::Basic("velta", "senha-do-teste");
    const auto accepted = client.Send(request);
    EXPECT_EQ(accepted.status, 200);
    EXPECT_EQ(accepted.Text(), R"({"status":"OK","message":"Reclassificação recebida"})");
    EXPECT_EQ(peer.Stop(), 0);

    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("recebidos")))
        files.push_back(entry.path());
    // One file for two requests shows that the refused one stored nothing; the assertion also
    // guards files[0] below.
    ASSERT_EQ(files.size(), 1u);
    std::ifstream in(files[0]);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), body);
}
