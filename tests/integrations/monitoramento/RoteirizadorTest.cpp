// Ravex as route planner, driven as the route-planning screen opens the
// trip console: the routes back as loads with their orders linked (one
// transaction per route, the pointer moved only after a complete import),
// the orders sent with what they refer to, and a route cancelled.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "RavexFixture.h"

namespace velta::test {
namespace {

using Rota = peers::MonitoringPeer::RavexRoute;
using Parada = peers::MonitoringPeer::RavexStop;

constexpr const char* kPonteiro = "14/03/2024 10:00:00";

class RoteirizadorTest : public RavexTest {
protected:
    void SetUp() override {
        RavexTest::SetUp();
        Exec(std::string("UPDATE VELTA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = '") +
             kPonteiro + "' WHERE ID_INTEGRACAO_RECURSO = 45608");
        // A third order of the company, and one of another company.
        Exec(
            "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO, "
            "CODIGO_CLIENTE) VALUES (45602, 86, 'F', 45600)");
        Exec(
            "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO, "
            "CODIGO_CLIENTE) VALUES (45603, 1, 'F', 45600)");
    }
    std::string Ponteiro() {
        return Valor(
            "SELECT PONTEIRO_INTEGRACAO FROM VELTA_MAT.INTEGRACAO_RECURSO "
            "WHERE ID_INTEGRACAO_RECURSO = 45608");
    }
    // Orders linked to a load number that names no stored load.
    std::int64_t Orfaos() {
        return Conta(
            "SELECT COUNT(1) FROM VELTA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO BETWEEN 45600 AND "
            "45603 AND P.SEQUENCIAL_ROMANEIO IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
            "VELTA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO)");
    }
};

TEST_F(RoteirizadorTest, RoutesBecomeReleasedLoadsWithTheirOrdersAndThePointerMoves) {
    peer.AddRoute(Rota{"9101", "ABC-1234", 12345, {Parada{45600, 1}, Parada{45601, {}}}});
    peer.AddRoute(Rota{"9102", "ABC1234", 800, {Parada{45602, 3}}});
    // The plant keeps its state's wall-clock time, three hours behind UTC:
    // the planner reads UTC.
    Exec("DELETE FROM VELTA_MAT.ESTADO WHERE UF = 'GO'");
    Exec("INSERT INTO VELTA_MAT.ESTADO (UF, NOME, FUSO_HORARIO) VALUES ('GO', 'Goiás', '-03:00')");
    Exec("UPDATE VELTA_FIS.EMPRESA SET UF = 'GO' WHERE CODIGO_EMPRESA = 86");
    auto& f = AbrePlanejamento({});
    EXPECT_TRUE(f.btnProcessaRetorno.Visible());
    EXPECT_TRUE(f.btnEnviaPedidos.Visible());
    EXPECT_TRUE(f.btnCancelaRota.Visible());
    EXPECT_TRUE(f.btnEnviaCarga.Visible());
    f.btnProcessaRetorno.Click();

    ASSERT_EQ(peer.RouteWindows().size(), 1u);
    EXPECT_EQ(peer.RouteWindows()[0],
              "pDataInicial=2024-03-14T13:00:00.000Z&pDataFinal=2024-03-15T13:00:00.000Z");
    EXPECT_EQ(Valor("SELECT COUNT(1) || '|' || MIN(SITUACAO) || '|' || MIN(NOME_ARQUIVO) FROM "
                    "VELTA_VEN.RETORNO_ROTEIRIZADOR WHERE CODIGO_EMPRESA = 86"),
              "2|F|Retorno Integração RAVEX");
    EXPECT_EQ(Valor("SELECT LIBERADO || '|' || TIPO_TRANSPORTE || '|' || (KM_FINAL * 1000) || '|' "
                    "|| (KM_TOTAL_VIAGEM_ROTEIRIZACAO * 1000) || '|' || KM_INICIAL || '|' || "
                    "EXPEDIDO || '|' || CODIGO_VEICULO || '|' || CODIGO_MODALIDADE_FRETE || '|' || "
                    "FRETE || '|' || LOCAL_EXPEDICAO FROM VELTA_VEN.ROMANEIO WHERE "
                    "ID_INTEGRACAO_RAVEX = 9101"),
              "1|PR|12345|12345|0|0|45600|1|E|L");
    // Each order on its route's load, with its loading order (a null one
    // repeats the previous stop's).
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.PEDIDO P JOIN VELTA_VEN.ROMANEIO R ON "
                    "R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO WHERE R.ID_INTEGRACAO_RAVEX = "
                    "9101 AND P.SEQUENCIAL_PEDIDO IN (45600, 45601) AND "
                    "P.USUARIO_INCLUSAO_ROMANEIO IS NOT NULL"),
              2);
    EXPECT_EQ(Valor("SELECT GROUP_CONCAT(SEQUENCIAL_PEDIDO || ':' || ORDEM_CARREGAMENTO || ':' || "
                    "PLACA, ',') FROM (SELECT * FROM VELTA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO ORDER "
                    "BY SEQUENCIAL_PEDIDO)"),
              "45600:1:ABC-1234,45601:1:ABC-1234,45602:3:ABC1234");
    EXPECT_TRUE(TemLinha("32768|Roteirização id: 9102 concluída..."));
    EXPECT_NE(Ponteiro(), kPonteiro);
    const auto ids = Identificadores();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "Atualização de Ítens Rotas Concluído INCLUSÃO"),
              3);
    EXPECT_EQ(ids.back(), "Roteirização id: 9102 concluída... INCLUSÃO");
}

