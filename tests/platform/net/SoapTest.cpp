#include <gtest/gtest.h>

#include "platform/net/NetError.h"
#include "platform/net/Soap.h"
#include "support/net/FakeHttpServer.h"

using namespace velta;
using velta::testing::FakeHttpServer;

namespace {

constexpr const char* kReply =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\" "
    "xmlns:w=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">"
    "<soap:Body><w:nfeResultMsg><retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
    "versao=\"4.00\">"
    "<cStat>107</cStat><xMotivo>Serviço em Operação</xMotivo></retConsStatServ></w:nfeResultMsg>"
    "</soap:Body></soap:Envelope>";

constexpr const char* kFault =
    "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"><env:Body><env:Fault>"
    "<env:Code><env:Value>env:Receiver</env:Value></env:Code>"
    "<env:Reason><env:Text xml:lang=\"pt\">Certificado não autorizado</env:Text></env:Reason>"
    "<env:Detail><codigo>280</codigo></env:Detail></env:Fault></env:Body></env:Envelope>";

}  // namespace

TEST(Soap, TheEnvelopeKeepsTheBodyByteForByte) {
    const std::string body = "<nfeDadosMsg xmlns=\"urn:x\"><a b='1'>t&amp;x</a></nfeDadosMsg>";
    const std::string envelope = net::BuildSoapEnvelope(body);
    EXPECT_NE(envelope.find("<soap:Body>" + body + "</soap:Body>"), std::string::npos);
    EXPECT_NE(envelope.find("http://www.w3.org/2003/05/soap-envelope"), std::string::npos);
    EXPECT_THROW(net::BuildSoapEnvelope("<a><b></a>"), net::ENetError);
    EXPECT_NE(
        net::BuildSoapEnvelope("<a/>", "<h/>", net::SoapVersion::Soap11)
            .find("http://schemas.xmlsoap.org/soap/envelope/\"><soap:Header><h/></soap:Header>"),
        std::string::npos);
}

TEST(Soap, ACallReturnsTheBodyContentWithItsNamespaces) {
    FakeHttpServer server;
    server.Reply("POST", "/ws", 200, kReply, "application/soap+xml; charset=utf-8");
    net::HttpClient client;
    net::SoapRequest request;
    request.url = server.BaseUrl() + "/ws";
    request.action = "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF";
    request.bodyXml = "<nfeDadosMsg/>";
    const auto reply = net::CallSoap(client, request);
    EXPECT_EQ(reply.status, 200);
    EXPECT_NE(
        reply.content.find("<w:nfeResultMsg xmlns:w=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
                           "NFeStatusServico4\">"),
        std::string::npos)
        << reply.content;
    EXPECT_NE(reply.content.find("<xMotivo>Serviço em Operação</xMotivo>"), std::string::npos);
    const auto r = server.OnlyRequest();
    EXPECT_EQ(r.Header("Content-Type"),
              "application/soap+xml; charset=utf-8; action=\"" + request.action + "\"");
    EXPECT_NE(r.body.find("<soap:Body><nfeDadosMsg/></soap:Body>"), std::string::npos);
}

TEST(Soap, AFaultRaisesItsReasonText) {
    FakeHttpServer server;
    server.Reply("POST", "/ws", 500, kFault, "application/soap+xml");
    server.Reply("POST", "/html", 502, "<html>bad gateway</html>", "text/html");
    net::HttpClient client;
    net::SoapRequest request;
    request.url = server.BaseUrl() + "/ws";
    request.bodyXml = "<x/>";
    try {
        net::CallSoap(client, request);
        FAIL() << "no fault";
    } catch (const net::ESoapFault& fault) {
        EXPECT_STREQ(fault.what(), "Certificado não autorizado");
        EXPECT_EQ(fault.Code(), "env:Receiver");
        EXPECT_EQ(fault.Detail(), "280");
    }
    request.url = server.BaseUrl() + "/html";
    try {
        net::CallSoap(client, request);
        FAIL() << "no error";
    } catch (const net::ESoapFault&) {
        FAIL() << "not a fault";
    } catch (const net::ENetError& e) {
        EXPECT_EQ(e.Kind(), net::NetErrorKind::Refusal);
        EXPECT_NE(std::string(e.what()).find("502"), std::string::npos);
    }
    EXPECT_THROW(net::SoapBodyContent("<a/>"), net::ENetError);
}
