// Registration of the slips at the bank-collection peer: the wire body, the
// ids stored on the titles, the history rows and the failure reports with
// and without a log.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "PlugBoletoFixture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Form.h"
#include "receivables/plugboleto/U_PlugBoleto.h"

using namespace velta;
using namespace velta::test;

namespace {

// Read in binary so that the Windows-1252 bytes and line ends are compared as they stand. A file
// that cannot be opened gives an empty string, so the comparison fails instead of throwing.
std::string GoldenRegistro(const std::string& nome) {
    std::ifstream in(std::string(PLUGBOLETO_GOLDEN_DIR) + "/" + nome, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Adds a rich-text log for the library to write in, so that a test can run with &log or, by
// passing nullptr, take the way that reports through boxes and exceptions.
class RegistroTest : public PlugBoletoTest {
protected:
    RegistroTest() : form(ui::Create<ui::Form>(nullptr)), log(form, "Log") {}
    ~RegistroTest() override { ui::Free(form); }
    // Gives each line as colour|text, so one comparison checks wording, colour and order; 255 is
    // the red of refusals, 32768 the colour of successes.
    std::vector<std::string> Linhas() {
        std::vector<std::string> l;
        for (const auto& linha : log.RichLines())
            l.push_back(std::to_string(static_cast<int>(linha.Attributes.TextColor)) + "|" +
                        linha.Text);
        return l;
    }
    // form comes before log because log is built on it and members are initialised in declaration
    // order.
    ui::Form* form;
    ui::RichEdit log;
};

TEST_F(RegistroTest, EachTitleIsPostedAloneInWindows1252AndGetsItsId) {
    // Title 2 already has an id, so it must be left out: one request is posted, and its id and
    // empty TIPO_REMESSA stay as they were.
    base.Db().ExecSQL(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = 'antigo'"
        " WHERE SEQUENCIAL_TITULO_RECEBER = 2");
    Reabre();
    IncluiBoletosPlugBoleto(titulos, &observacao, &log);
    const auto pedidos = Pedidos(peers::BankCollectionPeer::kLote);
    ASSERT_EQ(pedidos.size(), 1u);
    // Compared byte for byte, so encoding, field order and number format all count.
    EXPECT_EQ(pedidos[0].body, GoldenRegistro("registro_titulo1.json"));
    EXPECT_EQ(pedidos[0].Header("cnpj-sh"), kCnpjSh);
    EXPECT_EQ(pedidos[0].Header("token-sh"), kTokenSh);
    EXPECT_EQ(pedidos[0].Header("cnpj-cedente"), "99888777000166");
    // Sorted by the text itself, not by title, so 'antigo/' of title 2 comes before 'pb1/PM' of
    // title 1. PM is the type of the title's account.
    EXPECT_EQ(Coluna("SELECT ID_INTEGRACAO_PLUGBOLETO || '/' || TIPO_REMESSA FROM"
                     " VELTA_FIN.TITULO_RECEBER ORDER BY 1"),
              (std::vector<std::string>{"antigo/", "pb1/PM"}));
    EXPECT_EQ(
        Linhas(),
        (std::vector<std::string>{"32768|Boleto com título nosso número 0000101 foi incluído."}));
    EXPECT_EQ(Coluna("SELECT SEQUENCIAL_TITULO_RECEBER || ':' || RESULTADO || ':' || MENSAGEM"
                     " FROM VELTA_FIN.HISTORICO_PLUGBOLETO"),
              (std::vector<std::string>{
                  "1:Sucesso:Boleto com título nosso número 0000101 foi incluído."}));
    // The token goes out in a header, and neither the sent nor the returned text kept in the
    // history may contain it.
    for (const std::string& linha :
         Coluna("SELECT JSON_ENVIO || JSON_RETORNO FROM VELTA_FIN.HISTORICO_PLUGBOLETO"))
        EXPECT_EQ(linha.find(kTokenSh), std::string::npos);
}

TEST_F(RegistroTest, RefusalsGoToTheLogInRedBeforeTheSuccesses) {
    peer.Service().ScriptFault("POST", peers::BankCollectionPeer::kLote,
                               {400, std::string("{\"erro\":\"campos\"}")});
    IncluiBoletosPlugBoleto(titulos, &observacao, &log);
    EXPECT_EQ(Linhas(),
              (std::vector<std::string>{
                  "255|Boleto com o título nosso número 0000101 não foi incluído. ",
                  "255|Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente "
                  "Convenio Número. Campos Obrigatórios. ",
                  "32768|Boleto com título nosso número 0000102 foi incluído."}));
    // The history keeps the raw body of the refusal, while the log shows a readable text for it.
    EXPECT_EQ(Coluna("SELECT RESULTADO || ':' || MENSAGEM FROM VELTA_FIN.HISTORICO_PLUGBOLETO"
                     " ORDER BY SEQUENCIAL_TITULO_RECEBER"),
              (std::vector<std::string>{"Erro:{\"erro\":\"campos\"}",
                                        "Sucesso:Boleto com título nosso número 0000102 foi "
                                        "incluído."}));
}

TEST_F(RegistroTest, WithoutALogRefusalsAreBoxesAndFailuresOneErrorAtTheEnd) {
    // Comes with status 200 but has an empty _sucesso and a filled _falha, so the body and not the
    // status marks the failure.
    const std::string falha =
        "{\"_dados\":{\"_sucesso\":[],\"_falha\":[{\"_erro\":{\"erros\":{\"CedenteContaNumero\":"
        "\"obrigatório\"}}}]}}";
    // Scripted answers are used in order: 403 for title 1, the failure for title 2. The first
    // gives a box that does not stop the run; the second comes out as the exception.
    peer.Service().ScriptFault("POST", peers::BankCollectionPeer::kLote, {403, std::string("{}")});
    peer.Service().ScriptFault("POST", peers::BankCollectionPeer::kLote, {200, falha});
    ui->ExpectMessage(
        " Boleto 0000101 não Gerado, Número do Banco, Conta e/ou Dígito "
        "Verificador Inválidos. ");
    try {
        IncluiBoletosPlugBoleto(titulos, &observacao, nullptr);
        FAIL() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.what(), "Ocorreu um erro:\"CedenteContaNumero\":\"obrigatório\"");
    }
    EXPECT_EQ(Coluna("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER"
                     " WHERE ID_INTEGRACAO_PLUGBOLETO IS NOT NULL"),
              (std::vector<std::string>{"0"}));
}

TEST_F(RegistroTest, AFailureWithAnIdStoresNothingAndIsTriedAgain) {
    // The peer refuses a title without account number, naming its failed slip.
    base.Db().ExecSQL("UPDATE VELTA_FIN.CONTA_CORRENTE SET NUMERO_CONTA = NULL");
    Reabre();
    IncluiBoletosPlugBoleto(titulos, &observacao, &log);
    const std::string linha = "255|Ocorreu um erro:\"CedenteContaNumero\":\"obrigatório\"";
    EXPECT_EQ(Linhas(), (std::vector<std::string>{linha, linha}));
    EXPECT_EQ(Coluna("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER"
                     " WHERE ID_INTEGRACAO_PLUGBOLETO IS NOT NULL"),
              (std::vector<std::string>{"0"}));
    EXPECT_EQ(Coluna("SELECT DISTINCT RESULTADO FROM VELTA_FIN.HISTORICO_PLUGBOLETO"),
              (std::vector<std::string>{"Erro"}));
    // The next run registers both again, now with their accounts.
    base.Db().ExecSQL("UPDATE VELTA_FIN.CONTA_CORRENTE SET NUMERO_CONTA = '12345'");
    Reabre();
    IncluiBoletosPlugBoleto(titulos, &observacao, &log);
    // Two posts from the first run and two from the second. The failed slips used up pb1 and pb2,
    // so the accepted ones are pb3 and pb4.
    EXPECT_EQ(Pedidos(peers::BankCollectionPeer::kLote).size(), 4u);
    EXPECT_EQ(Coluna("SELECT ID_INTEGRACAO_PLUGBOLETO FROM VELTA_FIN.TITULO_RECEBER ORDER BY 1"),
              (std::vector<std::string>{"pb3", "pb4"}));
}

TEST_F(RegistroTest, ASuccessIsTakenOnlyWithAPlainIdNoOtherTitleHolds) {
    // The id is pasted in as raw JSON, so each case brings its own quotes and can also be null, a
    // number or an object.
    const auto sucesso = [](const std::string& id) {
        return "{\"_status\":\"sucesso\",\"_dados\":{\"_sucesso\":[{\"idintegracao\":" + id +
               "}],\"_falha\":[]}}";
    };
    const std::string semProva =
        "255|Boleto com título nosso número 0000101 não foi incluído. "
        "Resposta do serviço PlugBoleto sem prova do registro: ";
    const struct {
        std::string id;
        std::string motivo;
    } casos[] = {
        {"\"\"", "o serviço não devolveu um id de integração válido (\"\")."},
        {"null", "o serviço não devolveu um id de integração válido (null)."},
        {"{\"a\":[1,2]}", "o serviço não devolveu um id de integração válido ({\"a\":[1,2]})."},
        {"123", "o serviço não devolveu um id de integração válido (123)."},
        {"\"pb 1\\n\"", "o serviço não devolveu um id de integração válido (\"pb 1\\n\")."},
        {"\"de-outro\"", "o id de integração de-outro já pertence ao título 9."},
    };
    // Title 9 holds the id but has no account, so the join in `titulos` drops it and it is never
    // sent itself.
    base.Db().ExecSQL(
        "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
        " NUMERO_TITULO, VALOR, ID_INTEGRACAO_PLUGBOLETO) VALUES (9, 1, '9/1', 1, 'de-outro')");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        // Puts titles 1 and 2 back to unregistered for each case, since title 2 gets an id every
        // time and would be skipped in the next. Title 9 has to keep its id.
        base.Db().ExecSQL(
            "UPDATE VELTA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL"
            " WHERE SEQUENCIAL_TITULO_RECEBER < 9");
        base.Db().ExecSQL("DELETE FROM VELTA_FIN.HISTORICO_PLUGBOLETO");
        log.ClearLines();
        Reabre();
        peer.Service().ScriptFault("POST", peers::BankCollectionPeer::kLote, {200, sucesso(c.id)});
        IncluiBoletosPlugBoleto(titulos, &observacao, &log);
        const std::vector<std::string> linhas = Linhas();
        ASSERT_EQ(linhas.size(), 2u);
        // The reason quotes the id as the JSON had it, quotes and escapes included, so an empty
        // string and null can be told apart.
        EXPECT_EQ(linhas[0], semProva + c.motivo);
        // The other title got its own id.
        EXPECT_EQ(Coluna("SELECT NVL2(ID_INTEGRACAO_PLUGBOLETO, 'id', '-') FROM"
                         " VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER < 9 ORDER BY"
                         " SEQUENCIAL_TITULO_RECEBER"),
                  (std::vector<std::string>{"-", "id"}));
        EXPECT_EQ(Coluna("SELECT SEQUENCIAL_TITULO_RECEBER || ':' || RESULTADO FROM"
                         " VELTA_FIN.HISTORICO_PLUGBOLETO ORDER BY 1"),
                  (std::vector<std::string>{"1:Erro", "2:Sucesso"}));
    }
}

TEST_F(RegistroTest, AnyStatusBut200IsLoggedAndShownWithTheServicesWordsAndRegistersNothing) {
    // The 201 body looks like a registration with id pb9, yet only 200 counts, and it has no words
    // to show. The 404 yields just its _mensagem; the 500, which is not JSON, its whole body.
    const struct {
        int status;
        std::string corpo;
        std::string palavras;
    } casos[] = {
        {404, "{\"_status\":\"erro\",\"_mensagem\":\"Rota não encontrada.\"}",
         "Mensagem do serviço PlugBoleto: Rota não encontrada."},
        {500, "Internal Server Error", "Mensagem do serviço PlugBoleto: Internal Server Error"},
        {201, "{\"_dados\":{\"_sucesso\":[{\"idintegracao\":\"pb9\"}]}}", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.status);
        base.Db().ExecSQL("UPDATE VELTA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL");
        base.Db().ExecSQL("DELETE FROM VELTA_FIN.HISTORICO_PLUGBOLETO");
        log.ClearLines();
        Reabre();
        // With a log: the lines in red; the other title still registers.
        peer.Service().ScriptFault("POST", peers::BankCollectionPeer::kLote, {c.status, c.corpo});
        IncluiBoletosPlugBoleto(titulos, &observacao, &log);
        std::vector<std::string> esperadas = {
            "255|Boleto com título nosso número 0000101 não foi incluído. ",
            "255|O serviço PlugBoleto respondeu com o código " + std::to_string(c.status) + ". "};
        if (!c.palavras.empty())
            esperadas.push_back("255|" + c.palavras);
        esperadas.push_back("32768|Boleto com título nosso número 0000102 foi incluído.");
        EXPECT_EQ(Linhas(), esperadas);
        // Row 0 is title 1, as the texts sort by their leading key. The whole body is kept even
        // when the log shows only part of it.
        EXPECT_EQ(Coluna("SELECT SEQUENCIAL_TITULO_RECEBER || ':' || RESULTADO || ':' || MENSAGEM"
                         " FROM VELTA_FIN.HISTORICO_PLUGBOLETO ORDER BY 1")[0],
                  "1:Erro:" + c.corpo);
        EXPECT_EQ(Coluna("SELECT NVL(ID_INTEGRACAO_PLUGBOLETO, '-') FROM VELTA_FIN.TITULO_RECEBER"
                         " ORDER BY SEQUENCIAL_TITULO_RECEBER")[0],
                  "-");
        // Without a log: a box.
        base.Db().ExecSQL("UPDATE VELTA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL");
        Reabre();
        // The earlier answer was used up by the run with the log, so it is scripted again; the ids
        // were cleared because title 2 had been registered.
        peer.Service().ScriptFault("POST", peers::BankCollectionPeer::kLote, {c.status, c.corpo});
        ui->ExpectMessage(
            " Boleto 0000101 não Gerado. O serviço PlugBoleto respondeu com o código " +
            std::to_string(c.status) + ". " + c.palavras);
        IncluiBoletosPlugBoleto(titulos, &observacao, nullptr);
        ui.Verify();
        EXPECT_EQ(Coluna("SELECT NVL(ID_INTEGRACAO_PLUGBOLETO, '-') FROM VELTA_FIN.TITULO_RECEBER"
                         " ORDER BY SEQUENCIAL_TITULO_RECEBER")[0],
                  "-");
    }
}

TEST_F(RegistroTest, AFailedNossoNumeroIsRaisedNamingTheTitle) {
    base.Db().ExecSQL(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET CODIGO_BANCO = NULL, NUMERO_TITULO_BANCO = NULL"
        " WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    try {
        GeraNossoNumeroPlugBoleto(1);
        FAIL() << "no error";
    } catch (const rtl::Exception& e) {
        // rfind with position 0 tests a prefix: a result of 0 means that the message starts with
        // this text and so names the title.
        EXPECT_EQ(
            std::string(e.what()).rfind("Não foi possível gerar o nosso número do título 1: ", 0),
            0u)
            << e.what();
        // Oracle leaves -20000 to -20999 to errors raised by an application's own database code;
        // that code must survive inside the new message.
        EXPECT_NE(std::string(e.what()).find("ORA-20122"), std::string::npos) << e.what();
    }
    // The failure must not leave a transaction open behind it for later statements.
    EXPECT_FALSE(base.Db().InTransaction());
}

TEST_F(RegistroTest, ANonJsonReplyEndsTheRunAfterItsHistoryRowAndKeepsEarlierIds) {
    // An empty response with count 1 lets title 1 through to the peer; the HTML then answers title
    // 2, with status 200 although it is not JSON.
    peer.Service().ScriptFault("POST", peers::BankCollectionPeer::kLote, {}, 1);
    peer.Service().ScriptFault("POST", peers::BankCollectionPeer::kLote,
                               {200, std::string("<html>erro</html>"), "text/html"});
    EXPECT_THROW(IncluiBoletosPlugBoleto(titulos, &observacao, &log), rtl::Exception);
    EXPECT_EQ(Coluna("SELECT SEQUENCIAL_TITULO_RECEBER || ':' || RESULTADO FROM"
                     " VELTA_FIN.HISTORICO_PLUGBOLETO ORDER BY 1"),
              (std::vector<std::string>{"1:Sucesso", "2:Erro"}));
    // Title 1's id outlives the exception, so a later failure does not undo the registrations
    // before it.
    EXPECT_EQ(Coluna("SELECT NVL(ID_INTEGRACAO_PLUGBOLETO, '-') FROM VELTA_FIN.TITULO_RECEBER"
                     " ORDER BY SEQUENCIAL_TITULO_RECEBER"),
              (std::vector<std::string>{"pb1", "-"}));
}

TEST_F(RegistroTest, AWrongTokenIsRefusedAndNeverShown) {
    // Only the library's setting changes; the peer still expects the fixture's token.
    Config("TOKEN_SH", "ffffffffffffffffffffffffffffffff");
    IncluiBoletosPlugBoleto(titulos, &observacao, &log);
    EXPECT_EQ(Coluna("SELECT DISTINCT RESULTADO FROM VELTA_FIN.HISTORICO_PLUGBOLETO"),
              (std::vector<std::string>{"Erro"}));
    // Searching for the first eight characters also catches a token that was cut short.
    for (const std::string& linha : Coluna("SELECT JSON_ENVIO || JSON_RETORNO || MENSAGEM FROM"
                                           " VELTA_FIN.HISTORICO_PLUGBOLETO"))
        EXPECT_EQ(linha.find("ffffffff"), std::string::npos);
}

}  // namespace

