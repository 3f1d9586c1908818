// PathFind from the console: the loading confirmed and the release asked in
// one press, the release consulted, reverted, and the refusals.

#include <gtest/gtest.h>

#include "MonitoramentoFixture.h"
#include "integrations/monitoramento/CamposJson.h"

using namespace velta;
using namespace velta::test;

namespace {

// The highlight colour as text, ready to be joined with "|" into the form that Linhas produces.
const std::string kDestaque = std::to_string(TF_IntegracaoMonitoramentoViagens::kDestaque);

using PathFindTest = MonitoramentoTest;

// Walks one load through its whole cycle on a single form: status 0 to 2 on sending, still 2 while
// the release is pending, 3 once it is done, and back to 0 after cancelling.
TEST_F(PathFindTest, EnviaConfirmaELiberaResolveConsultaECancelaReverte) {
    auto& f = Abre(82, kPathFind);
    EXPECT_EQ(f.Caption(), "Integração Monioramento de Viagem - PathFind");
    Click(f.btn_Envia);
    EXPECT_EQ(Status(kPathFind), "2");
    EXPECT_TRUE(TemLinha("32768|Carregamento de Pedidos confirmado"));
    EXPECT_TRUE(TemLinha(kDestaque +
                         "|Liberação de Viagem enviada, utilize o botão Resolve para verificar se "
                         "a Viagem foi Liberada pelo sistema de monitoramento"));
    const auto pedidos = peer.Requests();
    // Login, loading confirmation and release request, in that order. The assertion stops the test
    // before the indexed reads below could go out of range.
    ASSERT_EQ(pedidos.size(), 3u);
    EXPECT_EQ(pedidos[0].target, "/pathfind/login");
    // Every point of interest under the first route id.
    EXPECT_EQ(pedidos[1].body, R"([{"idRoute":"R-8201","pois":["POI-11","POI-12"]}])");
    EXPECT_EQ(pedidos[2].method + " " + pedidos[2].target, "POST /pathfind/rotas/R-8201/liberacao");
    EXPECT_EQ(pedidos[2].Header("Authorization").rfind("Bearer pf-", 0), 0u);

    // Envia again is refused; Resolve consults: pending, then done.
    Click(f.btn_Envia);
    EXPECT_TRUE(TemLinha("255|Viagem em Liberação, utilize a opção Resolve"));
    // The peer answers one consultation as pending and the next as done, so the first press must
    // leave the status at 2 and the second move it to 3.
    peer.SetPendingConsultations(1);
    Click(f.btnCorrige);
    EXPECT_TRUE(TemLinha(kDestaque + "|Processo de Liberação Viagem pendente no Pathfind"));
    EXPECT_EQ(Status(kPathFind), "2");
    Click(f.btnCorrige);
    EXPECT_EQ(Status(kPathFind), "3");
    EXPECT_TRUE(TemLinha("32768|Processo de Liberação de Viagem Concluído"));
    // The token was asked once and kept.
    EXPECT_EQ(peer.TokensIssued(), 1);

    ui->ExpectMessage("Atenção! Confirma o cancelamento?!").Answer(ui::mrYes);
    Click(f.btnCancela);
    EXPECT_EQ(Status(kPathFind), "0");
    EXPECT_TRUE(TemLinha("32768|Liberação de Viagem Cancelada"));
    // Five rows for the whole cycle: neither the refused second send nor the pending consultation
    // adds one.
    EXPECT_EQ(Log(),
              (std::vector<std::string>{
                  "Atualização Token INCLUSÃO|Integração Concluida|{\"token\":\"***\"}",
                  "Confirmação de Careregamento Concluído INCLUSÃO|Integração Concluida|"
                  "{\"message\":\"loading confirmed\"}",
                  "Liberação de Viagem Concluído INCLUSÃO|Integração Concluida|"
                  "{\"message\":\"release requested\"}",
                  "Processo de Liberação de Viagem Concluído INCLUSÃO|Integração Concluida|"
                  "{\"status\":\"DONE\"}",
                  "Processo de Cancelamento da Liberação de Viagem Concluído INCLUSÃO|Integração "
                  "Concluida|{\"status\":\"REVERTED\"}"}));
}

TEST_F(PathFindTest, UmPedidoSemRotaNaoEnviaNada) {
    Exec(
        "UPDATE VELTA_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = NULL WHERE SEQUENCIAL_PEDIDO = "
        "15822");
    auto& f = Abre(82, kPathFind);
    Click(f.btn_Envia);
    EXPECT_TRUE(TemLinha("255|Atenção, pedido 15822 não possui id de monitoramento informado "))
        << ::testing::PrintToString(Linhas());
    // Zero requests means the order check comes before the login too, not just before the route
    // calls.
    EXPECT_EQ(peer.RequestCount(), 0u);
    EXPECT_EQ(Status(kPathFind), "0");
}

// A 200 alone does not count as an accepted release. The loading confirmation before it did
// succeed, so the load stops at status 1 rather than returning to 0.
TEST_F(PathFindTest, UmaLiberacaoRespondidaCom200FicaNoCarregamentoConfirmado) {
    peers::Fault falha;
    falha.status = 200;
    falha.body = R"({"message":"ok"})";
    peer.ScriptFault("POST", "/pathfind/rotas/R-8201/liberacao", falha);
    auto& f = Abre(82, kPathFind);
    Click(f.btn_Envia);
    EXPECT_EQ(Status(kPathFind), "1");
    EXPECT_TRUE(TemLinha("255|Atenção! Falha na Liberação da Viagem - {\"message\":\"ok\"}"))
        << ::testing::PrintToString(Linhas());
    // The failure row, under the release's own resource.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.INTEGRACAO_LOG L JOIN "
                    "VELTA_MAT.INTEGRACAO_RECURSO R ON R.ID_INTEGRACAO_RECURSO = "
                    "L.ID_INTEGRACAO_RECURSO WHERE R.NOME_RECURSO = 'liberarViagem' AND "
                    "L.IDENTIFICADOR = 'Liberação de Viagem Pendente INCLUSÃO' AND L.SITUACAO = "
                    "'Integração Concluida'"),
              1);
}

