// The document server standing in for the city hall (NFS-e), its scripted
// outcomes and faults, a SEFAZ answer that never came, and e-mail.

#include "peers/document-server/DocServerFixture.h"
#include "platform/net/NetError.h"

using namespace velta;
using velta::testing::Chave;
using velta::testing::kCnpj;
using velta::testing::LoteTx2;

namespace {

class DocumentServerFaultsTest : public velta::testing::DocServerTest {};

// The block closes with its own SALVARRPS line and newline, so several results can be joined into
// one batch. The arguments go in as they are, and a line break inside one would start a new field.
// The integration id passed here is what the tests later look the RPS up by.
std::string Rps(const std::string& numero, const std::string& serie, const std::string& id) {
    return "INCLUIRRPS\nNumeroRps=" + numero + "\nSerieRps=" + serie +
           "\nDataEmissao=2024-05-10\n" +
           "RazaoSocialTomador=SUPERMERCADO BOM PRECO LTDA\nCpfCnpjTomador=60701190000104\n" +
           "DiscriminacaoServico=ABATE & DESOSSA\nidIntegracao=" + id + "\nSALVARRPS\n";
}

// The order matters because the answer is read by position: 0 is the protocol, 1 the integration
// id, 3 the situation and 8 the RPS number. There are eleven names, the count passed to campos
// when the line is split. A column added in the middle shifts the indexes below it.
const std::string kCamposNfse =
    "nprotocolo,idintegracao,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nrps,"
    "serie,nprotcanc";

}  // namespace

// The handles taken from the first answer carry the whole test. RPS 123 is resolved, queried,
// printed and cancelled, while RPS 124 is left unresolved so that it can still be discarded at the
// end. Moving a step changes the state that the later ones expect.
TEST_F(DocumentServerFaultsTest, NfseIsKeptAuthorisedAndAnRpsSentTwiceIsNamed) {
    const std::string lote = "formato=tx2\npadrao=TecnoNFSe\nnomecidade=SAO PAULO\n" +
                             Rps("123", "1", "9001") + Rps("124", "1", "9002");
    const auto linhas = TManagerEdoc::linhas(Envia("nfse", lote));
    // Fatal, because both lines are indexed from here on.
    ASSERT_EQ(linhas.size(), 2u);
    const std::string handle = manager->campos(linhas[0])[0];
    EXPECT_FALSE(handle.empty());
    EXPECT_NE(handle, manager->campos(linhas[1])[0]);
    for (const auto& linha : linhas)
        EXPECT_NO_THROW(manager->validaException(linha));

    // Number 123 with series 1 is already stored, so this second batch is expected to come back as
    // an exception text. It is searched as a plain string and not passed to validaException, which
    // would throw on it.
    const std::string again = Envia("nfse", "formato=tx2\n" + Rps("123", "1", "9001"));
    EXPECT_NE(again.find("EspdManNFSeJaExiste"), std::string::npos);
    EXPECT_NE(again.find("rps(123) série(1)"), std::string::npos) << again;

    // The RPS is resolved before the query, which expects AUTORIZADA and a protocol number that is
    // not empty.
    manager->validaException(
        manager->post("nfse", "resolve", {{"NomeCidade", "BiriguiSP"}, {"Handle", handle}}));
    const auto porHandle = TManagerEdoc::linhas(manager->get(
        "nfse", "consulta",
        {{"Campos", kCamposNfse}, {"visao", "TspdNFSe"}, {"Filtro", "handle=" + handle}}));
    ASSERT_EQ(porHandle.size(), 1u);
    auto f = manager->campos(porHandle[0], 11);
    EXPECT_EQ(f[1], "9001");
    EXPECT_EQ(f[3], "AUTORIZADA");
    EXPECT_FALSE(f[0].empty());
    EXPECT_EQ(f[8], "123");
    // By RPS, and the handle look-up by integration code.
    EXPECT_EQ(TManagerEdoc::linhas(
                  manager->get("nfse", "consulta",
                               {{"Campos", kCamposNfse},
                                {"Visao", "TspdNFSe"},
                                {"Filtro", "cnpj=" + kCnpj + "+and+nrps=123+and+serie=1"}}))
                  .size(),
              1u);
    // One column and a limit of one give a bare line, so the whole answer is compared: the handle
    // from the sending, then CR LF, with no delimiter.
    EXPECT_EQ(manager->get("nfse", "consulta",
                           {{"limite", "1"},
                            {"Campos", "handle"},
                            {"Visao", "TspdNFSe"},
                            {"Filtro", "cnpj=" + kCnpj + "+and+idintegracao=9001"}}),
              handle + "\r\n");
    // No RPS was sent with integration id 1. The answer is then a text containing NENHUM, and not
    // an empty string.
    EXPECT_NE(manager
                  ->get("nfse", "consulta",
                        {{"Campos", "handle"}, {"Filtro", "cnpj=" + kCnpj + "+and+idintegracao=1"}})
                  .find("NENHUM"),
              std::string::npos);

    // The PDF, the cancellation, and the discard of the one not authorised.
    const std::string pdf = manager->get(
        "nfse", "imprime",
        {{"NomeCidade", "SAO PAULO"}, {"NumRPS", "123"}, {"SerieRPS", "1"}, {"url", "1"}});
    // The same string is either an exception text or the reference that baixar fetches, so it is
    // checked before it is used. The rfind with position 0 matches at the start only, which makes
    // it a test that the file begins with %PDF.
    manager->validaException(pdf);
    EXPECT_EQ(
        velta::testing::ReadFileText(manager->baixar(pdf, "nfse.pdf").Path()).rfind("%PDF", 0), 0u);
    const std::string cancela = manager->post("nfse", "cancela",
                                              {{"NomeCidade", "SAO PAULO"},
                                               {"SerieRPS", "1"},
                                               {"NumRPS", "123"},
                                               {"IDIntegracao", "9001"},
                                               {"CNPJ", kCnpj},
                                               {"Grupo", "G1"}});
    EXPECT_EQ(manager->campos(cancela, 3)[0], "CANCELADA") << cancela;
    // RPS 124 was never resolved, so its discard goes through. The same call for RPS 123,
    // authorised and by now cancelled, has to be refused.
    manager->validaException(
        manager->post("nfse", "descarta",
                      {{"NomeCidade", "Birigui"}, {"handle", manager->campos(linhas[1])[0]}}));
    EXPECT_THROW(manager->validaException(manager->post(
                     "nfse", "descarta", {{"NomeCidade", "Birigui"}, {"handle", handle}})),
                 EManagerEdoc);
}