namespace {

// Checks where a request would go, without sending one. Title 1 has an ID_ESPECIE_COBRANCA
// homologated for account 501 and goes to production; title 2 has none and goes to homologation.
TEST_F(RegistroTest, TheEnvironmentFollowsTheTitlesHomologation) {
    base.Db().ExecSQL(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 7"
        " WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    base.Db().ExecSQL(
        "INSERT INTO VELTA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE,"
        " ID_HOMOLOGACAO_BOLETO, HOMOLOGADO) VALUES (7, 501, 1, '1')");
    const std::string homologacao =
        "https://127.0.0.1:" + std::to_string(peer.Service().Port()) + "/api/v1/boletos/lote";
    // A conta_homologada column in the query decides over the tables: '0' sends title 1 to
    // homologation and '1' sends title 2 to production.
    struct Caso {
        const char* sql;
        std::string endereco;
    } casos[] = {
        {"SELECT 1 SEQUENCIAL_TITULO_RECEBER FROM DUAL",
         "https://producao.invalid/api/v1/boletos/lote"},
        {"SELECT 2 SEQUENCIAL_TITULO_RECEBER FROM DUAL", homologacao},
        {"SELECT 1 SEQUENCIAL_TITULO_RECEBER, '0' conta_homologada FROM DUAL", homologacao},
        {"SELECT 2 SEQUENCIAL_TITULO_RECEBER, '1' conta_homologada FROM DUAL",
         "https://producao.invalid/api/v1/boletos/lote"},
    };
    for (const Caso& c : casos) {
        db::Query q;
        q.SQL().SetText(c.sql);
        q.Open();
        TServicosPlugBoleto servicos;
        DefineAmbientePlugBoleto(q, servicos);
        EXPECT_EQ(servicos.IncluiServicoBoleto(), c.endereco) << c.sql;
    }
}

}  // namespace
