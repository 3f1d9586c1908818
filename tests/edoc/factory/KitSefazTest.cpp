// The fiscal kit against the SEFAZ simulator on 127.0.0.1: SOAP 1.2 over
// HTTPS with the company's certificate, the replies read by the console's
// readers and checked against the published schemas.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>

#include "../KitSefazFixture.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "support/net/FakeSmtpServer.h"

using velta::fiscalkit::TspdNFe;
using velta::testing::ReadFileText;
using velta::testing::WriteFileText;

namespace {

// The two keys belong to the invoices of two_invoices.tx2, in file order, and must change with it.
// The invoice number is inside: 000000101 in this one, 000000102 in the next.
const std::string kKey1 = "35240511222333000181550010000001011100001016";
const std::string kKey2 = "35240511222333000181550010000001021100001021";

// The readers leave an object in XML that the caller must delete. Setting the pointer to null
// makes a second call harmless and lets the same structure be passed to a reader again.
void Free(TRetornoManager& r) {
    delete r.XML;
    r.XML = nullptr;
}

class KitSefazTest : public velta::test::KitSefazFixture {
protected:
    // One authoriser for each route used below: SP for normal sending, SVC-AN for the contingency
    // mode, AN for the EPEC event.
    KitSefazTest() : KitSefazFixture({"SP", "SVC-AN", "AN"}) {
        // The relative folder "xml" is where the tests later look for the distribution files,
        // under dir.
        Configura(nfe, "nfeConfig.ini", "NFe", "xml",
                  "DiretorioXmlDestinatario=xml\nDiretorioEsquemas=" +
                      velta::test::EsquemasFiscais() + "/nfe_v4_0\n",
                  "11.222.333/0001-81");
    }

    // Gives both invoices of the sample batch as signed XML without sending anything, so a test
    // can still alter the text before EnviarNF.
    std::string Signed() {
        return nfe.AssinarNota(nfe.ConverterLoteParaXml(
            ReadFileText(std::string(VELTA_FISCALKIT_GOLDEN) + "/two_invoices.tx2")));
    }

    // Shared by all steps of a test; a changed ModoOperacao stays in force for the calls that
    // follow.
    TspdNFe nfe;
};

}  // namespace