// What stops an import, and what it leaves: never an order linked to a
// load that is not stored; the pointer only after a complete import.
TEST_F(RoteirizadorTest, AnImportThatStopsKeepsEveryLinkWithItsLoadAndThePointer) {
    struct Caso {
        const char* nome;
        std::vector<Rota> rotas;
        std::string faltaEm;  // the path that fails ("" none)
        peers::Fault falta;
        int romaneios;   // loads stored
        int vinculados;  // orders linked
        int inconsistencias;
        std::string linha;
    };
    peers::Fault nada;
    peers::Fault erro500;
    erro500.status = 500;
    erro500.body = "{\"success\":false}";
    peers::Fault naoJson;
    naoJson.body = "<html>proxy</html>";
    peers::Fault recusa;
    recusa.body = "{\"success\":\"false\",\"message\":\"rota bloqueada\"}";
    peers::Fault calada;
    calada.closeWithoutReply = true;
    const Rota boa{"9201", "ABC 1234", 5000, {Parada{45600, 1}}};
    const Rota segunda{"9202", "ABC1234", 7000, {Parada{45601, 2}, Parada{45602, 3}}};
    const Caso casos[] = {
        {"placa desconhecida",
         {Rota{"9203", "ZZZ-9999", 1000, {Parada{45600, 1}}}},
         "",
         nada,
         0,
         0,
         1,
         "255|Atenção! Veículo não cadastrado, verifique no console de integração"},
        {"pedido de outra empresa",
         {Rota{"9204", "ABC-1234", 1000, {Parada{45600, 1}, Parada{45603, 2}, Parada{45602, 3}}},
          segunda},
         "",
         nada,
         1,
         2,
         0,
         "255|Pedido não é da empresa corrente"},
        {"lista de rotas 500",
         {boa},
         "/ravex/rotas",
         erro500,
         0,
         0,
         0,
         "255|Atenção! Falha na Atualização de Rotas"},
        {"itens da segunda rota não JSON",
         {boa, segunda},
         "/ravex/rotas/9202/itens",
         naoJson,
         1,
         1,
         0,
         "255|Atenção! Falha na Atualização de Ítens Rotas - <html>proxy</html>, verifique no "
         "console de integração"},
        {"itens recusados",
         {boa},
         "/ravex/rotas/9201/itens",
         recusa,
         0,
         0,
         0,
         "255|Atenção! Falha na Atualização de Rotas"},
        {"itens sem resposta",
         {boa},
         "/ravex/rotas/9201/itens",
         calada,
         0,
         0,
         0,
         "255|Atenção! Falha na Atualização de Rotas"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Exec(
            "UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO "
            "BETWEEN 45600 AND 45603");
        for (const char* tabela :
             {"VELTA_VEN.RETORNO_ROTEIRIZADOR", "VELTA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO",
              "VELTA_VEN.RETORNO_ROTEIRIZADOR_INCONSIS"})
            Exec(std::string("DELETE FROM ") + tabela);
        Exec("DELETE FROM VELTA_VEN.ROMANEIO WHERE CODIGO_EMPRESA = 86");
        peer.ClearRoutes();
        for (const Rota& rota : caso.rotas)
            peer.AddRoute(rota);
        if (!caso.faltaEm.empty())
            // A dropped connection is tried again by the client (the last case).
            peer.ScriptFault("GET", caso.faltaEm, caso.falta, caso.falta.closeWithoutReply ? 5 : 1);
        AbrePlanejamento({}).btnProcessaRetorno.Click();
        EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.ROMANEIO WHERE CODIGO_EMPRESA = 86 AND "
                        "ID_INTEGRACAO_RAVEX IS NOT NULL"),
                  caso.romaneios);
        EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO IS NOT "
                        "NULL AND SEQUENCIAL_PEDIDO BETWEEN 45600 AND 45603"),
                  caso.vinculados);
        EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO"),
                  caso.vinculados);
        EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.RETORNO_ROTEIRIZADOR_INCONSIS WHERE "
                        "DESCRICAO_INCONSISTENCIA = 'Veículo não cadastrado.' AND "
                        "SEQUENCIAL_PEDIDO = 0"),
                  caso.inconsistencias);
        EXPECT_EQ(Orfaos(), 0);
        EXPECT_EQ(Ponteiro(), kPonteiro);
        EXPECT_TRUE(TemLinha(caso.linha)) << ::testing::PrintToString(Linhas());
    }
}