TEST_F(DocumentServerFaultsTest, ScriptedOutcomesAndContingencyModes) {
    // Outcomes are scripted by access key and have to be in place before the batch is sent. The
    // batch as a whole still validates: the denial and the rejection show only in the situation of
    // each document.
    server->ScriptOutcome(
        Chave(0), {"DENEGADA", "302", "Uso Denegado: Irregularidade fiscal do destinatário"});
    server->ScriptOutcome(Chave(1),
                          {"REJEITADA", "539", "Duplicidade de NF-e com diferença na Chave"});
    manager->validaException(Envia("nfe", LoteTx2("20")));
    EXPECT_EQ(Situacao("nfe", Chave(0)), "DENEGADA");
    EXPECT_EQ(Situacao("nfe", Chave(1)), "REJEITADA");
    EXPECT_FALSE(sim.Authorised(Chave(0)));
}

TEST_F(DocumentServerFaultsTest, FsDaRegistersAndEpecSendsThePriorEvent) {
    manager->validaException(manager->get("nfe", "modo", {{"Modo", "FSDA"}}));
    manager->validaException(Envia("nfe", LoteTx2("21", true)));
    // The mode belongs to the server, set by one request and applied to the batches that follow. A
    // note sent under FSDA is therefore registered here, and authorised only after the mode is
    // back to Normal and resolve is called.
    std::string linha = ConsultaLote("21").at(0);
    EXPECT_NE(linha.find("REGISTRADA"), std::string::npos) << linha;
    EXPECT_NE(linha.find("999"), std::string::npos);
    // At the end of the contingency, resolve transmits it.
    manager->validaException(manager->get("nfe", "modo", {{"Modo", "Normal"}}));
    manager->validaException(manager->post("nfe", "resolve", {{"chaveNota", Chave(0)}}));
    EXPECT_EQ(Situacao("nfe", Chave(0)), "AUTORIZADA");

    manager->validaException(manager->get("nfe", "modo", {{"Modo", "EPEC"}}));
    std::string tx2 = LoteTx2("22");
    // Keeps only the second note of the batch, since the first key is already authorised. The
    // match starts at SALVAR, and adding 7 skips that word and its newline, so the text now begins
    // at the second INCLUIR. The batch header is cut off with the first note, which is why Formato
    // and NumLote are written again for the sending.
    tx2 = tx2.substr(tx2.find("SALVAR\nINCLUIR") + 7);
    // The line is 17 characters long with its newline. It is removed so that this note goes out
    // under EPEC without it; erase would throw if the line were not found.
    tx2.erase(tx2.find("ignorarmodo=true\n"), 17);
    manager->validaException(Envia("nfe", "Formato=tx2\nNumLote=22\n" + tx2));
    linha = ConsultaLote("22").at(0);
    for (const char* marca : {"EPEC", "124", "RECEBIDO"})
        EXPECT_NE(linha.find(marca), std::string::npos) << marca << ": " << linha.substr(0, 300);
    // Only the prior event reached SEFAZ: the NF-e may leave the server, to
    // be sent again outside the mode.
    EXPECT_FALSE(manager->validaExceptionSemRetornarExcecao(
        manager->post("nfe", "descarta", {{"chaveNota", Chave(1)}})));
}

