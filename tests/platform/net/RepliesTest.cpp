// Replies from outside read without letting them swell or crash the reader:
// XML with a document type declaration and JSON nested without end.

#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <memory>
#include <string>

#include "platform/net/JsonReply.h"
#include "platform/net/JsonText.h"
#include "platform/net/NetError.h"
#include "platform/net/Soap.h"
#include "platform/net/XmlReply.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;

namespace {

// An entity referenced ten times per level, ten levels: a few hundred bytes
// that would become gigabytes of text.
std::string Laughs(const std::string& root) {
    std::string dtd = "<!DOCTYPE " + root + " [\n<!ENTITY l0 \"lol\">\n";
    for (int i = 1; i <= 10; ++i) {
        dtd += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            dtd += "&l" + std::to_string(i - 1) + ";";
        dtd += "\">\n";
    }
    return "<?xml version=\"1.0\"?>\n" + dtd + "]>\n";
}

struct DocFree {
    void operator()(_xmlDoc* d) const { xmlFreeDoc(d); }
};

}  // namespace

TEST(XmlReply, ADocumentTypeIsRefusedWhereItStarts) {
    const std::string envelope =
        "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
        "<soap:Fault><soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code><soap:Reason>"
        "<soap:Text xml:lang=\"pt\">&l10;</soap:Text></soap:Reason></soap:Fault></soap:Body>"
        "</soap:Envelope>";
    const struct {
        const char* what;
        std::string text;
        int line;
    } cases[] = {
        {"entities", Laughs("soap:Envelope") + envelope, 2},
        {"external subset", "<?xml version=\"1.0\"?><!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r/>",
         1},
        {"public id", "<!DOCTYPE r PUBLIC \"-//X//Y\" \"http://127.0.0.1:1/x.dtd\"><r>&x;</r>", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        net::XmlReadError error;
        std::unique_ptr<_xmlDoc, DocFree> doc(net::ReadXmlReply(c.text, 0, &error));
        EXPECT_EQ(doc, nullptr);
        EXPECT_EQ(error.message, net::kXmlDoctypeRefused);
        EXPECT_EQ(error.line, c.line);
        // The SOAP reader says so, and names the line.
        try {
            net::SoapBodyContent(c.text, net::SoapVersion::Soap12);
            ADD_FAILURE();
        } catch (const net::ENetError& e) {
            EXPECT_EQ(std::string(e.what()), "A resposta não é um envelope SOAP 1.2 (linha " +
                                                 std::to_string(c.line) + ": " +
                                                 net::kXmlDoctypeRefused + ")");
        }
    }
}

TEST(XmlReply, OrdinaryDocumentsReadAsBefore) {
    // The words in a comment or in text are not a declaration.
    std::unique_ptr<_xmlDoc, DocFree> doc(net::ReadXmlReply(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- <!DOCTYPE x> --><r a=\"&amp;\">"
        "<![CDATA[<!DOCTYPE y>]]>ação &lt;&#65;</r>",
        0));
    ASSERT_NE(doc, nullptr);
    xmlChar* text = xmlNodeGetContent(xmlDocGetRootElement(doc.get()));
    EXPECT_STREQ(reinterpret_cast<const char*>(text), "<!DOCTYPE y>ação <A");
    xmlFree(text);
    // Not well formed: the parser's reason and line.
    net::XmlReadError error;
    EXPECT_EQ(net::ReadXmlReply("<r>\n<a></r>", 0, &error), nullptr);
    EXPECT_EQ(error.line, 2);
    EXPECT_FALSE(error.message.empty());
    EXPECT_EQ(error.Text(), "linha 2: " + error.message);
    EXPECT_EQ(net::ReadXmlReply("", 0, &error), nullptr);
    // A huge fault text is cut where it becomes the message.
    const std::string longa(100000, 'x');
    try {
        net::SoapBodyContent(
            "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
            "<faultcode>s:Server</faultcode><faultstring>" +
                longa + "</faultstring></s:Fault></s:Body></s:Envelope>",
            net::SoapVersion::Soap11);
        ADD_FAILURE();
    } catch (const net::ESoapFault& e) {
        EXPECT_EQ(std::string(e.what()), std::string(2000, 'x') + "... (mais 98000 caracteres)");
    }
}

TEST(JsonReply, NestingDeeperThanTheLimitIsRefused) {
    const struct {
        std::string text;
        bool refused;
    } cases[] = {
        {std::string(64, '[') + std::string(64, ']'), false},
        {std::string(65, '[') + std::string(65, ']'), true},
        {"{\"a\":" + std::string(63, '{') + std::string(63, '}') + "}", false},
        {"{\"a\":" + std::string(64, '{'), true},
        // Brackets inside strings do not count, escaped quotes included.
        {"[\"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"]", false},
        {"[]]]]][[[[", false},
        {std::string(100000, '['), true},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        if (c.refused)
            EXPECT_THROW(net::CheckJsonDepth(c.text, "Resposta"), rtl::Exception);
        else
            EXPECT_NO_THROW(net::CheckJsonDepth(c.text, "Resposta"));
    }
    try {
        net::CheckJsonDepth(" [" + std::string(70, '{'), "Retorno do webhook");
        ADD_FAILURE();
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.what(),
                     "Retorno do webhook: JSON com mais de 64 níveis de aninhamento (posição 66)");
    }
    EXPECT_NO_THROW(net::CheckJsonDepth(std::string(3, '['), "x", 3));
    EXPECT_THROW(net::CheckJsonDepth(std::string(4, '['), "x", 3), rtl::Exception);
}

TEST(XmlReply, ATextLongerThanTheLimitIsRefusedBeforeItIsRead) {
    net::XmlReadError error;
    EXPECT_EQ(net::ReadXmlReply("<r>abcdef</r>", 0, &error, "UTF-8", 12), nullptr);
    EXPECT_EQ(error.message, "XML grande demais (13 bytes; o limite é 12)");
    std::unique_ptr<_xmlDoc, DocFree> doc(
        net::ReadXmlReply("<r>abcdef</r>", 0, &error, "UTF-8", 13));
    EXPECT_NE(doc, nullptr);
    // The default is far above any document, far below what would exhaust memory.
    EXPECT_GE(net::kMaxXmlBytes, 16u * 1024u * 1024u);
}

TEST(JsonText, TheOneJsonReaderChecksTheNestingFirst) {
    const std::string funda = std::string(20000, '[') + std::string(20000, ']');
    try {
        (void)net::ParseJson(funda, "Resposta da API");
        ADD_FAILURE();
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.what(),
                     "Resposta da API: JSON com mais de 64 níveis de aninhamento (posição 65)");
    }
    EXPECT_TRUE(net::ParseJsonOrDiscarded(funda).is_discarded());
    EXPECT_TRUE(net::ParseJsonOrDiscarded("{\"a\":").is_discarded());
    EXPECT_THROW((void)net::ParseJson("{\"a\":", "x"), nlohmann::json::parse_error);
    EXPECT_EQ(net::ParseJson<nlohmann::ordered_json>("{\"b\":1,\"a\":[2]}", "x").dump(),
              "{\"b\":1,\"a\":[2]}");
    nlohmann::json lido;
    nlohmann::detail::json_sax_dom_parser<nlohmann::json> sax(lido);
    EXPECT_THROW(net::ParseJsonSax(funda, &sax, "x"), rtl::Exception);
    EXPECT_TRUE(net::ParseJsonSax("[1]", &sax, "x"));
    EXPECT_EQ(lido, nlohmann::json::array({1}));
}
