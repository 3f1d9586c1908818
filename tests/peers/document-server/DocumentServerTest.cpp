// velta-document-server in process, spoken to by the system's own client:
// NF-e and NFC-e from TX2 to authorised XML through the fiscal kit and the
// SEFAZ simulator, consults, XML, status, mode, certificate date, the
// taxpayer registry, PDF addresses, cancellation and voiding, a restart.

#include <regex>

#include "peers/document-server/DocServerFixture.h"
#include "peers/document-server/DocumentStore.h"
#include "platform/net/Http.h"
#include "platform/net/NetError.h"
#include "platform/rtl/Base64.h"

using namespace velta;
using velta::testing::Chave;
using velta::testing::kCnpj;
using velta::testing::kSenha;
using velta::testing::LimparCData;
using velta::testing::LoteTx2;
using velta::testing::XsdErrors;

namespace {

// Each test gets its own instance, so the store, the simulator and the mode settings start afresh
// every time.
class DocumentServerTest : public velta::testing::DocServerTest {};

// Checks the shape only, not the ranges: "31/12/2024 08:05:09" fits and so would "99/99/2024
// 08:05:09". With regex_match nothing may stand before or after it.
const std::regex kDataHora(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)");

}  // namespace

TEST_F(DocumentServerTest, ABatchIsConvertedSignedAuthorisedAndConsultedInCamposOrder) {
    // The reply to the submission is only checked for not being an exception; the outcome of each
    // document is read by the consult that follows.
    const std::string resposta = Envia("nfe", LoteTx2("7"));
    EXPECT_NO_THROW(manager->validaException(resposta)) << resposta;
    const auto linhas = ConsultaLote("7");
    ASSERT_EQ(linhas.size(), 2u);
    // Line i is compared with key i, so the consult must keep the order of the batch: note 101
    // first, then 102.
    for (std::size_t i = 0; i < 2; ++i) {
        const auto f = manager->campos(linhas[i], 13);
        EXPECT_FALSE(f[0].empty());  // protocol
        EXPECT_EQ(f[1], Chave(static_cast<int>(i)));
        EXPECT_EQ(f[2], "100");
        EXPECT_EQ(f[4], "AUTORIZADA");
        EXPECT_TRUE(std::regex_match(f[8], kDataHora)) << f[8];
        EXPECT_EQ(f[9], i == 0 ? "101" : "102");
        const std::string xml = f[12];
        ASSERT_EQ(xml.rfind("<![CDATA[<nfeProc", 0), 0u) << xml.substr(0, 40);
        // Guards the subtraction below, which would wrap round on a text shorter than 18
        // characters.
        ASSERT_GE(xml.size(), 18u);
        EXPECT_EQ(xml.substr(xml.size() - 18), "\\\\linedelimiter]]>");
        // The wrapper has to come off before validation, since xmllint is given the file as a
        // document of its own.
        const std::string limpo = LimparCData(xml);
        EXPECT_EQ(XsdErrors(limpo, "nfe_v4_0/procNFe_v4.00.xsd", dir.Path()), "");
        EXPECT_TRUE(sim.Authorised(f[1]));
        // nfe/xml answers the same document (its line breaks as they are).
        std::string mesmo = limpo;
        // The consult gives one line per document, so line breaks inside the XML travel as
        // "&#10;". Each 5-character reference becomes one line feed, and the loop ends because the
        // replacement holds no reference itself.
        for (std::size_t at; (at = mesmo.find("&#10;")) != std::string::npos;)
            mesmo.replace(at, 5, "\n");
        EXPECT_EQ(manager->get("nfe", "xml", {{"ChaveNota", f[1]}}), mesmo);
    }
    // An unknown key: the consult answers NENHUM, xml an exception.
    const std::string outra = "35240511222333000181550010000009991100009990";
    // The consult reports an unknown key as an ordinary answer, so it is searched for the word and
    // not passed to validaException.
    EXPECT_NE(manager->get("nfe", "consulta", {{"Campos", "chave"}, {"Filtro", "chave=" + outra}})
                  .find("NENHUM"),
              std::string::npos);
    try {
        manager->validaException(manager->get("nfe", "xml", {{"ChaveNota", outra}}));
        FAIL() << "no exception";
    } catch (const EManagerEdoc& e) {
        // The exception text is the class name, a space and the message, compared here in full.
        EXPECT_STREQ(e.what(), "EspdManNFeHandleNotFoundException Nota Fiscal não encontrada");
    }
    // The same batch again: the documents are final, nothing is resent.
    EXPECT_TRUE(manager->validaExceptionSemRetornarExcecao(Envia("nfe", LoteTx2("8"))));
}