TEST_F(DocumentServerFaultsTest, ALostSefazAnswerKeepsTheDocumentSentUntilResolved) {
    // Set before the sending, so that the answer is lost for this very batch. The document then
    // stays ENVIADA, neither authorised nor rejected, until a later resolve learns the outcome.
    sefazMuda = true;
    const std::string resposta = Envia("nfe", LoteTx2("30", true));
    // validaExceptionSemRetornarExcecao reports by its result instead of throwing: true means that
    // the answer was an exception.
    EXPECT_TRUE(manager->validaExceptionSemRetornarExcecao(resposta));
    EXPECT_NE(resposta.find("desconhecida"), std::string::npos) << resposta;
    EXPECT_EQ(Situacao("nfe", Chave(0)), "ENVIADA");
    // It cannot be discarded while its answer is unknown.
    EXPECT_TRUE(manager->validaExceptionSemRetornarExcecao(
        manager->post("nfe", "descarta", {{"chaveNota", Chave(0)}})));
    // SEFAZ has to answer again before resolve, which is what moves the document from ENVIADA to
    // AUTORIZADA.
    sefazMuda = false;
    manager->validaException(manager->post("nfe", "resolve", {{"chaveNota", Chave(0)}}));
    EXPECT_EQ(Situacao("nfe", Chave(0)), "AUTORIZADA");
    // This key was not sent in the test, so resolve has nothing to work on and must answer with an
    // exception.
    EXPECT_TRUE(manager->validaExceptionSemRetornarExcecao(manager->post(
        "nfe", "resolve", {{"chaveNota", "35240511222333000181550010000009991100009990"}})));
}

TEST_F(DocumentServerFaultsTest, ScriptedExceptionsHttpErrorsDelaysAndClosedConnections) {
    // Failures come at two levels. A scripted exception is an ordinary answer whose text
    // validaException turns into EManagerEdoc, while the faults scripted on the peer further down
    // make get itself throw. It is used up by one call, so the next status request succeeds.
    server->ScriptException("nfe", "status", "EspdManNFeException", "Falha programada");
    try {
        manager->validaException(manager->get("nfe", "status"));
        // Reached only if nothing was thrown; without it a missing exception would pass unnoticed.
        FAIL();
    } catch (const EManagerEdoc& e) {
        EXPECT_STREQ(e.what(), "EspdManNFeException Falha programada");
    }
    EXPECT_NO_THROW(manager->validaException(manager->get("nfe", "status")));
    peers::Fault erro;
    erro.status = 500;
    peer->ScriptFault("GET", "/ManagerAPIWeb/nfe/status", erro);
    EXPECT_THROW(manager->get("nfe", "status"), EManagerEdocHttp);
    peers::Fault fechada;
    fechada.closeWithoutReply = true;
    // Twice: the client tries a kept-alive connection that closed once more.
    peer->ScriptFault("GET", "/ManagerAPIWeb/nfe/status", fechada, 2);
    EXPECT_THROW(manager->get("nfe", "status"), net::ENetError);
    // The 1000 ms delay scripted below lies under the first limit, 2000 ms, and over the second,
    // 300 ms, so it is the second that expires.
    manager->definirTempos(std::chrono::milliseconds(2000), std::chrono::milliseconds(300));
    peers::Fault lenta;
    lenta.delay = std::chrono::milliseconds(1000);
    peer->ScriptFault("GET", "/ManagerAPIWeb/nfe/status", lenta);
    EXPECT_THROW(manager->get("nfe", "status"), EManagerEdocTempoEsgotado);
}

