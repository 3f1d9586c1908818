/*
 * Starts the mail peer as a separate process, sends it one message with an attachment through the
 * platform's SMTP client, and reads back what it wrote. The address the peer reports supplies the
 * port, and the folder given at its start is where the result is looked for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/net/Smtp.h"
#include "support/net/FakeHttpServer.h"
#include "support/net/PeerProcess.h"

using namespace velta;

TEST(MailPeer, EachMessageBecomesAnEmlFile) {
    velta::testing::TempDir dir;
    velta::testing::PeerProcess peer(VELTA_MAIL_PEER, {"--folder", dir.File("caixa")},
                                     dir.File("ready"));
    const auto& address = peer.Address();
    ASSERT_EQ(address.rfind("127.0.0.1:", 0), 0u) << address;

    net::SmtpSettings settings;
    settings.host = "127.0.0.1";
    settings.port = std::stoi(address.substr(address.find(':') + 1));
    settings.user = "demo";
    settings.password = "demo";
    net::MailMessage mail;
    mail.from = "faturamento@demo.com.br";
    mail.to = {"cliente@demo.com.br"};
    mail.subject = "Teste";
    mail.text = "Olá";
    mail.attachments.push_back({"a.txt", "text/plain", "anexo"});
    net::SendMail(settings, mail);
    // The peer is stopped before its folder is listed, so nothing is still being written.
    EXPECT_EQ(peer.Stop(), 0);

    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("caixa")))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".eml");
    std::ifstream in(files[0]);
    std::stringstream text;
    text << in.rdbuf();
    // The expected CR LF shows that the file keeps the line ends of mail.
    EXPECT_NE(text.str().find("Subject: Teste\r\n"), std::string::npos);
    EXPECT_NE(text.str().find("filename=\"a.txt\""), std::string::npos);
}
