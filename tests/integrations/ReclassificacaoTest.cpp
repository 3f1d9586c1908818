/*
 * Runs the reclassification webhook end to end: TReclassificacao reads a load from the database,
 * posts its product pairs to the fake server and records the exchange. The tests compare the
 * request byte for byte, then read the log and resource tables to see how the outcome was stored.
 * They also cover a failure that is later resolved, a deletion, and the inputs for which no
 * request is made. Load 900 has pairs to send and load 901 has none.
 */
#include <nlohmann/json.hpp>

#include "WebhooksFixture.h"
#include "integrations/Webhooks.API.Reclassificacao.h"
#include "platform/rtl/Base64.h"

namespace {

constexpr const char* kPathReclassificacao = "/webhook/reclassificacao";

// Compared as text, so key order, spacing and number format all matter: a weight of 10 has no
// decimals and a missing address is a single space. The same pair, C-21 to P-11, appears twice
// because warehouses 3 and 4 are kept as separate items.
const std::string kBody =
    R"({"documento":"Reclassificacao","operacao":"insert","id_integracao":900,"dados":{"codigo_empresa":1,)"
    R"("data":"2024-05-10 08:30:00","documento":"ROM900","itens":[)"
    R"({"codigo_produto_origem":"C-21","codigo_almoxarifado_origem":3,"id_endereco_origem":" ",)"
    R"("codigo_produto_destino":"P-11","codigo_almoxarifado_destino":3,"id_endereco_destino":" ",)"
    R"("quantidade":2,"peso":39.75},)"
    R"({"codigo_produto_origem":"C-21","codigo_almoxarifado_origem":4,"id_endereco_origem":" ",)"
    R"("codigo_produto_destino":"P-11","codigo_almoxarifado_destino":4,"id_endereco_destino":" ",)"
    R"("quantidade":1,"peso":10}]}})";

}  // namespace

TEST_F(WebhooksTest, ALoadWithReclassifiedProductsIsPostedOnceAndLogged) {
    server.Reply("POST", kPathReclassificacao, 200, kOk);
    TReclassificacao reclassificacao;
    EXPECT_EQ(reclassificacao.Post_Reclassificacao("900", "I", "FAT", "N"), "OK");

    const auto request = server.OnlyRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, kPathReclassificacao);
    EXPECT_EQ(request.body, kBody);
    EXPECT_EQ(request.Header("Authorization"),
              "Basic " + velta::rtl::EncodeBase64(std::string(kUser) + ":" + kPassword));
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    EXPECT_EQ(request.Header("Content-Encoding"), "UTF-8");
    EXPECT_EQ(request.Header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(request.Header("Accept"),
              "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");

    EXPECT_EQ(Count("select count(*) from velta_mat.integracao_log"), 1);
    EXPECT_EQ(Text("select identificador || '|' || situacao || '|' || resolve_integracao || '|' || "
                   "chave || '|' || "
                   "id_integracao_recurso from velta_mat.integracao_log"),
              "INCLUSÃO|Integração Concluida|0|900|1");
    // The log must hold exactly what was sent, not a second rendering of it.
    EXPECT_EQ(Text("select json_envio from velta_mat.integracao_log"), request.body);
    EXPECT_EQ(Text("select json_retorno from velta_mat.integracao_log"), kOk);
    EXPECT_EQ(Text("select mensagem_retorno from velta_mat.integracao_log"), kOk);
    EXPECT_EQ(Text("select ultima_mensagem from velta_mat.integracao_recurso"), "Integração OK");
    // Only the length is checked, since the value changes between runs; a text such as 2024-05-10
    // 08:30:00 has 19 characters.
    EXPECT_EQ(Text("select length(ponteiro_integracao) from velta_mat.integracao_recurso"), "19");
}

