/*
 * Exercises TConexao against a fake HTTP server and checks the returned text, the exception and
 * the HTTP status together with what is written to the integration log. Call wraps one request and
 * turns a thrown exception into data, so a test can compare successes and failures alike. The log
 * row describes the single exchange, while the resource row keeps a summary of the latest state.
 * The last test needs no server and covers the static helpers.
 */
#include <nlohmann/json.hpp>

#include "WebhooksFixture.h"
#include "integrations/Webhooks.API.Conn.h"
#include "platform/rtl/Exceptions.h"

namespace {

// The service name has no leading slash, whereas the path the server sees does; the two must be
// changed together.
constexpr const char* kService = "webhook/reclassificacao";
constexpr const char* kPath = "/webhook/reclassificacao";

struct Outcome {
    std::string result;
    std::string error;  // the exception's text, empty when none
    int status = 0;
};

// The status is passed by reference and so survives a throw, while result stays empty in that
// case. Exceptions of other types are not caught and fail the test.
Outcome Call(TConexao& conexao, const std::string& retorno = "N") {
    Outcome outcome;
    nlohmann::ordered_json body = TConexao::RetornaHeadJson("Reclassificacao", "insert", "77");
    try {
        outcome.result = conexao.RequestJson("TavoroniWebhooks", "I", kService, "77", body,
                                             outcome.status, "I", retorno);
    } catch (const velta::rtl::Exception& e) {
        outcome.error = e.what();
    }
    return outcome;
}

}  // namespace