TEST_F(KitSefazTest, BatchReceiptQueryCancellationAndVoiding) {
    TRetornoManager status;
    const std::string statusXml = nfe.StatusDoServico();
    lerCStatRetorno(statusXml, status);
    // Released right after reading, here and below: the checks use only the text fields, and an
    // ASSERT that leaves the test early cannot leak the object.
    Free(status);
    EXPECT_EQ(status.situacao, "107");
    EXPECT_EQ(Check(statusXml, "nfe_v4_0/retConsStatServ_v4.00.xsd"), "");

    // Both scripts must be in place before the batch goes out. This one makes the first receipt
    // query answer 105, and the second one then gets 104.
    simulator.ScriptReceiptPending(1);
    // Bound to the second key only, so one batch yields an authorised and a denied invoice.
    simulator.ScriptProtocolCode(kKey2, "110",
                                 "Uso Denegado: Irregularidade fiscal do destinatario");
    const std::string sent = nfe.EnviarNF("1", Signed(), false);
    EXPECT_EQ(Check(sent, "nfe_v4_0/retEnviNFe_v4.00.xsd"), "");
    TRetornoManager envio;
    lerRetornoReciboCTeMDFe(sent, envio);
    Free(envio);
    // Fatal on failure, because every receipt query below needs the number returned here.
    ASSERT_EQ(envio.situacao, "103") << sent;
    ASSERT_FALSE(envio.recibo.empty());

    TRetornoRecibo recibo;
    // The second argument matches the number of invoices in the batch: 2 here, 1 in the EPEC test.
    lerRetornoReciboNFe(nfe.ConsultarRecibo(envio.recibo), 2, recibo);
    EXPECT_EQ(recibo.cStat, "105");
    const std::string receiptXml = nfe.ConsultarRecibo(envio.recibo);
    EXPECT_EQ(Check(receiptXml, "nfe_v4_0/retConsReciNFe_v4.00.xsd"), "");
    // The structure that held the pending answer is filled again, so nothing of the 105 may remain
    // in it.
    lerRetornoReciboNFe(receiptXml, 2, recibo);
    ASSERT_EQ(recibo.cStat, "104");
    // Protocols are expected in the order of the batch, so index 0 is the first key and index 1
    // the denied one.
    EXPECT_EQ(recibo.protNFe[0].chaveAcesso, kKey1);
    EXPECT_EQ(recibo.protNFe[0].situacao, "100");
    EXPECT_EQ(recibo.protNFe[1].situacao, "110");
    // Kept for later: the query by key must return the same protocol, and the cancellation has to
    // quote it.
    const std::string nProt = recibo.protNFe[0].protocolo;

    // The distribution file of the authorised one.
    const std::string proc = ReadFileText(dir / ("xml/" + kKey1 + "-nfe.xml"));
    ASSERT_FALSE(proc.empty());
    EXPECT_EQ(Check(proc, "nfe_v4_0/procNFe_v4.00.xsd"), "");
    // The denied invoice leaves no distribution file, although it came in the same receipt.
    EXPECT_FALSE(std::filesystem::exists(dir / ("xml/" + kKey2 + "-nfe.xml")));

    TRetornoManager consulta;
    std::string query = nfe.ConsultarNF(kKey1);
    EXPECT_EQ(Check(query, "nfe_v4_0/retConsSitNFe_v4.00.xsd"), "");
    lerRetornoSefaz(query, consulta);
    Free(consulta);
    EXPECT_EQ(consulta.situacao, "100");
    EXPECT_EQ(consulta.protocolo, nProt);

    // Taken once and used for both cancellations, so the second request repeats the first with the
    // same key, protocol, time and sequence.
    const std::string when = formatarDataHoraSefaz("", velta::rtl::Now());
    const std::string cancel = nfe.CancelarNFeEvento(
        kKey1, nProt, "Cancelamento por erro de digitacao do pedido", when, 1, "-03:00", "1");
    EXPECT_EQ(Check(cancel, "nfe_evento_cancel_v1_0/retEnvEventoCancNFe_v1.00.xsd"), "");
    TRetornoManager evento;
    lerRetornoEvento(cancel, evento);
    Free(evento);
    EXPECT_EQ(evento.situacao, "135") << cancel;
    // The cancellation is stored under its own suffix, beside the "-nfe.xml" file and not over it.
    const std::string caneve = ReadFileText(dir / ("xml/" + kKey1 + "-caneve.xml"));
    EXPECT_EQ(Check(caneve, "nfe_evento_cancel_v1_0/procEventoCancNFe_v1.00.xsd"), "");

    // The same query as before, now after the event: the status moves from 100 to 101 and the
    // reply must still fit its schema.
    query = nfe.ConsultarNF(kKey1);
    EXPECT_EQ(Check(query, "nfe_v4_0/retConsSitNFe_v4.00.xsd"), "");
    TRetornoManager cancelada;
    lerRetornoSefaz(query, cancelada);
    Free(cancelada);
    EXPECT_EQ(cancelada.situacao, "101");
    EXPECT_FALSE(cancelada.protocoloCancelamento.empty());
    // 19 characters are a date of 10, one separator and a time of 8, so the zone offset has been
    // cut off.
    EXPECT_EQ(cancelada.dataCancelamento.size(), 19u);

    TRetornoManager segunda;
    lerRetornoEvento(
        nfe.CancelarNFeEvento(kKey1, nProt, "Cancelamento por erro de digitacao do pedido", when, 1,
                              "-03:00", "1"),
        segunda);
    Free(segunda);
    // The repeated event is refused with a code of its own and no exception, so callers must look
    // at situacao.
    EXPECT_EQ(segunda.situacao, "573");

    // The range 200 to 205 keeps clear of 101 and 102, the numbers the batch has already used in
    // series 1.
    const std::string inut = nfe.InutilizarNF("24", "11222333000181", "55", "1", "200", "205",
                                              "Falha no sistema pulou a numeracao");
    EXPECT_EQ(Check(inut, "nfe_v4_0/retInutNFe_v4.00.xsd"), "");
    TRetornoManager inutil;
    lerRetornoInutilizacao(inut, inutil);
    Free(inutil);
    // This reader puts the status in codigoRetorno, while the others used here fill situacao.
    EXPECT_EQ(inutil.codigoRetorno, "102") << inut;
    EXPECT_FALSE(inutil.protocolo.empty());

    // A receipt never read: the protocol query still finds the authorisation.
    TRetornoManager unread;
    lerRetornoSefaz(nfe.ConsultarNF(kKey2), unread);
    Free(unread);
    EXPECT_EQ(unread.situacao, "110");

    // The contingency modes use the contingency authorisers.
    nfe.ModoOperacao = velta::fiscalkit::TModoOperacaoNFe::moSVCAN;
    // The reply is ignored, as only the route matters. The mode is changed last because it would
    // redirect each earlier step too.
    nfe.StatusDoServico();
    // Entries read "authoriser/service" and the newest is at the back.
    EXPECT_EQ(simulator.Services().back(), "SVC-AN/NFeStatusServico4");
}