TEST_F(DocumentServerTest, ACookieOrPasswordThatDoesNotMatchGetsAnException) {
    TManagerEdoc intruso;
    // Only the last character differs from kSenha. A server that cut the cookie at the ";" or the
    // "&" would see the same beginning in both passwords and let this one in.
    intruso.configurar(Parametros("s&n;h=a%2"));
    const std::string r = intruso.get("nfe", "status");
    EXPECT_TRUE(intruso.validaExceptionSemRetornarExcecao(r));
    // The refusal must not repeat the configured password.
    EXPECT_EQ(r.find(kSenha), std::string::npos);
    // The right password, whose "&", ";" and "=" arrive percent-encoded.
    EXPECT_FALSE(manager->validaExceptionSemRetornarExcecao(manager->get("nfe", "status")));
}

TEST_F(DocumentServerTest, BadBatchesAreRefusedOrKeptRejected) {
    // An unknown field: the whole batch is refused naming it.
    std::string tx2 = LoteTx2("9", true);
    // Placed before the first SALVAR, so the field belongs to the document and not to the header.
    tx2.insert(tx2.find("SALVAR"), "campoInventado_Z99=1\n");
    try {
        manager->validaException(Envia("nfe", tx2));
        FAIL() << "no exception";
    } catch (const EManagerEdoc& e) {
        EXPECT_NE(std::string(e.what()).find("campoInventado_Z99"), std::string::npos) << e.what();
    }
    // The consult still returns one line, saying NENHUM: a refused batch leaves no document
    // behind, unlike the rejected one below.
    EXPECT_NE(ConsultaLote("9").at(0).find("NENHUM"), std::string::npos);
    // Another issuer than the cookie's CNPJ.
    std::string outro = LoteTx2("10", true);
    // The 23 characters are "CNPJ_C02=" and 14 digits, so the whole value is exchanged. The access
    // key in the batch still names the first issuer.
    outro.replace(outro.find("CNPJ_C02=11222333000181"), 23, "CNPJ_C02=33000167000101");
    EXPECT_THROW(manager->validaException(Envia("nfe", outro)), EManagerEdoc);
    // A document the schema refuses is kept REJEITADA with 225 and the text.
    std::string invalido = LoteTx2("11", true);
    // Only the 8 characters of the name are replaced, so the old amount stays behind the letters:
    // 10.00 would become abc10.00, which is no number.
    invalido.replace(invalido.find("vNF_W16="), 8, "vNF_W16=abc");
    // A rejection by the schema is not an exception. The batch is accepted and the refusal shows
    // only in the consulted fields.
    EXPECT_NO_THROW(manager->validaException(Envia("nfe", invalido)));
    const auto linhas = ConsultaLote("11");
    ASSERT_EQ(linhas.size(), 1u);
    // Field 2 is the code, 3 the text and 4 the situation; the text must name the field at fault.
    const auto f = manager->campos(linhas[0], 13);
    EXPECT_EQ(f[2], "225");
    EXPECT_EQ(f[4], "REJEITADA");
    EXPECT_NE(f[3].find("vNF"), std::string::npos) << f[3];
    // The simulator has not authorised the key, so the rejection was not merely a local mark on a
    // document that SEFAZ accepted.
    EXPECT_FALSE(sim.Authorised(Chave(0)));
}