TEST_F(WebhooksTest, RepliesAndFailuresAreLoggedByTheirOutcome) {
    struct Case {
        const char* what;
        int status;
        std::string reply;
        std::string result;
        std::string error;
        std::string situacao;
        std::string resumo;
    };
    const std::string notJson =
        "Atenção Json fora do padrão esperado pelo Tavoroni ERP! Campos esperados: status e "
        "message, por favor verifique!";
    // A body counts as well formed by the words it contains before it is parsed:
    // {"state":"x","message":"status"} has both words and passes although it lacks a status key,
    // while {"ok":true} is refused. A 403 without a body gets a substitute reply whose errorCode
    // is 404, not 403.
    const std::vector<Case> cases = {
        {"403 without a body", 403, "",
         R"({"errorCode":"404","status":"Erro","message":"403 : Permissão negada"})", "",
         "Integração Pendente (Cliente)", "Integração com pendências"},
        {"500 with a body", 500, "falha interna", "falha interna", "",
         "Integração Pendente (Servidor)", "Integração com pendências"},
        {"mensagem for message", 200, R"({"status":"OK","mensagem":"ok"})", "OK", "",
         "Integração Concluida", "Integração OK"},
        {"a reply without both words", 200, R"({"ok":true})", R"({"ok":true})", notJson,
         "Integração Pendente (Cliente)", "Integração com pendências"},
        {"both words, not an object", 200, R"(["status","message"])", R"(["status","message"])",
         "Resposta JSON inválida: a resposta não é um objeto", "Integração Pendente (Cliente)",
         "Integração com pendências"},
        {"no status pair", 200, R"({"state":"x","message":"status"})",
         R"({"state":"x","message":"status"})", "", "Integração Concluida", "Integração OK"},
        {"100 000 levels", 200,
         R"({"status":"OK","message":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
         R"({"status":"OK","message":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "Resposta JSON inválida: JSON com mais de 64 níveis de aninhamento (posição 89)",
         "Integração Pendente (Cliente)", "Integração com pendências"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.Reply("POST", kPath, c.status, c.reply);
        // Clearing the log lets the unordered queries below see this case's rows only.
        Exec("delete from velta_mat.integracao_log");
        TConexao conexao;
        const Outcome outcome = Call(conexao);
        EXPECT_EQ(outcome.error, c.error);
        // After a throw there is no return value to compare; the reply is then looked up in the
        // log further down.
        if (c.error.empty()) {
            EXPECT_EQ(outcome.result, c.result);
        }
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(
            Text("select situacao from velta_mat.integracao_log order by id_integracao_log desc"),
            c.situacao);
        EXPECT_EQ(Text("select ultima_mensagem from velta_mat.integracao_recurso"), c.resumo);
        // For these statuses both reply columns stay null, even for the 500 that did send a body,
        // so nvl yields its placeholder twice.
        if (c.status >= 300) {
            EXPECT_EQ(
                Text("select nvl(json_retorno, 'vazio') || nvl(mensagem_retorno, 'vazio') from "
                     "velta_mat.integracao_log"),
                "vaziovazio");
        }
        // A reply refused after a 200 is stored as received, next to the text of the exception, so
        // it can still be examined.
        if (!c.error.empty()) {
            EXPECT_EQ(Text("select json_retorno from velta_mat.integracao_log order by "
                           "id_integracao_log desc"),
                      c.result);
            EXPECT_EQ(Text("select mensagem_retorno from velta_mat.integracao_log order by "
                           "id_integracao_log desc"),
                      c.error);
        }
    }
    // With AJsonRetorno other than "N" the reply comes back unchanged.
    server.Reply("POST", kPath, 200, R"({"status":"Erro","mensagem":"y"})");
    TConexao conexao;
    // The full reply is returned instead of just "y", with the key mensagem renamed to message.
    EXPECT_EQ(Call(conexao, "S").result, R"({"status":"Erro","message":"y"})");
}

TEST_F(WebhooksTest, ARefusedConnectionIsLoggedAsTheServerBeingOffline) {
    int closed = 0;
    {
        velta::testing::FakeHttpServer gone;
        closed = gone.Port();
    }
    SetApi("http://127.0.0.1:" + std::to_string(closed));
    TConexao conexao;
    const Outcome outcome = Call(conexao);
    EXPECT_NE(outcome.error.find("127.0.0.1:" + std::to_string(closed)), std::string::npos)
        << outcome.error;
    EXPECT_EQ(Text("select situacao || '|' || resolve_integracao from velta_mat.integracao_log"),
              "Conexão Recusada (Servidor não está online)|1");
    EXPECT_EQ(Text("select ultima_mensagem from velta_mat.integracao_recurso"),
              "Não Houve Integração");
    // With no HTTP response to store, the log receives an error object that carries the
    // exception's own text.
    const auto error =
        nlohmann::json::parse(Text("select json_retorno from velta_mat.integracao_log"));
    EXPECT_EQ(error["message"], outcome.error);
    EXPECT_EQ(error["errorCode"], "404");
}

TEST_F(WebhooksTest, ASilentServerTimesOutAndNoSecretReachesTheLog) {
    server.Reply("POST", kPath, 200, kOk);
    velta::peers::Fault slow;
    // The delay is ten times the 300 ms total limit set below, so the scripted success cannot
    // arrive in time.
    slow.delay = std::chrono::seconds(3);
    server.ScriptFault("POST", kPath, slow);
    TConexao conexao;
    conexao.TempoTotal = std::chrono::milliseconds(300);
    const Outcome outcome = Call(conexao);
    EXPECT_FALSE(outcome.error.empty());
    EXPECT_EQ(Text("select situacao from velta_mat.integracao_log"),
              "Integração Pendente (Cliente)");
    // Concatenating the columns lets one search cover them all; in Oracle a null column adds
    // nothing and does not blank the result.
    const std::string everything = Text(
        "select identificador || chave || situacao || json_envio || json_retorno || "
        "mensagem_retorno from "
        "velta_mat.integracao_log");
    for (const std::string& secret : {std::string(kPassword), std::string("U2Vncj")})
        EXPECT_EQ(everything.find(secret), std::string::npos) << everything;
    EXPECT_EQ(outcome.error.find(kPassword), std::string::npos);
}

TEST(Conexao, OperationsAndTheHeadObject) {
    EXPECT_EQ(TConexao::RetornaOperacao("I"), "insert");
    EXPECT_EQ(TConexao::RetornaOperacao("d"), "delete");
    EXPECT_EQ(TConexao::RetornaOperacao("U"), "update");
    // Unknown and empty codes fall back to update instead of failing.
    EXPECT_EQ(TConexao::RetornaOperacao("X"), "update");
    EXPECT_EQ(TConexao::RetornaOperacao(""), "update");
    EXPECT_EQ(TConexao::CodigoOperacao("G"), 2);
    EXPECT_EQ(TConexao::CodigoOperacao("Z"), 4);
    // The id is passed as text but written as a number, and the keys keep their insertion order.
    EXPECT_EQ(TConexao::RetornaHeadJson("Reclassificacao", "insert", "12").dump(),
              R"({"documento":"Reclassificacao","operacao":"insert","id_integracao":12})");
}