// The host's --form opening (no screen behind it): the session's
// route-planning company, its orders on no load under key 1.
TEST_F(RoteirizadorTest, OpenedWithoutAnOpenerItActsAsTheRoutePlanningScreen) {
    Exec("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(86); END;");
    tela = ui::App().CreateForm<TF_IntegracaoMonitoramentoViagens>();
    tela->TempoLimite = std::chrono::milliseconds(2000);
    tela->Show();
    EXPECT_EQ(tela->vCodigoEmpresa, 86);
    EXPECT_TRUE(tela->btnEnviaPedidos.Visible());
    EXPECT_EQ(tela->vFretePadrao, "1");
    EXPECT_EQ(Valor("SELECT GROUP_CONCAT(NUMERO, ',') FROM (SELECT NUMERO FROM VELTA.CLAUSULA_IN "
                    "WHERE CHAVE = 1 ORDER BY NUMERO)"),
              "45600,45601,45602");
}

TEST_F(RoteirizadorTest, AnEmptyPointerIsRefusedBeforeAnyRequest) {
    Exec(
        "UPDATE VELTA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = NULL "
        "WHERE ID_INTEGRACAO_RECURSO = 45608");
    AbrePlanejamento({}).btnProcessaRetorno.Click();
    EXPECT_TRUE(
        TemLinha("255|Atenção! Ponteiro de integração do recurso obterRotas não "
                 "informado, verifique no console de Integração."));
    EXPECT_TRUE(peer.RouteWindows().empty());
}