TEST_F(DocumentServerTest, StatusModeAndCertificateDate) {
    const std::string status = manager->get("nfe", "status");
    for (const char* marca : {"AMBIENTE=", "MODOATUAL=", "SCAN=", "NORMAL=", "[Estatística]"})
        EXPECT_NE(status.find(marca), std::string::npos) << marca;
    // Every reader shows the same text, whether it skips 3, 4 or 13.
    const auto s3 = lerStatusManager(status, 3), s4 = lerStatusManager(status, 4),
               s13 = lerStatusManager(status, 13);
    // Checked first, because the comparisons below would also hold between empty texts.
    EXPECT_FALSE(s3.Normal.empty());
    EXPECT_EQ(s3.Normal, s4.Normal);
    EXPECT_EQ(s3.Normal, s13.Normal);
    EXPECT_EQ(s3.Scan, s13.Scan);
    EXPECT_EQ(s3.ModoAtual, "Normal");

    auto config = lerConfiguracaoModo(manager->get("nfe", "modo", {{"GetConfig", "1"}}));
    EXPECT_FALSE(config.NumeroAutomatico);
    EXPECT_EQ(config.ModoOperacao, "Normal");
    // "Modo" changes the mode, while "GetConfig" only reads it. The change is then read back
    // through both the configuration and the status, which must agree.
    const std::string troca = manager->get("nfe", "modo", {{"Modo", "SVCAN"}});
    manager->validaException(troca);
    EXPECT_NE(troca.find("SVCAN"), std::string::npos);
    EXPECT_EQ(lerConfiguracaoModo(manager->get("nfe", "modo", {{"GetConfig", "1"}})).ModoOperacao,
              "SVCAN");
    EXPECT_EQ(lerStatusManager(manager->get("nfe", "status"), 4).ModoAtual, "SVCAN");
    // An unknown mode is answered with an exception.
    EXPECT_TRUE(manager->validaExceptionSemRetornarExcecao(
        manager->get("nfe", "modo", {{"Modo", "Qualquer"}})));
    // The bare address answers the configuration (the point of sale's
    // "is the server there" check); NFC-e takes the point of sale's codes.
    EXPECT_FALSE(manager->validaExceptionSemRetornarExcecao(manager->get("nfce", "modo")));
    // The lower-case "modo" with code 10 must do the same as a mode name: the configuration then
    // reads OFFLINE.
    manager->validaException(manager->get("nfce", "modo", {{"modo", "10"}}));
    EXPECT_EQ(lerConfiguracaoModo(manager->get("nfce", "modo", {{"GetConfig", "1"}})).ModoOperacao,
              "OFFLINE");
    // OFFLINE is valid for NFC-e, as just shown, but refused for NF-e, so the list of modes
    // depends on the document type.
    EXPECT_TRUE(manager->validaExceptionSemRetornarExcecao(
        manager->get("nfe", "modo", {{"Modo", "OFFLINE"}})));
    // Switched on for one company and one document type; the NF-e configuration above was read
    // with the setting off.
    server->ScriptNumeroAutomatico(kCnpj, "nfce", true);
    EXPECT_TRUE(
        lerConfiguracaoModo(manager->get("nfce", "modo", {{"GetConfig", "1"}})).NumeroAutomatico);

    // The query string is written into the action here, without a value. The answer is put in
    // upper case so that the checks do not depend on its letter case.
    std::string cte = manager->get("cte", "modo?getconfig");
    for (char& c : cte)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_NE(cte.find("MODOOPERACAO="), std::string::npos);
    EXPECT_NE(cte.find("AMBIENTE=2"), std::string::npos);
    for (const char* tipo : {"cte", "mdfe"})
        EXPECT_NE(manager->get(tipo, "status").find("NORMAL=107"), std::string::npos) << tipo;
    for (const char* tipo : {"nfe", "cte", "mdfe", "nfse"}) {
        // The same address must work for all four types and answer a bare date and time, with no
        // label round it.
        const std::string data =
            manager->get(tipo, "modo?GETVENCIMENTOCERTIFICADO&Grupo=G1&CNPJ=" + kCnpj);
        EXPECT_TRUE(std::regex_match(data, kDataHora)) << tipo << ": " << data;
    }
}

TEST_F(DocumentServerTest, AnExpiredCertificateIsNamedWithItsDate) {
    // The last two arguments put the validity wholly in the past.
    certificado = pki.CompanyPkcs12("FRIGORIFICO VELTA LTDA", kCnpj, "p", -400, -2);
    // SetUp has already started a server with the valid certificate, so it must be started again
    // to take this one.
    Iniciar(":memory:");
    // Both replies are fetched before the loop body runs: the expiry must stop a plain status
    // query as well as a submission.
    for (const std::string& resposta :
         {manager->get("nfe", "status"), Envia("nfe", LoteTx2("3"))}) {
        try {
            manager->validaException(resposta);
            FAIL() << resposta;
        } catch (const EManagerEdoc& e) {
            // A search and not a full match, since the exception text also carries the class name.
            EXPECT_TRUE(std::regex_search(std::string(e.what()),
                                          std::regex(R"(CERTIFICADO VENCIDO EM \d\d/\d\d/\d{4})")))
                << e.what();
        }
    }
}

