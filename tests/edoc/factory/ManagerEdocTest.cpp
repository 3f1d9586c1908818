// The fiscal document server's client against a recording server on
// 127.0.0.1: configuration checks, addresses, the cookie, form bodies and
// query strings, reply charsets, server exceptions, HTTP errors, time-outs
// and the status and mode readers.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "edoc/factory/ManagerEdoc.h"
#include "platform/net/NetError.h"
#include "platform/net/Url.h"
#include "support/db/TestDatabase.h"
#include "support/net/FakeHttpServer.h"

namespace {

using velta::testing::FakeHttpServer;

// A complete configuration for the given server, which tests copy and spoil one field at a time.
// The password holds the very characters that separate fields in a cookie or a form, so missing
// encoding shows at once.
TParametrosManager Parametros(const FakeHttpServer& server) {
    TParametrosManager p;
    p.host = "127.0.0.1";
    p.porta = std::to_string(server.Port());
    p.grupo = "grupo1";
    p.usuario = "faturamento";
    p.senha = "s&n;h=a%1";
    p.delimitador = "|";
    p.cnpj = "11222333000181";
    return p;
}

// The cookie line as it went on the wire: each value percent-encoded, so
// that "&", ";" and "=" of the password cannot split it.
const std::string kCookieRecebido =
    "ManagerAPIWeb=cnpj=11222333000181&grupo=grupo1&usuario=faturamento&senha=s%26n%3Bh%3Da%251;";

TEST(ManagerEdoc, ConfigurationChecksInOrderAndKeepsPreviousValues) {
    FakeHttpServer server;
    TManagerEdoc manager;
    // A valid configuration comes first, so that each failure below has earlier values it could
    // wrongly overwrite.
    manager.configurar(Parametros(server));
    EXPECT_EQ(manager.ServerURL(), server.BaseUrl());
    EXPECT_EQ(manager.delimitador(), "|");

    // Pairs each field with its message through a pointer to member; the CNPJ is not in the table.
    const std::pair<std::string TParametrosManager::*, std::string> cases[] = {
        {&TParametrosManager::host, "Atenção! Host não configurado!"},
        {&TParametrosManager::porta, "Atenção! Porta não configurada!"},
        {&TParametrosManager::grupo, "Atenção! Grupo não configurado!"},
        {&TParametrosManager::usuario, "Atenção! Usuario não configurado!"},
        {&TParametrosManager::senha, "Atenção! Senha não configurada!"},
        {&TParametrosManager::delimitador, "Atenção! Delimitador não configurado!"},
    };
    for (const auto& [field, message] : cases) {
        auto p = Parametros(server);
        // Differs from the live server's port, so a rejected configuration that was stored even in
        // part would show in ServerURL.
        p.porta = "1";
        // Blanks only, to show that a field is not accepted merely because it is not empty.
        p.*field = "  ";
        if (field == &TParametrosManager::host)
            p.delimitador = "";  // the first missing one is named
        // Host and delimiter are both missing in the first round, yet the message must be the
        // host's: the checks stop at the first gap.
        try {
            manager.configurar(p);
            // Records the failure and lets the loop go on to the remaining fields, where FAIL
            // would leave the test.
            ADD_FAILURE() << message;
        } catch (const velta::rtl::Exception& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
        EXPECT_EQ(manager.ServerURL(), server.BaseUrl()) << message;
        EXPECT_EQ(manager.delimitador(), "|");
    }

    TManagerEdoc novo;
    auto p = Parametros(server);
    p.delimitador = "";
    // With no earlier configuration to fall back on, a refused one leaves the address empty and
    // not half built.
    EXPECT_THROW(novo.configurar(p), velta::rtl::Exception);
    EXPECT_EQ(novo.ServerURL(), "");

    p = Parametros(server);
    // The host may bring its own scheme and a trailing slash: the scheme is kept, the slash
    // dropped and the port appended.
    p.host = "https://edoc.exemplo.com.br/";
    p.porta = "8443";
    // The second argument takes precedence over the CNPJ in the parameters.
    novo.configurar(p, "99888777000100");
    EXPECT_EQ(novo.ServerURL(), "https://edoc.exemplo.com.br:8443");
    EXPECT_EQ(novo.cnpj(), "99888777000100");
}

TEST(ManagerEdoc, CookieValuesAreEncodedSoNoneCanSplitIt) {
    // Called without an object or server, so only the encoding is tested: "&" becomes %26 and "%"
    // itself becomes %25, which lets the receiver decode it unambiguously.
    EXPECT_EQ(TManagerEdoc::linhaCookie("11222333000181", "grupo1", "faturamento", "s&n;h=a%1"),
              "ManagerAPIWeb=cnpj=11222333000181&grupo=grupo1&usuario=faturamento"
              "&senha=s%26n%3Bh%3Da%251;");
    // Plain letters and digits must pass unchanged.
    EXPECT_EQ(TManagerEdoc::linhaCookie("1", "g", "u", "Senha123"),
              "ManagerAPIWeb=cnpj=1&grupo=g&usuario=u&senha=Senha123;");
}

TEST(ManagerEdoc, PostSendsFieldsEncodedOnceWithTheCookie) {
    FakeHttpServer server;
    // The module and the action given to post become the last two parts of this path.
    server.Reply("POST", "/ManagerAPIWeb/nfe/envia", 200, "OK", "text/plain");
    server.Reply("POST", "/ManagerAPIWeb/nfe/cancela", 200, "OK", "text/plain");
    TManagerEdoc manager;
    manager.configurar(Parametros(server));

    // The text has line breaks, "=" and "&" of its own, all of which must travel inside a single
    // form field.
    const std::string tx2 = "Formato=tx2\r\nNumLote=7\r\nINCLUIR\r\nchave=a&b\r\nSALVAR\r\n";
    EXPECT_EQ(manager.post("nfe", "envia", {{"arquivo", tx2}}), "OK");
    manager.post("nfe", "cancela",
                 {{"ChaveNota", "35240511222333000181550010000000071100000077"},
                  {"Justificativa", "erro de digitação &Grupo=outro"},
                  {"Vazio", ""},
                  {"CNPJ", "11222333000181"}});

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    const auto& envia = requests[0];
    // There is one field, so no separator is due; a bare "&" could only come from the text itself.
    EXPECT_EQ(envia.body.find('&'), std::string::npos) << envia.body;
    // rfind with position 0 tests the beginning of the body only.
    EXPECT_EQ(envia.body.rfind("arquivo=", 0), 0u);
    // The server decodes once. Text encoded twice would still show percent codes here and differ
    // from tx2.
    EXPECT_EQ(envia.Field("arquivo"), tx2);
    EXPECT_EQ(envia.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(envia.Header("Cookie"), kCookieRecebido);

    const auto& cancela = requests[1];
    // Four fields were passed and the empty one is left out: three remain, joined by two
    // separators.
    EXPECT_EQ(std::count(cancela.body.begin(), cancela.body.end(), '&'), 2) << cancela.body;
    ASSERT_EQ(cancela.form.size(), 3u);
    EXPECT_EQ(cancela.form[0].first, "ChaveNota");
    // Had the "&" gone out bare, the rest of the sentence would have arrived as a field called
    // Grupo.
    EXPECT_EQ(cancela.form[1].second, "erro de digitação &Grupo=outro");
    // Third place, directly after Justificativa: the order is kept and Vazio leaves no gap.
    EXPECT_EQ(cancela.form[2].first, "CNPJ");
}

TEST(ManagerEdoc, GetBuildsTheAddressAndReadsTheDeclaredCharset) {
    FakeHttpServer server;
    // The two escaped bytes are "ç" and "ã" in ISO 8859-1. The client must convert them by the
    // declared charset to give the UTF-8 text expected below, with the line break untouched.
    server.Reply("GET", "/ManagerAPIWeb/nfe/consulta", 200, "AUTORIZADA|Opera\xe7\xe3o\r\n",
                 "text/plain; charset=iso-8859-1");
    server.Reply("POST", "/ManagerAPIWeb/printmanager", 200, "OK", "text/plain");
    TManagerEdoc manager;
    manager.configurar(Parametros(server));

    const std::string reply =
        manager.get("nfe", "consulta",
                    {{"Campos", "chave,situacao"}, {"Visao", "TspdNFe"}, {"Filtro", "lote=7"}});
    EXPECT_EQ(reply, "AUTORIZADA|Operação\r\n");
    const auto request = server.OnlyRequest();
    // The value has an "=" of its own, so it comes back whole only if it was encoded in the
    // address.
    EXPECT_EQ(request.Query("Filtro"), "lote=7");
    EXPECT_EQ(request.Query("Campos"), "chave,situacao");
    EXPECT_EQ(request.Header("Accept"), "*/*");

    // An empty module leaves its part out of the path altogether, without a double slash.
    manager.post("", "printmanager", {{"chave", "1"}});
    EXPECT_EQ(server.Requests().back().path, "/ManagerAPIWeb/printmanager");
}

TEST(ManagerEdoc, ServerExceptionsInReplies) {
    TManagerEdoc manager;
    TParametrosManager p{"127.0.0.1", "1", "g", "u", "s", "|", "1"};
    // No request is sent in this test. The configuration supplies the delimiter that splits the
    // replies into fields.
    manager.configurar(p);
    try {
        manager.validaException(
            "EXCEPTION|EspdManNFeHandleNotFoundException|Nota Fiscal não encontrada");
        ADD_FAILURE();
    } catch (const EManagerEdoc& e) {
        // Of the three fields, the marker is dropped and the class and text are joined by a blank;
        // Classe() returns the second field alone.
        EXPECT_EQ(std::string(e.what()),
                  "EspdManNFeHandleNotFoundException Nota Fiscal não encontrada");
        EXPECT_EQ(e.Classe(), "EspdManNFeHandleNotFoundException");
    }
    // The word counts in lower case and in the middle of a reply. This variant reports it by its
    // result and does not throw.
    EXPECT_TRUE(manager.validaExceptionSemRetornarExcecao("erro: java.lang.exception"));
    EXPECT_THROW(manager.validaException("erro: exception|EspdX|texto"), EManagerEdoc);
    // Without a delimiter there is no class or text to pick out, and the reply must still be taken
    // as an error.
    EXPECT_THROW(manager.validaException("uma exception sem campos"), EManagerEdoc);
    // An ordinary reply has the same delimiters and three fields, so the layout alone must not
    // raise the alarm.
    EXPECT_FALSE(manager.validaExceptionSemRetornarExcecao("AUTORIZADA|100|Autorizado"));
    EXPECT_NO_THROW(manager.validaException("AUTORIZADA|100|Autorizado o uso da NF-e"));
}

TEST(ManagerEdoc, HttpErrorsAndTimeoutsAreDistinctAndCarryNoSecret) {
    FakeHttpServer server;
    server.Reply("GET", "/ManagerAPIWeb/nfe/status", 500, "falhou", "text/plain");
    server.Reply("GET", "/ManagerAPIWeb/nfe/xml", 200, "<xml/>", "text/xml");
    TManagerEdoc manager;
    manager.configurar(Parametros(server));
    try {
        manager.get("nfe", "status");
        ADD_FAILURE();
    } catch (const EManagerEdocHttp& e) {
        EXPECT_EQ(e.Status(), 500);
        const std::string m = e.what();
        EXPECT_NE(m.find("500"), std::string::npos);
        // The message gives the full address to help diagnosis, but none of the password.
        EXPECT_NE(m.find(server.BaseUrl() + "/ManagerAPIWeb/nfe/status"), std::string::npos);
        EXPECT_EQ(m.find("s&n;h"), std::string::npos);
    }

    velta::peers::Fault slow;
    slow.delay = std::chrono::milliseconds(1500);
    server.ScriptFault("GET", "/ManagerAPIWeb/nfe/xml", slow);
    // The second limit applies to the reply: 300 ms run out long before the 1500 ms delay ends.
    manager.definirTempos(std::chrono::milliseconds(2000), std::chrono::milliseconds(300));
    try {
        manager.get("nfe", "xml", {{"ChaveNota", "123"}});
        ADD_FAILURE();
    } catch (const EManagerEdocTempoEsgotado& e) {
        const std::string m = e.what();
        // The error has to say that the outcome is unknown, because the server may have carried
        // out the request it did not answer in time.
        EXPECT_NE(m.find("desconhecido"), std::string::npos);
        EXPECT_EQ(m.find("123"), std::string::npos);  // no query value
    }

    // A loaded machine must not turn the closed connection into a time-out.
    manager.definirTempos(std::chrono::milliseconds(2000), std::chrono::milliseconds(10000));
    velta::peers::Fault closed;
    closed.closeWithoutReply = true;
    server.ScriptFault("GET", "/ManagerAPIWeb/nfe/xml", closed);
    // A connection closed without an answer surfaces as the network layer's error.
    EXPECT_THROW(manager.get("nfe", "xml"), velta::net::ENetError);

    TManagerEdoc semConfiguracao;
    // A client that was never configured has no address and must refuse the call.
    EXPECT_THROW(semConfiguracao.get("nfe", "status"), velta::rtl::Exception);
}

TEST(ManagerEdoc, DownloadsOnlyFromTheConfiguredServer) {
    FakeHttpServer server;
    server.Reply("GET", "/ManagerAPIWeb/pdf/123.pdf", 200, "%PDF-1.4 teste", "application/pdf");
    TManagerEdoc manager;
    manager.configurar(Parametros(server));
    // The full address is accepted because it lies under the configured server.
    auto file = manager.baixar(server.BaseUrl() + "/ManagerAPIWeb/pdf/123.pdf", "123.pdf");
    std::ifstream in(file.Path(), std::ios::binary);
    // The empty braces are the end iterator, so the whole file is read.
    const std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content.rfind("%PDF", 0), 0u);
    // Downloads carry the same credentials as the other calls, which is why the address has to be
    // checked first.
    EXPECT_EQ(server.OnlyRequest().Header("Cookie"), kCookieRecebido);

    // Port and scheme match the configured server; the different host alone must be enough for a
    // refusal.
    EXPECT_THROW(
        manager.baixar("http://127.0.0.2:" + std::to_string(server.Port()) + "/x.pdf", "x.pdf"),
        velta::rtl::Exception);
    EXPECT_THROW(manager.baixar("file:///etc/passwd", "x.pdf"), velta::rtl::Exception);
    // Still only the first download: neither refused address led to a request here.
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST(ManagerEdoc, LinesFieldsStatusAndModeReaders) {
    TManagerEdoc manager;
    manager.configurar({"127.0.0.1", "1", "g", "u", "s", "|", "1"});
    // Static, as lines need no delimiter. The empty line in the middle is dropped, leaving two.
    const auto linhas = TManagerEdoc::linhas("a|b|c\r\n\r\nd||\r\n");
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(manager.campos(linhas[0]), (std::vector<std::string>{"a", "b", "c"}));
    // "d||" has three fields, the last two empty; the minimum of 5 adds two more, so callers can
    // index without checking the size.
    EXPECT_EQ(manager.campos(linhas[1], 5), (std::vector<std::string>{"d", "", "", "", ""}));

    const std::string status =
        "[Status]\r\nAMBIENTE=2-Homologação\r\nMODOATUAL=Normal\r\n"
        "SCAN=107          Serviço em Operação\r\nNORMAL=107          Serviço em Operação\r\n"
        "[Estatística]\r\nEnviadas=3\r\n";
    // The code and its padding take 3 + 10 = 13 characters. Skipping 3 or 4 leaves blanks that
    // must be trimmed, and 13 lands exactly on the text, so all three give the same result.
    for (std::size_t pular : {3u, 4u, 13u}) {
        const auto s = lerStatusManager(status, pular);
        // The skip applies to the service lines only; the environment keeps its leading "2-".
        EXPECT_EQ(s.Ambiente, "2-Homologação");
        EXPECT_EQ(s.ModoAtual, "Normal");
        EXPECT_EQ(s.Scan, "Serviço em Operação") << pular;
        EXPECT_EQ(s.Normal, "Serviço em Operação") << pular;
        // Set by the statistics section of the text above.
        EXPECT_TRUE(s.temEstatistica);
    }
    const auto config = lerConfiguracaoModo("NumeroAutomatico=1\r\nModoOperacao=FSDA\r\n");
    EXPECT_TRUE(config.NumeroAutomatico);
    EXPECT_EQ(config.ModoOperacao, "FSDA");
    // The key is recognised in lower case too, and neither a final line break nor the other key is
    // needed.
    EXPECT_FALSE(lerConfiguracaoModo("numeroautomatico=0").NumeroAutomatico);
}

TEST(ManagerEdoc, ConfiguredFromTheCompanyParameters) {
    velta::testing::TestDatabase db;
    db.Db().ExecSQL(
        "insert into velta_fis.empresa (codigo_empresa, razao_social, cgc, uf) values "
        "(1, 'FRIGORIFICO VELTA', '11.222.333/0001-81', 'SP')");
    db.Db().ExecSQL(
        "insert into velta_nfe.parametros (codigo_empresa, mensageiro, edoc_host, edoc_porta, "
        "edoc_grupo, edoc_usuario, edoc_senha, edoc_delimitador) values "
        "(1, 'M', 'edoc.local', '8080', 'g1', 'fat', 'x&y', '|')");
    TManagerEdoc manager;
    // Reads the company's rows at this moment, so they must be in the database before the call.
    manager.configurarManager(1);
    // The stored host has no scheme, so plain http is assumed.
    EXPECT_EQ(manager.ServerURL(), "http://edoc.local:8080");
    // The register holds the number with punctuation; the client keeps the 14 digits.
    EXPECT_EQ(manager.cnpj(), "11222333000181");
    EXPECT_EQ(manager.grupo(), "g1");

    // There is a single parameter row, so no condition is needed.
    db.Db().ExecSQL("update velta_nfe.parametros set edoc_delimitador = null");
    try {
        manager.configurarManager(1, "99888777000100");
        ADD_FAILURE();
    } catch (const velta::rtl::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Atenção! Delimitador não configurado!");
    }
    // The CNPJ passed to the failed call was not taken over either: a configuration applies as a
    // whole or not at all.
    EXPECT_EQ(manager.cnpj(), "11222333000181");
    EXPECT_THROW(manager.configurarManager(2), velta::rtl::Exception);  // no parameters
}

}  // namespace