TEST_F(KitSefazTest, RejectionsAndFaults) {
    // Another company's certificate on the wire: 213.
    velta::fiscalkit::TspdNFe other;
    // The settings come from the same file as those of nfe; the identity and certificate are
    // assigned afterwards so that they stand over whatever the file gave.
    other.LoadConfig(dir / "nfeConfig.ini");
    other.UF = "SP";
    other.CNPJ = "33000167000101";
    other.CaminhoCertificado = pki.CompanyPkcs12("OUTRA SA", "33000167000101", "x");
    other.SetSenhaCertificado("x");
    TRetornoManager r;
    // Signed() still signs with nfe, so the documents are in order and only the certificate of the
    // connection belongs to someone else.
    lerRetornoReciboCTeMDFe(other.EnviarNF("1", Signed(), false), r);
    Free(r);
    EXPECT_EQ(r.situacao, "213");
    // A changed document: the signature no longer matches.
    std::string tampered = Signed();
    // 20 is the length of the replaced element: 7 for the opening tag, 5 for the name, 8 for the
    // closing tag. Only the first match changes, and the text must be there, since replace throws
    // when find returns npos.
    tampered.replace(tampered.find("<xFant>VELTA</xFant>"), 20, "<xFant>VELTO</xFant>");
    lerRetornoReciboCTeMDFe(nfe.EnviarNF("1", tampered, false), r);
    Free(r);
    EXPECT_EQ(r.situacao, "297");
    // The schema: 225 with the validator's text.
    lerRetornoReciboCTeMDFe(
        nfe.EnviarNF("1", "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"/>", false), r);
    Free(r);
    EXPECT_EQ(r.situacao, "225");
    EXPECT_NE(r.descricaoSituacao.find("Schema"), std::string::npos);
    // Scripted codes.
    simulator.ScriptServiceStatus("NFeStatusServico4", "108", "Servico Paralisado Momentaneamente");
    lerCStatRetorno(nfe.StatusDoServico(), r);
    Free(r);
    EXPECT_EQ(r.situacao, "108");
    // Faults: time-out and a closed connection are an unknown answer.
    velta::peers::Fault slow;
    // The delay has to outlast the component's time-out; otherwise the reply would arrive and no
    // error would be raised.
    slow.delay = std::chrono::milliseconds(3000);
    // The path is empty so that the fault meets whichever service is called next; it is scripted
    // anew before each call.
    peer->Http().ScriptFault("POST", "", slow);
    try {
        nfe.ConsultarNF(kKey1);
        FAIL() << "no error";
    } catch (const velta::rtl::Exception& e) {
        // The wording matters to callers: after a time-out the request may have been processed, so
        // it must not be taken for a refusal.
        EXPECT_NE(e.Message().find("desconhecida"), std::string::npos) << e.Message();
        EXPECT_EQ(e.Message().find("pfx-senha"), std::string::npos);
    }
    velta::peers::Fault closed;
    closed.closeWithoutReply = true;
    peer->Http().ScriptFault("POST", "", closed);
    EXPECT_THROW(nfe.ConsultarNF(kKey1), velta::rtl::Exception);
    velta::peers::Fault error500;
    error500.status = 500;
    error500.body = "erro interno";
    peer->Http().ScriptFault("POST", "", error500);
    // An HTTP error is thrown, whereas the 108 above came back as an ordinary reply to be read.
    EXPECT_THROW(nfe.StatusDoServico(), velta::rtl::Exception);
    // The registry.
    simulator.AddContribuinte(
        {"33000167000101", "SP", "111222333444", "CLIENTE SA", "1", "SAO PAULO"});
    // The CNPJ is given with punctuation although it was registered as bare digits, so the query
    // must normalise it.
    const std::string cad = nfe.ConsultarCadastro("33.000.167/0001-01", "CNPJ", "SP");
    EXPECT_NE(cad.find("<cStat>111</cStat>"), std::string::npos) << cad;
    EXPECT_NE(nfe.ConsultarCadastro("11222333000181", "CNPJ", "SP").find("<cStat>259</cStat>"),
              std::string::npos);
}

TEST_F(KitSefazTest, EpecRegistersTheEventAndIgnorarModoSendsNormally) {
    const std::string tx2 = ReadFileText(std::string(VELTA_FISCALKIT_GOLDEN) + "/two_invoices.tx2");
    // Cuts after the first invoice: 7 is "SALVAR" plus its line break, and the second INCLUIR is
    // dropped. The marker must exist in the file, because npos + 7 wraps round to 6 and would
    // leave only six characters.
    const std::string first = tx2.substr(0, tx2.find("SALVAR\nINCLUIR") + 7);
    nfe.ModoOperacao = velta::fiscalkit::TModoOperacaoNFe::moEPEC;
    TRetornoManager envio;
    lerRetornoReciboCTeMDFe(
        nfe.EnviarNF("1", nfe.AssinarNota(nfe.ConverterLoteParaXml(first)), false), envio);
    Free(envio);
    // The event gives a receipt just as a batch does, so callers follow the same path in both
    // modes.
    ASSERT_EQ(envio.situacao, "103");
    EXPECT_EQ(simulator.Services().back(), "AN/NFeRecepcaoEvento4");
    TRetornoRecibo recibo;
    lerRetornoReciboNFe(nfe.ConsultarRecibo(envio.recibo), 1, recibo);
    ASSERT_EQ(recibo.protNFe.size(), 1u);
    EXPECT_EQ(recibo.protNFe[0].situacao, "124");
    const std::string reason = recibo.protNFe[0].descricaoSituacao;
    EXPECT_NE(reason.find("EPEC"), std::string::npos);
    EXPECT_NE(reason.find("RECEBIDO"), std::string::npos);
    // A registered event is not an authorisation; the invoice itself still has to be sent, as the
    // next step does.
    EXPECT_FALSE(simulator.Authorised(kKey1));

    // The same NF-e after "SALVAR" + "ignorarmodo=true": sent normally.
    lerRetornoReciboCTeMDFe(
        nfe.EnviarNF("1", nfe.AssinarNota(nfe.ConverterLoteParaXml(first + "ignorarmodo=true\n")),
                     false),
        envio);
    Free(envio);
    EXPECT_EQ(envio.situacao, "103");
    // ModoOperacao is still moEPEC, so it is the extra line in the batch that sends this invoice
    // the normal way. It stands on its own line because first ends with a line break.
    EXPECT_EQ(simulator.Services().back(), "SP/NFeAutorizacao4");
    EXPECT_TRUE(simulator.Authorised(kKey1));
}

TEST_F(KitSefazTest, DanfeAndXmlGoByMail) {
    velta::testing::FakeSmtpServer smtp;
    WriteFileText(dir / "nota.xml", "<nfeProc/>");
    // Writes nota.pdf, which must exist before the mail below attaches it.
    nfe.ExportarDanfe(
        "1",
        ReadFileText(std::string(VELTA_DATA_DIR) +
                     "/fiscal/samples/41170706117473000150550010000463202612756525-procNFe.xml"),
        "", 1, dir / "nota.pdf");
    nfe.EmailSettings.ServidorSmtp = "127.0.0.1";
    nfe.EmailSettings.Porta = smtp.Port();
    nfe.EmailSettings.EmailRemetente = "nfe@velta.com.br";
    // One string holds both recipients; the server must see two separate addresses without the
    // blank after the comma.
    nfe.EmailSettings.EmailDestinatario = "compras@cliente.com.br, fiscal@cliente.com.br";
    nfe.EmailSettings.Assunto = "NOTA FISCAL ELETRÔNICA : 101";
    nfe.EmailSettings.Mensagem = "Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica";
    nfe.EnviarNotaDestinatarioAnexos(dir / "nota.pdf", dir / "nota.xml", "");
    // Waits up to five seconds for delivery and stops the test if nothing came, since front() on
    // an empty list is undefined.
    ASSERT_TRUE(smtp.WaitForMails(1, std::chrono::seconds(5)));
    const auto mail = smtp.Mails().front();
    EXPECT_EQ(mail.recipients,
              (std::vector<std::string>{"compras@cliente.com.br", "fiscal@cliente.com.br"}));
    // The names and the PDF type are searched in the raw message; the content of the attachments
    // is not compared.
    EXPECT_NE(mail.data.find("nota.pdf"), std::string::npos);
    EXPECT_NE(mail.data.find("nota.xml"), std::string::npos);
    EXPECT_NE(mail.data.find("application/pdf"), std::string::npos);
}
