// Trafegus from the console: the registry look-ups and registrations, the
// trip inserted and confirmed, the statuses and codes kept, the refusals.

#include <gtest/gtest.h>

#include "MonitoramentoFixture.h"
#include "platform/rtl/Base64.h"

using namespace velta;
using namespace velta::test;

namespace {

constexpr const char* kLinhaVerdeVeiculo = "32768|Veículo enviado com sucesso!";

class TrafegusTest : public MonitoramentoTest {
protected:
    void SetUp() override {
        MonitoramentoTest::SetUp();
        Exec(
            "UPDATE VELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '0' WHERE SEQUENCIAL_ROMANEIO "
            "= 15801");
        // The provider knows the carrier already.
        peer.Know("transportador", "33444555000181", 77);
    }
};

TEST_F(TrafegusTest, EnviaRegistraInsereEEfetivaAViagemEDepoisSoCancela) {
    auto& f = Abre(81, kTrafegus);
    EXPECT_EQ(f.Caption(), "Integração Monioramento de Viagem - Trafegus");
    Click(f.btn_Envia);

    EXPECT_EQ(Status(kTrafegus), "2");
    const std::string viagem = Texto(
        "SELECT ID_VIAGEM_TRAFEGUS FROM VELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 15801");
    EXPECT_EQ(viagem, "90001");
    EXPECT_EQ(peer.TripStatus(viagem), 1);
    EXPECT_TRUE(f.vViagemFaturada);
    for (const char* linha :
         {kLinhaVerdeVeiculo, "32768|Motorista enviado com sucesso!",
          "32768|Ajudante enviado com sucesso!", "32768|Transportador encontrado",
          "32768|Viagem enviado com sucesso!", "32768|Viagem Efetivada com sucesso!"})
        EXPECT_TRUE(TemLinha(linha)) << linha << ::testing::PrintToString(Linhas());
    // The provider's codes on the local records: vehicle, driver, first
    // delivery worker (the second is never sent).
    EXPECT_EQ(Texto("SELECT ID_INTEGRACAO_TRAFEGUS FROM VELTA_FRO.EQUIPAMENTO WHERE "
                    "CODIGO_EQUIPAMENTO = 15801"),
              "501");
    EXPECT_EQ(Texto("SELECT ID_MOTORISTA_TRAFEGUS FROM VELTA_RH.FUNCIONARIO WHERE ID_ENTIDADE = "
                    "15802"),
              "502");
    EXPECT_EQ(Texto("SELECT ID_MOTORISTA_TRAFEGUS FROM VELTA_RH.FUNCIONARIO WHERE ID_ENTIDADE = "
                    "15803"),
              "503");
    EXPECT_EQ(Texto("SELECT NVL(ID_MOTORISTA_TRAFEGUS, '-') FROM VELTA_RH.FUNCIONARIO WHERE "
                    "ID_ENTIDADE = 15804"),
              "-");
    EXPECT_EQ(Log(),
              (std::vector<std::string>{
                  "EnviarVeiculo Placa: RVD3C45 INCLUSÃO|Integração Concluida|Sucesso",
                  "EnviarMotorista Romaneio: 15801 INCLUSÃO|Integração Concluida|Sucesso",
                  "BuscarAjudante Romaneio:15801 CONSULTA|Integração Concluida|Sucesso",
                  "EnviarAjudante Romaneio: 15801 INCLUSÃO|Integração Concluida|Sucesso",
                  "BuscarTransportador Romaneio: 15801 CONSULTA|Integração Concluida|Sucesso",
                  "InserirViagem Romaneio: 15801 INCLUSÃO|Integração Concluida|Sucesso",
                  "Efetivando viagem INCLUSÃO|Integração Concluida|Sucesso"}));
    // Every call carried the credentials and the application code; the
    // look-ups put the document at the end of the address.
    const std::string basic = "Basic " + rtl::EncodeBase64(std::string("velta:") + kSenha);
    const auto pedidos = peer.Requests();
    ASSERT_EQ(pedidos.size(), 9u);
    for (const auto& r : pedidos) {
        EXPECT_EQ(r.Header("Authorization"), basic) << r.target;
        EXPECT_EQ(r.Header("X-App-Trafegus"), "381") << r.target;
    }
    EXPECT_EQ(pedidos[0].method + " " + pedidos[0].target, "GET /trafegus/veiculo/RVD3C45");
    EXPECT_EQ(pedidos[1].body, R"({"veiculo":[{"placa":"RVD3C45","tipo_veiculo":"2"}]})");
    EXPECT_EQ(pedidos.back().method + " " + pedidos.back().target, "PUT /trafegus/viagem/90001");

    // Sent: Envia is refused, Cancela asks first and cancels on Yes only.
    peer.ClearRequests();
    Click(f.btn_Envia);
    EXPECT_TRUE(TemLinha("255|Atenção Viagem Enviada!"));
    ui->ExpectMessage("Atenção! Confirma o cancelamento?!").Answer(ui::mrNo);
    Click(f.btnCancela);
    EXPECT_EQ(peer.RequestCount(), 0u);
    EXPECT_EQ(Status(kTrafegus), "2");
    ui->ExpectMessage("Atenção! Confirma o cancelamento?!").Answer(ui::mrYes);
    Click(f.btnCancela);
    EXPECT_EQ(Status(kTrafegus), "3");
    EXPECT_EQ(peer.TripStatus(viagem), 2);
    EXPECT_TRUE(TemLinha("32768|Viagem Cancelada com sucesso!"));
}

TEST_F(TrafegusTest, UmVeiculoRecusadoParaOEnvioSemViagem) {
    peer.RefuseRegistration("veiculo", "placa inválida");
    auto& f = Abre(81, kTrafegus);
    Click(f.btn_Envia);
    EXPECT_TRUE(TemLinha("255|Falha! [\"placa inválida\"]")) << ::testing::PrintToString(Linhas());
    EXPECT_TRUE(f.vErro);
    EXPECT_TRUE(peer.Trips().empty());
    EXPECT_EQ(Status(kTrafegus), "0");
    EXPECT_EQ(peer.RequestCount(), 2u);
    EXPECT_TRUE(Log().empty());
}

TEST_F(TrafegusTest, UmAjudanteRecusadoNaoParaAViagem) {
    peer.RefuseRegistration("ajudante", "cpf inválido");
    auto& f = Abre(81, kTrafegus);
    Click(f.btn_Envia);
    EXPECT_TRUE(TemLinha("255|Falha! ")) << ::testing::PrintToString(Linhas());
    EXPECT_EQ(Status(kTrafegus), "2");
    EXPECT_EQ(peer.Trips().size(), 1u);
    const auto log = Log();
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(log[3], "EnviarAjudante Romaneio: 15801 INCLUSÃO|Integração Concluida|Falha");
    EXPECT_EQ(log[4], "EnviarAjudante Romaneio: 15801 INCLUSÃO|Integração Pendente (Falha)|Falha");
}

// A load whose only delivery worker is the second one, or who has none,
// looks up no delivery worker.
TEST_F(TrafegusTest, SemPrimeiroAjudanteNaoHaBuscaDeAjudante) {
    for (const char* colunas : {"CODIGO_ENTREGADOR = NULL",
                                "CODIGO_ENTREGADOR = NULL, "
                                "CODIGO_ENTREGADOR2 = NULL"}) {
        SCOPED_TRACE(colunas);
        Exec(std::string("UPDATE VELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '0', "
                         "ID_VIAGEM_TRAFEGUS = NULL, ") +
             colunas + " WHERE SEQUENCIAL_ROMANEIO = 15801");
        peer.ClearRequests();
        auto& f = Abre(81, kTrafegus);
        Click(f.btn_Envia);
        EXPECT_EQ(Status(kTrafegus), "2");
        for (const auto& r : peer.Requests())
            EXPECT_EQ(r.path.find("/ajudante"), std::string::npos) << r.target;
    }
}

}  // namespace