TEST_F(WebhooksTest, AnErrorStatusSurvivesTheCallersRollbackAndALaterSuccessResolvesIt) {
    // HTTP succeeds here and the failure is only in the body, which is why two log rows are
    // expected: one for the completed exchange and one for the reported error.
    server.Reply("POST", kPathReclassificacao, 200, R"({"status":"Erro","message":"x"})");
    db.StartTransaction();
    // A change made only to be undone: finding company 1 again after the rollback proves it took
    // effect, so the surviving log rows cannot belong to the caller's transaction.
    db.ExecSQL("update velta_ven.romaneio set codigo_empresa = 2 where sequencial_romaneio = 900");
    {
        TReclassificacao reclassificacao;
        EXPECT_EQ(reclassificacao.Post_Reclassificacao("900", "I", "FAT", "N"), "x");
    }
    db.Rollback();
    EXPECT_EQ(
        Count("select codigo_empresa from velta_ven.romaneio where sequencial_romaneio = 900"), 1);
    EXPECT_EQ(Count("select count(*) from velta_mat.integracao_log"), 2);
    // Ascending order reads the first row, the exchange itself, with the whole reply as its
    // message. The descending query reads the second, which is still open (1) and holds just the
    // text x.
    EXPECT_EQ(Text("select situacao || '|' || resolve_integracao || '|' || mensagem_retorno from "
                   "velta_mat.integracao_log order by id_integracao_log"),
              R"(Integração Concluida|0|{"status":"Erro","message":"x"})");
    EXPECT_EQ(Text("select situacao || '|' || resolve_integracao || '|' || mensagem_retorno || '|' "
                   "|| json_retorno "
                   "from velta_mat.integracao_log order by id_integracao_log desc"),
              R"(Integração Pendente (Cliente)|1|x|{"status":"Erro","message":"x"})");
    const std::string ponteiro =
        Text("select ponteiro_integracao from velta_mat.integracao_recurso");
    EXPECT_EQ(Text("select ultima_mensagem from velta_mat.integracao_recurso"),
              "Integração com pendências");

    server.Reply("POST", kPathReclassificacao, 200, kOk);
    // A marker value shows whether the next call writes the pointer. It is still there afterwards,
    // and the summary still reports pending items, although the call succeeded and closed the open
    // row.
    db.ExecSQL("update velta_mat.integracao_recurso set ponteiro_integracao = 'antes'");
    TReclassificacao again;
    EXPECT_EQ(again.Post_Reclassificacao("900", "I", "FAT", "N"), "OK");
    EXPECT_EQ(Count("select count(*) from velta_mat.integracao_log where resolve_integracao = 1"),
              0);
    // The resolved row points to the newest log entry, the success that closed it.
    EXPECT_EQ(
        Count("select count(*) from velta_mat.integracao_log p where p.id_resolve_integracao = "
              "(select max(id_integracao_log) from velta_mat.integracao_log)"),
        1);
    EXPECT_EQ(Text("select ponteiro_integracao || '|' || ultima_mensagem from "
                   "velta_mat.integracao_recurso"),
              "antes|Integração com pendências");
    (void)ponteiro;

    // Undoing the billing posts too, logged as a deletion.
    EXPECT_EQ(again.Post_Reclassificacao("900", "D", "FAT", "N"), "OK");
    const auto requests = server.Requests();
    // The three are the refused insert, the successful one and the deletion. ASSERT stops the test
    // here if the count is wrong, before back() could be called on an empty list.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests.back().method, "POST");
    EXPECT_EQ(nlohmann::json::parse(requests.back().body)["operacao"], "delete");
    EXPECT_EQ(
        Text("select identificador from velta_mat.integracao_log order by id_integracao_log desc"),
        "EXCLUSÃO");
}

// "OK" is also returned when there was nothing to do, so the return value alone does not show that
// a request went out. The server would accept a request, which leaves the counts at the end as the
// real check.
TEST_F(WebhooksTest, NothingIsSentWithoutAResourceADocumentOrItsPairs) {
    server.Reply("POST", kPathReclassificacao, 200, kOk);
    TReclassificacao reclassificacao;
    // Load 901 ships its product as itself: the document exists, no pair.
    EXPECT_EQ(reclassificacao.Post_Reclassificacao("901", "I", "FAT", "N"),
              "Não foi encontrado o item para a Reclassificacao informada: 901");
    EXPECT_EQ(reclassificacao.Post_Reclassificacao("abc", "I", "FAT", "N"), "OK");
    EXPECT_EQ(reclassificacao.Post_Reclassificacao("900", "I", "NF", "N"), "OK");

    // An API whose name only contains the webhook's passes the gate, not the call.
    SetApi(server.BaseUrl(), "Velta TavoroniWebhooks Homologação");
    // The error object comes back whole even though the last argument is "N", which on a server
    // reply reduces it to its message.
    EXPECT_EQ(reclassificacao.Post_Reclassificacao("900", "I", "FAT", "N"),
              R"({"errorCode":"404","status":"Erro","message":"URL API não informado."})");
    // No URL: the resource is not configured.
    SetApi("");
    EXPECT_EQ(reclassificacao.Post_Reclassificacao("900", "I", "FAT", "N"), "OK");
    EXPECT_EQ(server.RequestCount(), 0u);
    // None of the five calls leaves a log row, including the two that returned an error text.
    EXPECT_EQ(Count("select count(*) from velta_mat.integracao_log"), 0);
}