TEST_F(PathFindTest, UmaRespostaDeVinteMilNiveisEUmaFalhaENaoEstouraAPilha) {
    peers::Fault falha;
    falha.status = 200;
    // Opens and then closes 20000 nested arrays, 40000 characters in all. Handling that with one
    // call per level could exhaust the stack; the console must report an ordinary failure instead.
    falha.body = std::string(20000, '[') + std::string(20000, ']');
    peer.ScriptFault("POST", "/pathfind/rotas/R-8201/liberacao", falha);
    auto& f = Abre(82, kPathFind);
    Click(f.btn_Envia);
    EXPECT_EQ(Status(kPathFind), "1");
    bool falhou = false;
    // Compares only the beginning of each line, leaving open how the huge body is shown after it.
    for (const std::string& l : Linhas())
        falhou = falhou || l.rfind("255|Atenção! Falha na Liberação da Viagem", 0) == 0;
    EXPECT_TRUE(falhou) << ::testing::PrintToString(Linhas());
    // The console's field search keeps its own stack, however deep the value.
    nlohmann::json fundo = {{"id", "achado"}};
    // Each pass wraps the previous value in one more object, leaving "id" at the innermost level.
    // Moving avoids copying the whole nest on every pass.
    for (int i = 0; i < 20000; ++i)
        fundo = nlohmann::json{{"nivel", std::move(fundo)}};
    EXPECT_EQ(integrations::monitoramento::CampoJson(fundo, "id"), "achado");
}

TEST_F(PathFindTest, UmaReversaoRecusadaMostraOStatusEFicaLiberada) {
    // Writes the released status straight to the database, so the peer has never released this
    // route and answers the reversal with 400. The load must then keep status 3.
    Exec(
        "UPDATE VELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '3' WHERE SEQUENCIAL_ROMANEIO = "
        "15821");
    auto& f = Abre(82, kPathFind);
    ui->ExpectMessage("Atenção! Confirma o cancelamento?!").Answer(ui::mrYes);
    Click(f.btnCancela);
    EXPECT_EQ(Status(kPathFind), "3");
    EXPECT_TRUE(
        TemLinha("255|statuscode: 400 error: {\"message\":\"route not released\",\"status\":"
                 "\"ERROR\"}"))
        << ::testing::PrintToString(Linhas());
}

}  // namespace