namespace {

// A trip the provider refuses: its messages in red, the refusal's row, the
// load untouched. A confirmation answered 200: the trip stays scheduled,
// and Resolve confirms it later.
TEST_F(TrafegusTest, ViagemRecusadaEConfirmacaoAdiada) {
    peers::Fault recusa;
    recusa.status = 200;
    recusa.body = R"({"mensagem":["CPF do motorista inválido"]})";
    peer.ScriptFault("POST", "/trafegus/viagem", recusa);
    auto& f = Abre(81, kTrafegus);
    Click(f.btn_Envia);
    EXPECT_TRUE(TemLinha("255|[\"CPF do motorista inválido\"]"))
        << ::testing::PrintToString(Linhas());
    EXPECT_EQ(Status(kTrafegus), "0");
    EXPECT_FALSE(f.vViagemFaturada);
    EXPECT_EQ(Log().back(),
              "InserirViagem Romaneio: 15801 INCLUSÃO|Integração Pendente (Falha)|Falha");

    peer.SetTripStatusReply(200);
    Click(f.btn_Envia);
    EXPECT_EQ(Status(kTrafegus), "1");
    EXPECT_EQ(Log().back(), "Efetivando viagem INCLUSÃO|Integração Concluida|Falha");
    // Scheduled: Envia is refused, Resolve confirms.
    Click(f.btn_Envia);
    EXPECT_TRUE(TemLinha("255|Atenção Viagem Agendada, utilize a opção resolve!"));
    peer.SetTripStatusReply(201);
    Click(f.btnCorrige);
    EXPECT_EQ(Status(kTrafegus), "2");
    EXPECT_EQ(Log().back(), "Efetivando viagem INCLUSÃO|Integração Concluida|Sucesso");
}

}  // namespace
