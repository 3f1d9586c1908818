#include <gtest/gtest.h>

#include "platform/net/NetError.h"
#include "platform/net/Smtp.h"
#include "platform/rtl/Base64.h"
#include "support/net/FakeHttpServer.h"
#include "support/net/FakeSmtpServer.h"

using namespace velta;
using namespace std::chrono_literals;
using velta::testing::FakeSmtpServer;
using velta::testing::HttpTestPki;

namespace {

constexpr const char* kPassword = "S3nh@Smtp!";

net::MailMessage TwoAttachments() {
    net::MailMessage mail;
    mail.from = "faturamento@frigorifico.com.br";
    mail.fromName = "Faturamento Ação";
    mail.to = {"cliente@exemplo.com.br"};
    mail.cc = {"copia@exemplo.com.br"};
    mail.bcc = {"oculto@exemplo.com.br"};
    mail.subject = "DANFE da nota 123 – emissão";
    mail.text = "Segue o DANFE.\r\n.linha com ponto\r\n";
    mail.attachments.push_back(
        {"danfe 123.pdf", "application/pdf", std::string("%PDF-1.4\0\x01\xff", 11)});
    mail.attachments.push_back({"nota-ção.xml", "application/xml", "<nfeProc/>"});
    return mail;
}

std::string Decoded(const std::string& data, const std::string& marker) {
    // The base64 block after the part header that holds the marker.
    auto at = data.find(marker);
    at = data.find("\r\n\r\n", at) + 4;
    const auto end = data.find("\r\n--", at);
    std::string block;
    for (char c : data.substr(at, end - at))
        if (c != '\r' && c != '\n')
            block += c;
    return rtl::DecodeBase64(block).value_or("?");
}

}  // namespace

TEST(Smtp, AMailWithTwoAttachmentsArrivesOverEverySecurity) {
    HttpTestPki pki;
    struct Case {
        net::SmtpSecurity security;
        bool implicit;
        std::string mechanism;
    };
    for (const Case& c : {Case{net::SmtpSecurity::None, false, "PLAIN"},
                          Case{net::SmtpSecurity::StartTls, false, "PLAIN"},
                          Case{net::SmtpSecurity::Implicit, true, "PLAIN"},
                          Case{net::SmtpSecurity::StartTls, false, "LOGIN"}}) {
        peers::SmtpOptions options;
        options.user = "faturamento";
        options.password = kPassword;
        if (c.security != net::SmtpSecurity::None) {
            options.certificateFile = pki.server.certificateFile;
            options.keyFile = pki.server.keyFile;
            options.implicitTls = c.implicit;
        }
        FakeSmtpServer sink(options);
        net::SmtpSettings settings;
        settings.host = "127.0.0.1";
        settings.port = sink.Port();
        settings.security = c.security;
        settings.user = "faturamento";
        settings.password = kPassword;
        settings.authMechanism = c.mechanism;
        settings.caFile = pki.ca.certificateFile;
        net::SendMail(settings, TwoAttachments());

        const auto mails = sink.Mails();
        ASSERT_EQ(mails.size(), 1u);
        const auto& mail = mails[0];
        EXPECT_EQ(mail.authUser, "faturamento");
        EXPECT_EQ(mail.authMechanism, c.mechanism);
        EXPECT_EQ(mail.tls, c.security != net::SmtpSecurity::None);
        EXPECT_EQ(mail.from, "faturamento@frigorifico.com.br");
        EXPECT_EQ(mail.recipients,
                  (std::vector<std::string>{"cliente@exemplo.com.br", "copia@exemplo.com.br",
                                            "oculto@exemplo.com.br"}));
        EXPECT_EQ(mail.data.find("oculto@"), std::string::npos);
        EXPECT_NE(mail.data.find("To: <cliente@exemplo.com.br>\r\n"), std::string::npos);
        EXPECT_NE(mail.data.find("Subject: =?UTF-8?B?"), std::string::npos);
        EXPECT_NE(mail.data.find("Content-Disposition: attachment; filename=\"danfe 123.pdf\""),
                  std::string::npos);
        EXPECT_NE(mail.data.find("filename*=UTF-8''nota-%C3%A7%C3%A3o.xml"), std::string::npos);
        EXPECT_EQ(Decoded(mail.data, "danfe 123.pdf"), std::string("%PDF-1.4\0\x01\xff", 11));
        EXPECT_EQ(Decoded(mail.data, "nota-%C3%A7%C3%A3o.xml"), "<nfeProc/>");
        EXPECT_EQ(Decoded(mail.data, "text/plain"), "Segue o DANFE.\r\n.linha com ponto\r\n");
    }
}

TEST(Smtp, RefusalsRaiseWithTheReplyNeverThePassword) {
    FakeSmtpServer sink;
    net::SmtpSettings settings;
    settings.host = "127.0.0.1";
    settings.port = sink.Port();
    settings.user = "faturamento";
    settings.password = kPassword;
    settings.totalTimeout = 5s;
    struct Case {
        peers::SmtpSink::Mode mode;
        net::NetErrorKind kind;
        std::string reply;
    };
    for (const Case& c :
         {Case{peers::SmtpSink::Mode::RefuseAuth, net::NetErrorKind::Refusal, "535 5.7.8"},
          Case{peers::SmtpSink::Mode::RefuseRecipient, net::NetErrorKind::Refusal, "550 5.1.1"},
          Case{peers::SmtpSink::Mode::DropConnection, net::NetErrorKind::Closed, ""}}) {
        sink.SetMode(c.mode);
        try {
            net::SendMail(settings, TwoAttachments());
            ADD_FAILURE() << "sent";
        } catch (const net::ENetError& e) {
            const std::string message = e.what();
            EXPECT_EQ(e.Kind(), c.kind) << message;
            EXPECT_NE(message.find(c.reply), std::string::npos) << message;
            EXPECT_NE(message.find("127.0.0.1:" + std::to_string(sink.Port())), std::string::npos)
                << message;
            EXPECT_EQ(message.find(kPassword), std::string::npos);
            EXPECT_EQ(message.find(rtl::EncodeBase64(kPassword)), std::string::npos);
        }
    }
    EXPECT_TRUE(sink.Mails().empty());
}

TEST(Smtp, StartTlsIsRequiredAndTheServerVerified) {
    HttpTestPki pki;
    FakeSmtpServer plain;  // offers no STARTTLS
    net::SmtpSettings settings;
    settings.host = "127.0.0.1";
    settings.port = plain.Port();
    settings.security = net::SmtpSecurity::StartTls;
    settings.caFile = pki.ca.certificateFile;
    auto mail = TwoAttachments();
    EXPECT_THROW(net::SendMail(settings, mail), net::ENetError);

    peers::SmtpOptions options;
    options.certificateFile = pki.server.certificateFile;
    options.keyFile = pki.server.keyFile;
    FakeSmtpServer tls(options);
    settings.port = tls.Port();
    settings.caFile = pki.otherCa.certificateFile;
    try {
        net::SendMail(settings, mail);
        ADD_FAILURE() << "sent";
    } catch (const net::ENetError& e) {
        EXPECT_EQ(e.Kind(), net::NetErrorKind::Tls) << e.what();
    }
    EXPECT_TRUE(plain.Mails().empty());
    EXPECT_TRUE(tls.Mails().empty());
}
