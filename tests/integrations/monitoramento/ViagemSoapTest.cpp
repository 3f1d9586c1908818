// The SOAP trip sender against the trip-service peer on 127.0.0.1: a billed
// load of company 87 (layout "R") imported, refused, failed and cancelled,
// and what each leaves on the load.

#include <gtest/gtest.h>

#include <libxml/parser.h>

#include "RavexFixture.h"
#include "integrations/U_IntegracaoMonitoramento.h"
#include "peers/trip-service/TripServicePeer.h"
#include "platform/net/XmlReply.h"

namespace velta::test {
namespace {

// Sends and cancels a billed load through the SOAP trip service and checks the result code, the
// message and the columns left on the load. The peer and the company's parameters share this
// password, so requests are accepted unless a test scripts otherwise. A send ends in one of three
// ways: a positive code is the provider's protocol, 0 is a refusal, and -1 means a failure or that
// nothing was sent. Only an accepted trip leaves the pending status "P", becoming "A" and, once
// cancelled, "C".
constexpr const char* kSenhaViagem = "Viagem-S3nha!";

class ViagemSoapTest : public RavexTest {
protected:
    // The service is started before its URL is written into the parameters of company 87, because
    // the sender finds the peer through that column alone.
    void SetUp() override {
        RavexTest::SetUp();
        servico.Start();
        Exec("UPDATE VELTA_VEN.PARAMETROS SET WEB_SERVICE_URL = '" + servico.Url() +
             "', WEB_SERVICE_SENHA = '" + kSenhaViagem + "' WHERE CODIGO_EMPRESA = 87");
    }
    void TearDown() override {
        RavexTest::TearDown();
        servico.Stop();
    }
    // Gathers the output arguments of one send: the stored copy of the request, the reply, the
    // message and the code.
    struct Envio {
        std::string envio, retorno, mensagem;
        int codigo = 0;
    };
    // Starts from a fresh Envio each time, so no value of an earlier send can be mistaken for this
    // one. Failures come back in the code and message, not as exceptions.
    Envio Envia() {
        Envio e;
        EnviaViagemMonitoramento(e.envio, e.retorno, e.codigo, e.mensagem, true, 45700, 87);
        return e;
    }
    // The text is pasted into the SELECT, so it may be any SQL expression over the load's columns,
    // such as several values joined by bars.
    std::string Romaneio(const std::string& colunas) {
        return Valor("SELECT " + colunas +
                     " FROM VELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 45700");
    }
    // A null document means the text could not be parsed. The document belongs to this function,
    // and xmlFreeDoc accepts null, so one path serves both results.
    static bool BemFormado(const std::string& xml) {
        xmlDoc* doc = net::ReadXmlReply(xml, 0);
        xmlFreeDoc(doc);
        return doc != nullptr;
    }
    // The namespace given here is the prefix of the SOAP action that the accepted trip is checked
    // against.
    peers::TripServicePeer servico{"velta", kSenhaViagem, "http://tempuri.org"};
};

TEST_F(ViagemSoapTest, AnAcceptedTripStoresItsProtocolAndBothCopies) {
    const Envio e = Envia();
    EXPECT_EQ(e.codigo, 987);
    EXPECT_EQ(e.mensagem, "987 - Viagem importada com sucesso");
    // NVL2 turns the date and the user into a letter when they are filled, so the check does not
    // depend on the clock or on who runs the test.
    EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO || '|' || PROTOCOLO_ENVIO_MONI || '|' || "
                       "NVL2(DATA_ENVIO_MONITORAMENTO, 'D', '-') || '|' || "
                       "NVL2(USUARIO_ENVIO_MONITORAMENTO, 'U', '-')"),
              "A|987|D|U");
    EXPECT_EQ(Romaneio("XML_ENVIO_MONITORAMENTO"), e.envio);
    EXPECT_EQ(Romaneio("XML_RETORNO_MONITORAMENTO"), e.retorno);
    EXPECT_TRUE(BemFormado(e.envio));
    EXPECT_TRUE(BemFormado(e.retorno));
    // The stored copy never holds the password; the request carries it.
    EXPECT_NE(e.envio.find("<Login>velta</Login><Senha/>"), std::string::npos);
    EXPECT_EQ(e.envio.find(kSenhaViagem), std::string::npos);
    EXPECT_NE(e.retorno.find("<ImportarViagemResponse><Id>987</Id>"), std::string::npos);
    ASSERT_EQ(servico.Calls().size(), 1u);
    // A copy is taken, so the body examined below stays the import's even after the cancellation
    // adds a second call.
    const peers::TripServicePeer::Call chamada = servico.Calls()[0];
    EXPECT_EQ(chamada.action, "http://tempuri.org/ImportarViagem");
    EXPECT_NE(chamada.body.find(std::string("<Senha>") + kSenhaViagem + "</Senha>"),
              std::string::npos);
    // The place's stop first (loading order 1): its 0.04 as 0.0; the
    // client's two invoices, 1234.56, as 1234.6; the trip's sum 1234.6.
    const std::string& corpo = chamada.body;
    // One ASSERT on the second position covers both searches: if the first finds nothing, npos + 1
    // wraps to 0 and the second search finds nothing either.
    const auto primeira = corpo.find("<Entrega>");
    const auto segunda = corpo.find("<Entrega>", primeira + 1);
    ASSERT_NE(segunda, std::string::npos);
    // The text is cut at the second stop, so a 0.0 elsewhere in the body cannot satisfy this
    // check.
    EXPECT_NE(corpo.substr(primeira, segunda - primeira).find("<Valor>0.0</Valor>"),
              std::string::npos);
    EXPECT_NE(corpo.substr(segunda).find("<Peso>223.5</Peso><Cubagem>0</Cubagem><Valor>1234.6"
                                         "</Valor>"),
              std::string::npos);
    EXPECT_NE(corpo.find("<Peso>15250.5</Peso><Valor>1234.6</Valor>"), std::string::npos);
    EXPECT_NE(corpo.find("<Identificador>45700</Identificador>"), std::string::npos);
    EXPECT_NE(corpo.find("<CodigoOrigem>5208707</CodigoOrigem>"), std::string::npos);
    // Fields not filled are left out of the request, kept empty in the copy.
    EXPECT_EQ(corpo.find("NumeroOrdemCarregamento"), std::string::npos);
    EXPECT_NE(e.envio.find("<NumeroOrdemCarregamento/>"), std::string::npos);
    EXPECT_NE(corpo.find("<Sequencia>1</Sequencia><Codigo>45600</Codigo>"), std::string::npos);