TEST_F(RoteirizadorTest, OrdersGoWithWhatTheyReferToAndARerunSendsOnlyWhatIsMissing) {
    peer.KnowState("GO", 52);
    peer.KnowState("SP", 35);
    peer.KnowCity(52, "Anápolis", 5201108);
    peer.KnowCity(35, "São Paulo", 3550308);
    // The order is refused once: the pass stops there and resumes later.
    peers::Fault recusa;
    recusa.body = "{\"success\":false,\"message\":\"pedido duplicado\"}";
    peer.ScriptFault("POST", "/ravex/pedidos", recusa);
    auto& f = AbrePlanejamento({45600, 45601});
    f.btnEnviaPedidos.Click();
    EXPECT_TRUE(
        TemLinha("255|Atenção! Falha no Envio do Pedido - {\"success\":false,\"message\":"
                 "\"pedido duplicado\"}, verique no console de integração"));
    EXPECT_EQ(peer.RavexBodies("pedidos").size(), 1u);  // received, refused
    EXPECT_EQ(Valor("SELECT ID_INTEGRACAO_RAVEX FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = "
                    "45600"),
              "");

    f.memoRetorno.Clear();
    f.btnEnviaPedidos.Click();
    EXPECT_TRUE(TemLinha("32768|Pedido 45600 integrado com sucesso..."));
    EXPECT_TRUE(TemLinha("32768|Pedido 45601 integrado com sucesso..."));
    // One group, one product, two reference points, orders and items in all.
    EXPECT_EQ(peer.RavexBodies("grupos-referencia").size(), 1u);
    EXPECT_EQ(peer.RavexBodies("produtos").size(), 1u);
    EXPECT_EQ(peer.RavexBodies("pontos-referencia").size(), 2u);
    EXPECT_EQ(peer.RavexBodies("pedidos").size(), 3u);
    EXPECT_EQ(peer.RavexBodies("itens-pedido").size(), 2u);
    // The place in São Paulo keeps the ids of its state and city; the client
    // without a place keeps its own.
    EXPECT_EQ(Valor("SELECT ID_UF_RAVEX || '|' || ID_CIDADE_RAVEX FROM VELTA_VEN.LOCAL_ENTREGA "
                    "WHERE SEQUENCIAL_LOCAL_ENTREGA = 45600"),
              "35|3550308");
    EXPECT_EQ(Valor("SELECT ID_UF_RAVEX || '|' || ID_CIDADE_RAVEX FROM VELTA_FIN.CLIENTE WHERE "
                    "CODIGO_CLIENTE = 45600"),
              "52|5201108");
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.PEDIDO_INTEGRACAO WHERE SITUACAO_INTEGRACAO = "
                    "'E' AND SITUACAO_PEDIDO = 'F' AND NOME_ARQUIVO = 'API'"),
              2);
    const nlohmann::json ponto = nlohmann::json::parse(peer.RavexBodies("pontos-referencia")[0]);
    EXPECT_EQ(ponto["tipoPessoa"], "F");
    EXPECT_EQ(ponto["email"], "compras@cerrado.example");
    EXPECT_EQ(ponto["contato"], "compras@cerrado.example");
    EXPECT_EQ(ponto["cidadeId"], "5201108");
    const nlohmann::json pedido = nlohmann::json::parse(peer.RavexBodies("pedidos")[1]);
    EXPECT_EQ(pedido["valorPedido"], "1234.5");
    EXPECT_EQ(pedido["pesoBruto"], "36.00");
    EXPECT_EQ(pedido["unidadeId"], "11");

    // Everything has its id: a third pass only reports.
    const std::size_t pedidos = peer.RequestCount();
    f.btnEnviaPedidos.Click();
    EXPECT_EQ(peer.RequestCount(), pedidos);
}

TEST_F(RoteirizadorTest, AnUnknownCityStopsBeforeTheReferencePoint) {
    peer.KnowState("GO", 52);
    AbrePlanejamento({45600}).btnEnviaPedidos.Click();
    EXPECT_TRUE(TemLinha(std::to_string(TF_IntegracaoMonitoramentoViagens::kDestaque) +
                         "|Cidade não encontrada"));
    EXPECT_TRUE(
        TemLinha("255|cidadeId não encontrada, verifique se a cidade informada do "
                 "cliente possui cadastro na plataforma Ravex e envie novamente."));
    EXPECT_TRUE(peer.RavexBodies("pontos-referencia").empty());
    EXPECT_TRUE(peer.RavexBodies("pedidos").empty());
}

TEST_F(RoteirizadorTest, ARouteIsCancelledAtThePlannerBeforeItsOrders) {
    peer.AddRoute(Rota{"9301", "ABC-1234", 1000, {}});
    auto& f = AbrePlanejamento({});
    f.vidRetornoRoteirizador = 9301;
    f.btnCancelaRota.Click();
    EXPECT_TRUE(TemLinha("32768|Roteirização Cancelada com sucesso..."));
    EXPECT_EQ(peer.RavexBodies("cancelar-rota"), std::vector<std::string>{"9301"});
    EXPECT_EQ(peer.RavexBodies("cancelar-pedidos"), std::vector<std::string>{"9301"});
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.INTEGRACAO_LOG WHERE CHAVE = '9301'"), 2);

    // An unknown route: the red line, no orders cancelled.
    f.vidRetornoRoteirizador = 9399;
    f.btnCancelaRota.Click();
    EXPECT_TRUE(
        TemLinha("255|Atenção! Falha no Cancelamento da Roteirização - {\"message\":\"rota não "
                 "encontrada\",\"success\":false}, verifique no console de integração"));
    EXPECT_EQ(peer.RavexBodies("cancelar-pedidos").size(), 1u);
}

}  // namespace
}  // namespace velta::test
