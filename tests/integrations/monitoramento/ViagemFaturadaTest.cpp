// Ravex billed trips from the trip console (Envia, Cancela) against the
// monitoring peer: load 45610 of company 86 with two orders, two
// authorised invoices and their items.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RavexFixture.h"
#include "platform/rtl/Exceptions.h"

namespace velta::test {
namespace {

// Drives the trip console and the route-planning screen the way a user would, by clicks, plus two
// direct calls. Each test then checks the outcome from three sides: the bodies the peer received,
// the lines written on the screen and the ids stored in the database. Those ids are the state that
// ties the steps together, since a stored id turns the next send into a lookup. A trip must exist
// before its deliveries, and deliveries before invoices and items, so a failure in between leaves
// a prefix that a later send completes.
class ViagemFaturadaTest : public RavexTest {
protected:
    // The concatenation makes client 45600 the reference point 3045600 and client 45601 the point
    // 3045601. The update test registers only the first of them at the peer.
    void SetUp() override {
        RavexTest::SetUp();
        // The clients as the planner knows them (reference points).
        Exec(
            "UPDATE VELTA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = '30' || CODIGO_CLIENTE "
            "WHERE CODIGO_CLIENTE IN (45600, 45601)");
    }
    // Condenses the load's progress into "trip|deliveries|invoices|items". COUNT over a column
    // skips nulls, so each count is the number of rows that already have an id; a fully sent load
    // ends in "|2|2|3". A trip id that is null reads as 0, the same as a stored zero.
    std::string Ids() {
        return Valor(
            "SELECT (SELECT NVL(ID_VIAGEM_MONITORAMENTO, 0) FROM VELTA_VEN.ROMANEIO WHERE "
            "SEQUENCIAL_ROMANEIO = 45610) || '|' || (SELECT COUNT(ID_ENTREGA_MONITORAMENTO) FROM "
            "VELTA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 45610) || '|' || (SELECT "
            "COUNT(ID_INTEGRACAO_MONITORAMENTO) FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN "
            "(45610, 45611)) || '|' || (SELECT COUNT(ID_INTEGRACAO_MONITORAMENTO) FROM "
            "VELTA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL IN (45610, 45611))");
    }
    // Adds up the bodies of the four creation requests since the peer started. Cancellations are
    // not among the kinds counted, so an unchanged total means that nothing was registered again.
    std::size_t Enviados() {
        std::size_t n = 0;
        for (const char* tipo : {"viagens-faturadas", "entregas", "notas", "itens"})
            n += peer.RavexBodies(tipo).size();
        return n;
    }
};

TEST_F(ViagemFaturadaTest, TheTripGoesWithItsDeliveriesInvoicesAndItemsAndARerunOnlyLooksUp) {
    auto& f = AbreRomaneio(45610);
    f.btn_Envia.Click();
    // Whatever id was stored is taken here, so the comparison that follows tests the counts of
    // deliveries, invoices and items and not a fixed trip number.
    const std::string viagem = Valor(
        "SELECT ID_VIAGEM_MONITORAMENTO FROM VELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 45610");
    EXPECT_EQ(Ids(), viagem + "|2|2|3") << ::testing::PrintToString(Linhas());
    EXPECT_TRUE(TemLinha("32768|Viagem Faturada enviada com sucesso"));
    EXPECT_TRUE(TemLinha("32768|Notas Fiscal Concluída"));
    // The JSON library compares type as well as value: a number 45610 would not equal the text
    // "45610", while possuiOrdemEspecial has to be a real boolean.
    const nlohmann::json trip = nlohmann::json::parse(peer.RavexBodies("viagens-faturadas")[0]);
    EXPECT_EQ(trip["identificador"], "45610");
    EXPECT_EQ(trip["valor"], "2214.5");
    EXPECT_EQ(trip["transportadoraId"], "501");
    EXPECT_EQ(trip["veiculoId"], "601");
    EXPECT_EQ(trip["possuiOrdemEspecial"], false);
    // Each invoice under its own order's delivery; only the first has a CT-e.
    const auto notas = peer.RavexBodies("notas");
    // Must be an ASSERT, because the loop indexes both elements and would read past the end of a
    // shorter list.
    ASSERT_EQ(notas.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const nlohmann::json nota = nlohmann::json::parse(notas[i]);
        // The member holds the delivery id the peer gave to the order, not the order's own number.
        // For i = 1 it must be the id stored on order 45611, so the invoices are expected in the
        // sequence of their orders.
        EXPECT_EQ(nota["numeroPedido"],
                  Valor("SELECT ID_ENTREGA_MONITORAMENTO FROM VELTA_VEN.PEDIDO WHERE "
                        "SEQUENCIAL_PEDIDO = " +
                        std::to_string(45610 + i)));
        // Tests that the member is absent, not just empty, on the second invoice.
        EXPECT_EQ(nota.contains("numeroCte"), i == 0);
    }
    EXPECT_EQ(nlohmann::json::parse(notas[0])["valorCte"], "310.75");
    const nlohmann::json item = nlohmann::json::parse(peer.RavexBodies("itens")[1]);
    EXPECT_EQ(item["pesoBruto"], "334.8");  // 18 boxes of 18.6 kg

    // Everything has its id: a second Envia only looks up.
    const std::size_t antes = Enviados();
    // Without clearing the memo, the "Notas Fiscal Concluída" line of the first send could satisfy
    // the check made after the second.
    f.memoRetorno.Clear();
    f.btn_Envia.Click();
    EXPECT_EQ(Enviados(), antes);
    EXPECT_TRUE(TemLinha(std::to_string(TF_IntegracaoMonitoramentoViagens::kDestaque) +
                         "|Viagem já está integrado com Ravex"));
    EXPECT_TRUE(TemLinha("32768|Notas Fiscal Concluída"));

    // Cancela: the reason 20020 and every id cleared.
    ui->ExpectMessage("Atenção! Confirma o cancelamento?!").Answer(ui::mrYes);
    // The question and its answer are queued before the click, since the handler asks for
    // confirmation while Click() is still running.
    f.btnCancela.Click();
    // Comparing the whole list requires exactly one cancellation with exactly this body.
    EXPECT_EQ(peer.RavexBodies("cancelar"), std::vector<std::string>{"{\"motivoId\":20020}"});
    EXPECT_EQ(Ids(), "0|0|0|0");
    EXPECT_TRUE(TemLinha("32768|Viagem Faturada cancelada com sucesso"));
}

TEST_F(ViagemFaturadaTest, AFailedDeliveryStopsBeforeTheInvoicesAndARerunResumes) {
    // Only the body is set and the other members of the fault keep their defaults, so the refusal
    // is expressed by "success": false in the answer.
    peers::Fault recusa;
    recusa.body = "{\"success\":false,\"message\":\"ponto bloqueado\"}";
    // The trip is the peer's first id (7001); its first delivery is refused.
    peer.ScriptFault("POST", "/ravex/viagens-faturadas/7001/entregas", recusa);
    auto& f = AbreRomaneio(45610);
    f.btn_Envia.Click();
    EXPECT_TRUE(TemLinha("255|{\"success\":false,\"message\":\"ponto bloqueado\"}"))
        << ::testing::PrintToString(Linhas());
    EXPECT_TRUE(TemLinha(std::to_string(TF_IntegracaoMonitoramentoViagens::kDestaque) +
                         "|Entrega do pedido: 45610 já está integrado com Ravex"));
    // The trip id is kept although its delivery failed, and that is what lets the next send
    // resume. The delivery count is 0 and not 1, so the second order was not sent after the first
    // was refused.
    EXPECT_EQ(Ids(), "7001|0|0|0");
    EXPECT_TRUE(peer.RavexBodies("notas").empty());

    // The same form is clicked again with nothing reset; the scripted refusal no longer applies to
    // this send.
    f.btn_Envia.Click();
    EXPECT_EQ(Ids(), "7001|2|2|3");
    // The bodies add up over both clicks, so a single one proves that the second send reused trip
    // 7001.
    EXPECT_EQ(peer.RavexBodies("viagens-faturadas").size(), 1u);
}

// Envia Carga from the route-planning screen: the vehicle type, then the
// vehicle unless Ravex knows its owner as a carrier.
TEST_F(ViagemFaturadaTest, TheVehiclePassSendsTheTypeAndAVehicleWhoseOwnerIsUnknown) {
    // The vehicle has to start without an id. The first click stores one, which is why the same
    // update is repeated before the second half.
    Exec(
        "UPDATE VELTA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX = NULL WHERE CODIGO_EQUIPAMENTO = "
        "45600");
    auto& f = AbrePlanejamento({});
    f.vCodigoVeiculo = 45600;
    f.btnEnviaCarga.Click();
    EXPECT_TRUE(TemLinha(std::to_string(TF_IntegracaoMonitoramentoViagens::kDestaque) +
                         "|Transportadora não localizada"))
        << ::testing::PrintToString(Linhas());
    ASSERT_EQ(peer.RavexBodies("veiculos").size(), 1u);
    const nlohmann::json veiculo = nlohmann::json::parse(peer.RavexBodies("veiculos")[0]);
    EXPECT_EQ(veiculo["placa"], "ABC 1234");
    EXPECT_EQ(veiculo["tara"], "7250.5");
    EXPECT_EQ(veiculo["eixos"], "2");
    // The vehicle carries the id stored on its type, so the type has to be registered and saved
    // before the vehicle's body is built.
    EXPECT_EQ(veiculo["tipoVeiculoId"],
              Valor("SELECT ID_INTEGRACAO_RAVEX FROM VELTA_FRO.TIPO_FROTA WHERE "
                    "CODIGO_TIPO_FROTA = 45600"));
    EXPECT_NE(Valor("SELECT ID_INTEGRACAO_RAVEX FROM VELTA_FRO.EQUIPAMENTO WHERE "
                    "CODIGO_EQUIPAMENTO = 45600"),
              "");

    // The owner known at Ravex: no vehicle registration.
    Exec(
        "UPDATE VELTA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX = NULL WHERE CODIGO_EQUIPAMENTO = "
        "45600");
    // Made known only now, because the first half depends on the owner being unknown to the peer.
    peer.KnowCarrier("45700333000161", 77);
    f.btnEnviaCarga.Click();
    // Both counts include the first click, so a value of 1 means this click registered neither a
    // vehicle nor a type.
    EXPECT_EQ(peer.RavexBodies("veiculos").size(), 1u);
    EXPECT_EQ(peer.RavexBodies("tipos-veiculo").size(), 1u);
    EXPECT_EQ(Valor("SELECT ID_INTEGRACAO_RAVEX FROM VELTA_FRO.PROPRIETARIO WHERE "
                    "CODIGO_PROPRIETARIO = 45600"),
              "77");
}

// The two updates no button leads to, called as the route-planning screen
// would: a registered vehicle and reference point are updated; one the
// provider does not know ends in the red line and the silent abort.
TEST_F(ViagemFaturadaTest, RegisteredVehiclesAndReferencePointsAreUpdatedAndARefusalAborts) {
    auto& f = AbrePlanejamento({});
    // No button handler runs in this test, so it authenticates by itself before calling the update
    // methods.
    ASSERT_TRUE(f.Autenticacao(45600, "Authenticate"));
    // Looks for a line by its beginning and its end, leaving the provider's answer in the middle
    // open. The size test comes first because the subtraction is unsigned and would wrap around on
    // a line shorter than the ending.
    auto comeca = [&](const std::string& inicio, const std::string& fim) {
        for (const std::string& l : Linhas())
            if (l.rfind(inicio, 0) == 0 && l.size() >= fim.size() &&
                l.compare(l.size() - fim.size(), fim.size(), fim) == 0)
                return true;
        return false;
    };
    // Closing and opening the query again makes it read the row afresh, which matters once the
    // stored id has been changed by SQL.
    auto abreVeiculo = [&] {
        f.Q_Veiculo.Close();
        f.Q_Veiculo.ParamByName("CODIGO_EQUIPAMENTO").SetAsInteger(45600);
        f.Q_Veiculo.Open();
    };

    // 601 is the id already stored for vehicle 45600; the update is accepted only because the peer
    // knows it, as the refusal of 999 further down shows.
    peer.KnowRegistration("veiculos", 601);
    abreVeiculo();
    EXPECT_TRUE(f.alterarVeiculoRavex(45600, "alterarVeiculo"));
    ASSERT_EQ(peer.RavexBodies("alterar-veiculos").size(), 1u);
    const nlohmann::json veiculo = nlohmann::json::parse(peer.RavexBodies("alterar-veiculos")[0]);
    EXPECT_EQ(veiculo["tipoVeiculoId"],
              Valor("SELECT ID_INTEGRACAO_RAVEX FROM VELTA_FRO.TIPO_FROTA WHERE "
                    "CODIGO_TIPO_FROTA = 45600"));
    EXPECT_EQ(veiculo["spot"], true);
    // The plate is part of a registration but is left out of an update.
    EXPECT_FALSE(veiculo.contains("placa"));
    EXPECT_TRUE(TemLinha("32768|Veículo enviado com sucesso..."));
    EXPECT_EQ(Identificadores().back(), "601 INCLUSÃO");

    // The order is chosen before openQuerys, so that the queries the update relies on are opened
    // for it.
    f.vSequencialPedido = 45600;
    f.openQuerys("EnviaPedidoRavex");
    peer.KnowRegistration("pontos-referencia", 3045600);
    EXPECT_TRUE(f.alterarPontoReferencia(45600, "alterarPontoReferencia"));
    ASSERT_EQ(peer.RavexBodies("alterar-pontos-referencia").size(), 1u);
    const nlohmann::json ponto =
        nlohmann::json::parse(peer.RavexBodies("alterar-pontos-referencia")[0]);
    EXPECT_EQ(ponto["nome"], "Mercado Cerrado Ltda");
    EXPECT_EQ(ponto["contato"], "compras@cerrado.example");
    // An empty complement is still sent as an empty text, whereas cidadeId is omitted altogether.
    EXPECT_EQ(ponto["complemento"], "");
    EXPECT_FALSE(ponto.contains("cidadeId"));
    EXPECT_TRUE(TemLinha("32768|Ponto de Referência alterado com sucesso..."));
    EXPECT_EQ(Identificadores().back(), "Update de Ponto de Referência Concluído INCLUSÃO");
    EXPECT_EQ(Valor("SELECT ID_INTEGRACAO_RAVEX FROM VELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = "
                    "45600"),
              "3045600");

    // Registrations the provider does not know.
    Exec(
        "UPDATE VELTA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX = '999' WHERE CODIGO_EQUIPAMENTO = "
        "45600");
    abreVeiculo();
    EXPECT_THROW(f.alterarVeiculoRavex(45600, "alterarVeiculo"), rtl::EAbort);
    EXPECT_TRUE(comeca("255|Atenção! Falha na Atualização do Veículo - {",
                       "}, verifique no console de integração"))
        << ::testing::PrintToString(Linhas());
    EXPECT_EQ(f.vIdentificador, "Atualização de Veículo Pendente");
    // The refusal comes from the change of order: the same call with 45600 succeeded above while
    // the queries were open for order 45600.
    f.vSequencialPedido = 45601;
    f.openQuerys("EnviaPedidoRavex");
    EXPECT_THROW(f.alterarPontoReferencia(45600, "alterarPontoReferencia"), rtl::EAbort);
    EXPECT_TRUE(comeca("255|Atenção! Falha na Alteração do Ponto de Referência - {", "}"));
    // The count stays at the one accepted update and the stored 999 remains, so a refusal does not
    // clear the registration.
    EXPECT_EQ(peer.RavexBodies("alterar-veiculos").size(), 1u);
    EXPECT_EQ(Valor("SELECT ID_INTEGRACAO_RAVEX FROM VELTA_FRO.EQUIPAMENTO WHERE "
                    "CODIGO_EQUIPAMENTO = 45600"),
              "999");
}

}  // namespace
}  // namespace velta::test