TEST_F(DocumentServerTest, TheTaxpayerRegistryWithBasicAuthentication) {
    sim.AddContribuinte(
        {"60701190000104", "SP", "110042490114", "SUPERMERCADO BOM PRECO LTDA", "1", "SAO PAULO"});
    // Two registrations under one CNPJ in the same state, which must give 112 where the single one
    // in SP gives 111.
    sim.AddContribuinte({"33000167000101", "MG", "1", "ACOUGUE CENTRAL ME", "1", "BH"});
    sim.AddContribuinte({"33000167000101", "MG", "2", "ACOUGUE CENTRAL FILIAL", "0", "BH"});
    auto consultar = [&](const std::string& cnpj, const std::string& uf, const std::string& senha) {
        net::HttpClient client;
        net::HttpRequest request;
        request.method = "GET";
        // The address carries the CNPJ as digits and the header carries it with punctuation; the
        // server has to treat both as the same company.
        request.url = peer->BaseUrl() + "/ManagerAPIWeb/nfe/conscad?grupo=G1&cnpj=" + kCnpj +
                      "&CNPJConsCad=" + cnpj + "&UF=" + uf;
        // The company's CNPJ as the registry query sends it: as stored.
        request.Header("encode", "true").Header("cnpj", "11.222.333/0001-81").Header("grupo", "G1");
        request.Header("Authorization", "Basic " + rtl::EncodeBase64("faturamento:" + senha));
        request.totalTimeout = std::chrono::milliseconds(12000);
        return client.Send(request);
    };
    const auto um = consultar("60701190000104", "SP", kSenha);
    ASSERT_EQ(um.status, 200);
    EXPECT_NE(um.Text().find("<retConsCad"), std::string::npos);
    EXPECT_NE(um.Text().find("<cStat>111</cStat>"), std::string::npos) << um.Text();
    EXPECT_NE(um.Text().find("<cSit>1</cSit>"), std::string::npos);
    EXPECT_NE(consultar("33000167000101", "MG", kSenha).Text().find("<cStat>112</cStat>"),
              std::string::npos);
    // This CNPJ was never added to the simulator, so the answer is 259, still inside a normal
    // reply.
    EXPECT_NE(consultar("07526557000100", "MT", kSenha).Text().find("<cStat>259</cStat>"),
              std::string::npos);
    // Wrong credentials are an HTTP status here, not an exception text in a 200 reply as with the
    // cookie.
    EXPECT_EQ(consultar("60701190000104", "SP", "errada").status, 401);
    // Digits, as the registry check of the load sends them, or as stored.
    auto digitos = [&](const std::string& cnpjEmpresa, const std::string& consultado) {
        net::HttpClient client;
        net::HttpRequest request;
        request.method = "GET";
        // The queried CNPJ goes into the address as given, so the caller must percent-encode it.
        request.url = peer->BaseUrl() + "/ManagerAPIWeb/nfe/conscad?grupo=G1&cnpj=" + cnpjEmpresa +
                      "&CNPJConsCad=" + consultado + "&UF=SP";
        request.Header("encode", "true").Header("cnpj", cnpjEmpresa).Header("grupo", "G1");
        request.Header("Authorization", "Basic " + rtl::EncodeBase64("faturamento:" + kSenha));
        return client.Send(request).Text();
    };
    EXPECT_NE(digitos("11222333000181", "60701190000104").find("<cStat>111</cStat>"),
              std::string::npos);
    // "%2F" is the slash of 60.701.190/0001-04. Without its punctuation that is the number queried
    // just before, hence the same 111.
    EXPECT_NE(digitos("11222333000181", "60.701.190%2F0001-04").find("<cStat>111</cStat>"),
              std::string::npos);
    // Fourteen characters, but the last is a letter: the length alone must not be enough to pass.
    EXPECT_NE(digitos("11222333000181", "6070119000010X").find("CNPJConsCad inv"),
              std::string::npos);
    // The registry query of the system's client, with the CNPJ as stored.
    TParametrosManager p = Parametros();
    p.cnpj = "11.222.333/0001-81";
    EXPECT_NE(consultarCadastroManager(peer->BaseUrl(), p, true, "60701190000104", "SP",
                                       std::chrono::milliseconds(12000))
                  .find("<cStat>111</cStat>"),
              std::string::npos);
    // The same parameters with only the password changed, so the HTTP exception can come from
    // nothing else.
    p.senha = "errada";
    EXPECT_THROW(consultarCadastroManager(peer->BaseUrl(), p, true, "60701190000104", "SP",
                                          std::chrono::milliseconds(12000)),
                 EManagerEdocHttp);
    // A reply slower than the client's read time-out raises.
    peers::Fault atraso;
    // The reply is held for 1500 ms and the client waits 500 ms, which leaves a full second of
    // margin on a slow machine. The request needs no credentials, as its answer is never read.
    atraso.delay = std::chrono::milliseconds(1500);
    peer->ScriptFault("GET", "/ManagerAPIWeb/nfe/conscad", atraso);
    net::HttpClient client;
    net::HttpRequest lenta;
    lenta.method = "GET";
    lenta.url = peer->BaseUrl() + "/ManagerAPIWeb/nfe/conscad?grupo=G1";
    lenta.totalTimeout = std::chrono::milliseconds(500);
    EXPECT_THROW(client.Send(lenta), net::ENetError);
}