TEST_F(DocumentServerFaultsTest, EmailGoesToTheConfiguredMailServerWithPdfAndXml) {
    manager->validaException(Envia("nfe", LoteTx2("40", true)));
    // The whole field text encoded once, as the console sends it.
    const std::string texto = "EmailDestinatario=compras@cliente.com.br\r\nChaveNota=" + Chave(0) +
                              "\r\nAssunto=NF-e 101\r\nTexto=Segue a nota & o boleto\r\nAnexaPDF=1";
    // The request is built by hand because the body must be one encoded text, not separate form
    // fields. Left bare, the "&" inside Texto would divide a form body in two.
    net::HttpClient client;
    net::HttpRequest request;
    request.method = "POST";
    request.url = peer->BaseUrl() + "/ManagerAPIWeb/nfe/email";
    // This request bypasses the manager, so it has to bring the account's login itself.
    request.Header("Cookie",
                   TManagerEdoc::linhaCookie(kCnpj, "G1", "faturamento", velta::testing::kSenha));
    request.Header("Content-Type", "application/x-www-form-urlencoded");
    request.body = net::PercentEncode(texto);
    const std::string resposta = client.Send(request).Text();
    manager->validaException(resposta);
    // Waits up to five seconds for the mail. It is fatal because front() on an empty list is
    // undefined.
    ASSERT_TRUE(smtp.WaitForMails(1, std::chrono::seconds(5)));
    const auto mail = smtp.Mails().front();
    EXPECT_EQ(mail.recipients, std::vector<std::string>{"compras@cliente.com.br"});
    EXPECT_NE(mail.data.find("application/pdf"), std::string::npos);
    // The XML is attached as well, named after the access key, although the fields sent ask only
    // for the PDF.
    EXPECT_NE(mail.data.find(Chave(0) + "-nfe.xml"), std::string::npos);
    const auto linha = ConsultaChave("nfe", Chave(0), "envemail,email");
    EXPECT_EQ(linha.at(0), "1|compras@cliente.com.br");
}

TEST_F(DocumentServerFaultsTest, BiriguiRpsCarriesInstalmentsServicesAndItsEmailAfterIt) {
    const std::string lote =
        "formato=tx2\nnomecidade=BIRIGUI\nINCLUIRRPS\nNumerort=310\ncodigoseriert=1\n"
        "idIntegracao=9310\nSALVARRPS\nINCLUIRFATURA\nNumFatura=310/1\nSALVARFATURA\n"
        "INCLUIRFATURA\nNumFatura=310/2\nSALVARFATURA\nINCLUIRSERVICO\nQuantidade=1\n"
        "SALVARSERVICO\nEmailDestinatario=contas@cliente.com.br\nAssunto=NFS-e 310\n";
    // The two instalments and the service follow SALVARRPS but belong to the RPS before them, so
    // the batch answers with a single line.
    const auto linhas = TManagerEdoc::linhas(Envia("nfse", lote));
    ASSERT_EQ(linhas.size(), 1u) << linhas[0];
    EXPECT_EQ(manager->campos(linhas[0], 3)[1], "9310");
    // A block left open or a line without "=" inside one refuses the batch.
    for (const std::string quebrado :
         {"INCLUIRRPS\nNumerort=311\nSALVARRPS\nINCLUIRFATURA\nNumFatura=1\n",
          "INCLUIRRPS\nNumerort=312\nSALVARRPS\nINCLUIRSERVICO\nsem igual\nSALVARSERVICO\n"})
        EXPECT_TRUE(
            manager->validaExceptionSemRetornarExcecao(Envia("nfse", "formato=tx2\n" + quebrado)))
            << quebrado;
}