    // Cancelling it at the provider: "C".
    std::string mensagem, retorno;
    int codigo = 0;
    CancelaViagemMonitoramento(987, "45700", "", mensagem, true, codigo, retorno, 87);
    EXPECT_EQ(codigo, 987);
    EXPECT_EQ(mensagem, "987 - Viagem cancelada");
    EXPECT_TRUE(servico.Cancelled(987));
    EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO || '|' || NVL2(DATA_CANCELAMENTO_MONI, 'D', '-')"),
              "C|D");
    // Index 1 is the cancellation, because the import was call 0.
    EXPECT_NE(servico.Calls()[1].body.find("<Anomalia>20020</Anomalia>"), std::string::npos);
}

TEST_F(ViagemSoapTest, ARefusalOrAFaultLeavesTheLoadPending) {
    // A refusal is still a complete exchange: the code is 0, no protocol is stored, and both XML
    // copies are kept on the load.
    servico.ScriptRefusal("Placa não cadastrada");
    const Envio recusa = Envia();
    EXPECT_EQ(recusa.codigo, 0);
    EXPECT_EQ(recusa.mensagem, "0 - Placa não cadastrada");
    EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO || '|' || NVL(PROTOCOLO_ENVIO_MONI, '-') || '|' || "
                       "NVL2(XML_ENVIO_MONITORAMENTO, 'E', '-') || NVL2(XML_RETORNO_MONITORAMENTO, "
                       "'R', '-')"),
              "P|-|ER");

    // Removes the copy left by the refusal, so that the last check can tell that the failed send
    // stored none.
    Exec(
        "UPDATE VELTA_VEN.ROMANEIO SET XML_ENVIO_MONITORAMENTO = NULL WHERE "
        "SEQUENCIAL_ROMANEIO = 45700");
    peers::Fault falha;
    // A SOAP 1.1 fault travels with HTTP 500; the sender is expected to report the text inside the
    // envelope and not the status.
    falha.status = 500;
    falha.body = peers::TripServicePeer::FaultEnvelope("Serviço indisponível");
    falha.contentType = "text/xml; charset=utf-8";
    servico.Http().ScriptFault("POST", peers::TripServicePeer::kPath, falha);
    const Envio erro = Envia();
    EXPECT_EQ(erro.codigo, -1);
    EXPECT_EQ(erro.mensagem, "Falha no envio do XML. Erro: Serviço indisponível");
    EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO || NVL(XML_ENVIO_MONITORAMENTO, '-')"), "P-");

    // A cancellation refused: the load as it was.
    std::string mensagem, retorno;
    int codigo = 0;
    // 555 is not a protocol that was issued in this test, so the peer answers that the trip was
    // not found.
    CancelaViagemMonitoramento(555, "45700", "", mensagem, true, codigo, retorno, 87);
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(mensagem, "0 - Viagem não encontrada");
    EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO"), "P");
}

TEST_F(ViagemSoapTest, IncompleteParametersSendNothing) {
    // Pairs a fragment for the SET clause with the message it must produce.
    struct Caso {
        const char* ajuste;
        const char* mensagem;
    };
    // Another layout or monitoring switched off also gives -1 but with an empty message, since
    // there is nothing for the user to correct in the connection data.
    const Caso casos[] = {
        {"WEB_SERVICE_URL = NULL", "URL do webservice não está parametrizado!"},
        {"WEB_SERVICE_USUARIO = NULL", "O Usuário do webservice não está parametrizado!"},
        {"WEB_SERVICE_SENHA = NULL", "A Senha do webservice não está parametrizado!"},
        {"LAYOUT_INTEGRACAO = 'X'", ""},
        {"UTILIZA_MONITORAMENTO_VIAGEM = 0", ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.ajuste);
        // Every round first restores a complete set of parameters, otherwise the gap made by the
        // previous case would remain and hide the one under test. The password need not match the
        // peer's, as no request may get that far.
        Exec("UPDATE VELTA_VEN.PARAMETROS SET WEB_SERVICE_URL = '" + servico.Url() +
             "', WEB_SERVICE_USUARIO = 'velta', WEB_SERVICE_SENHA = 'x', LAYOUT_INTEGRACAO = 'R', "
             "UTILIZA_MONITORAMENTO_VIAGEM = 1 WHERE CODIGO_EMPRESA = 87");
        Exec(std::string("UPDATE VELTA_VEN.PARAMETROS SET ") + caso.ajuste +
             " WHERE CODIGO_EMPRESA = 87");
        const Envio e = Envia();
        EXPECT_EQ(e.codigo, -1);
        EXPECT_EQ(e.mensagem, caso.mensagem);
    }
    // Checked once after the loop, which covers the cases together: no call arrived and the load
    // is still pending without a copy.
    EXPECT_TRUE(servico.Calls().empty());
    EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO || NVL(XML_ENVIO_MONITORAMENTO, '-')"), "P-");
}

}  // namespace
}  // namespace velta::test