TEST_F(DocumentServerTest, PrintAddressesAreOnTheSameServerAndDownloadAPdf) {
    // The document must be stored before its print address can be asked for.
    manager->validaException(Envia("nfe", LoteTx2("12", true)));
    const std::string endereco =
        manager->get("nfe", "imprime?ChaveNota=" + Chave(0) + "&url=1&ModoImpressao=PDF");
    manager->validaException(endereco);
    // rfind from position 0 tests for a prefix: the address must begin with this server's own
    // base.
    ASSERT_EQ(endereco.rfind(peer->BaseUrl() + "/", 0), 0u) << endereco;
    const auto arquivo = manager->baixar(endereco, Chave(0) + ".pdf");
    // A PDF file begins with "%PDF", which tells it from an error text saved under the same name.
    EXPECT_EQ(velta::testing::ReadFileText(arquivo.Path()).rfind("%PDF", 0), 0u);
    std::string outroHost = endereco;
    // Only the host changes, with the same 9 characters; port and path stay as they were.
    outroHost.replace(outroHost.find("127.0.0.1"), 9, "127.0.0.2");
    EXPECT_THROW(manager->baixar(outroHost, "x.pdf"), rtl::Exception);
}

TEST_F(DocumentServerTest, CancellationAndVoidingKeepValidXml) {
    const std::string store = dir / "store.db";
    // A file store instead of the one in memory, because the end of the test opens it a second
    // time.
    Iniciar(store);
    manager->validaException(Envia("nfe", LoteTx2("13", true)));
    // The reason holds accents and an "&", which must survive the form encoding and be escaped in
    // the event's XML, or the schema check below would fail.
    const std::string cancela =
        manager->post("nfe", "cancela",
                      {{"ChaveNota", Chave(0)},
                       {"Justificativa", "Erro de digitação no pedido & no valor"},
                       {"CNPJ", kCnpj},
                       {"Grupo", "G1"}});
    manager->validaException(cancela);
    // The answer: the cancellation protocol, the code and the text.
    const auto partes = manager->campos(cancela, 3);
    EXPECT_EQ(partes[1], "135") << cancela;
    // Four fields of its own choosing, so the indices below follow this list and not the usual
    // thirteen.
    const auto linha =
        ConsultaChave("nfe", Chave(0), "situacao,nprotcanc,dtCancelamento,xmlcancdestinatario");
    ASSERT_EQ(linha.size(), 1u);
    const auto f = manager->campos(linha[0], 4);
    EXPECT_EQ(f[0], "CANCELADA");
    EXPECT_FALSE(f[1].empty());
    // The protocol told to the caller must be the one kept in the store.
    EXPECT_EQ(partes[0], f[1]);
    EXPECT_TRUE(std::regex_match(f[2], kDataHora));
    EXPECT_EQ(XsdErrors(LimparCData(f[3]), "nfe_evento_cancel_v1_0/procEventoCancNFe_v1.00.xsd",
                        dir.Path()),
              "");

    const std::string inutiliza =
        manager->post("nfe", "inutiliza",
                      {{"Grupo", "G1"},
                       {"CNPJ", kCnpj},
                       {"Ano", "24"},
                       {"Serie", "1"},
                       {"NFIni", "200"},
                       {"NFFin", "210"},
                       {"Justificativa", "Numeração pulada pelo sistema"}});
    manager->validaException(inutiliza);
    // With the delimiters on both sides the code must be a whole field; a 102 inside a protocol
    // number would not match.
    EXPECT_NE(inutiliza.find("|102|"), std::string::npos) << inutiliza;
    // The series is not a number and the reason is a single letter. The check shows that the
    // request is refused, not which value caused it.
    EXPECT_TRUE(manager->validaExceptionSemRetornarExcecao(manager->post(
        "nfe", "inutiliza",
        {{"Ano", "24"}, {"Serie", "1;"}, {"NFIni", "1"}, {"NFFin", "2"}, {"Justificativa", "x"}})));
    // The peer stops taking requests before the test reads the store file directly.
    peer->Stop();
    peers::docserver::DocumentStore guardado(store);
    const auto inutilizacoes = guardado.Eventos(kCnpj, "inutilizacao");
    // Exactly one event: the voided range 200 to 210 is there, and the refused request left no
    // trace.
    ASSERT_EQ(inutilizacoes.size(), 1u);
    EXPECT_EQ(XsdErrors(inutilizacoes[0], "nfe_v4_0/procInutNFe_v4.00.xsd", dir.Path()), "");
}

TEST_F(DocumentServerTest, TheStoreSurvivesARestart) {
    const std::string store = dir / "store.db";
    Iniciar(store);
    // Sent with CR LF line ends, as a string list's text has them.
    std::string crlf;
    // Each line feed becomes CR LF and every other character is copied as it is.
    for (char c : LoteTx2("14", true))
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    manager->validaException(Envia("nfe", crlf));
    // Destroys the first server and builds a new one on the same file. The simulator is not
    // restarted, so only the store is put to the test.
    Iniciar(store);
    EXPECT_EQ(Situacao("nfe", Chave(0)), "AUTORIZADA");
    EXPECT_EQ(ConsultaLote("14").size(), 1u);
}

TEST_F(DocumentServerTest, NfceTakesTheSameRoad) {
    std::string tx2 = LoteTx2("15", true);
    const std::string antiga = Chave(0);
    // Characters 20 and 21 of the key hold the model, so 55 becomes 65 and the other 41 digits are
    // kept, which makes 43 before the check digit.
    std::string chave = antiga.substr(0, 20) + "65" + antiga.substr(22, 21);
    // The digit must be worked out again. By modulus 11 the weighted sum rises from 335 to 343,
    // the remainder falls from 5 to 2, and the digit goes from 6 to 9.
    chave += fiscalkit::AccessKeyDigit(chave);
    tx2.replace(tx2.find(antiga), 44, chave);
    tx2.replace(tx2.find("mod_B06=55"), 10, "mod_B06=65");
    // The separate check-digit field must agree with the last digit of the key, here 9 in place of
    // 6.
    tx2.replace(tx2.find("cDV_B23=6"), 9, "cDV_B23=" + chave.substr(43));
    tx2.replace(tx2.find("tpImp_B21=1"), 11, "tpImp_B21=4");
    tx2.replace(tx2.find("indFinal_B25a=0"), 15, "indFinal_B25a=1");
    tx2.replace(tx2.find("indPres_B25b=9"), 14, "indPres_B25b=1");
    // An NF-e batch on the NFC-e road is refused by its model.
    EXPECT_TRUE(manager->validaExceptionSemRetornarExcecao(Envia("nfce", LoteTx2("16", true))));
    const std::string resposta = Envia("nfce", tx2);
    manager->validaException(resposta);
    // The same thirteen fields as in ConsultaLote, in the same order, so the indices mean the
    // same.
    const auto linhas = ConsultaChave("nfce", chave,
                                      "nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,"
                                      "dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,"
                                      "xmldestinatario");
    ASSERT_EQ(linhas.size(), 1u);
    const auto f = manager->campos(linhas[0], 13);
    EXPECT_EQ(f[4], "AUTORIZADA") << f[3];
    EXPECT_EQ(XsdErrors(LimparCData(f[12]), "nfe_v4_0/procNFe_v4.00.xsd", dir.Path()), "");
    // Set only now, after the NFC-e has been authorised in normal operation.
    server->ScriptStandBy(true);
    try {
        manager->validaException(Envia("nfce", tx2));
        FAIL();
    } catch (const EManagerEdoc& e) {
        // This batch is already authorised, so a resend could be refused for that alone. Comparing
        // the class proves that stand-by was the reason.
        EXPECT_EQ(e.Classe(), "EspdManNFCeStandByException");
    }
}
