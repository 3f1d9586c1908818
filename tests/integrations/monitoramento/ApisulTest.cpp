// ApisulLog SMP registration from the trip console (company 88, layout
// "A") against the SMP peer: Envia registers, Resolve looks up, Cancela
// cancels.

#include <gtest/gtest.h>

#include "RavexFixture.h"
#include "peers/smp/SmpPeer.h"

namespace velta::test {
namespace {

class ApisulTest : public RavexTest {
protected:
    void SetUp() override {
        RavexTest::SetUp();
        smp.Start();
        Exec("UPDATE VELTA_MAT.INTEGRACAO_API SET URL = '" + smp.BaseUrl() +
             "', USUARIO = 'velta', SENHA = 'apisul', TOKEN = '8888' WHERE ID_INTEGRACAO_API = "
             "45800");
    }
    void TearDown() override {
        RavexTest::TearDown();
        smp.Stop();
    }
    TF_IntegracaoMonitoramentoViagens& Abre() {
        tela = ui::App().CreateForm<TF_IntegracaoMonitoramentoViagens>();
        tela->vCodigoEmpresa = 88;
        tela->vSequencialRomaneio = 45800;
        tela->Show();
        return *tela;
    }
    std::string Smp() {
        return Valor(
            "SELECT STATUS_MONITORAMENTO || '|' || ID_INTEGRACAO_APISUL FROM "
            "VELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 45800");
    }
    static std::size_t Vezes(const std::string& texto, const std::string& parte) {
        std::size_t n = 0;
        for (auto p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1))
            ++n;
        return n;
    }
    peers::SmpPeer smp{8888, "http://tempuri.org"};
};

TEST_F(ApisulTest, TheLoadIsRegisteredLookedUpAndCancelled) {
    // The load's state keeps its wall-clock time three hours behind UTC.
    Exec("UPDATE VELTA_MAT.ESTADO SET FUSO_HORARIO = '-03:00'");
    auto& f = Abre();
    f.btn_Envia.Click();
    EXPECT_EQ(Smp(), "7|123/2024") << ::testing::PrintToString(Linhas());
    EXPECT_TRUE(TemLinha("32768|Código: 1 - SMP inserida com sucesso"));
    EXPECT_TRUE(TemLinha("32768|SMP Inserido"));
    ASSERT_EQ(smp.Calls().size(), 1u);
    const std::string corpo = smp.Calls()[0].body;
    // A tractor and two trailers: three vehicles, the tracker on the tractor.
    EXPECT_EQ(Vezes(corpo, "<VeiculoModeloIntegracao>"), 3u);
    EXPECT_EQ(Vezes(corpo, "<IdTipoClassificacao>1</IdTipoClassificacao>"), 1u);
    EXPECT_EQ(Vezes(corpo, "<IdTipoClassificacao>2</IdTipoClassificacao>"), 2u);
    EXPECT_EQ(Vezes(corpo, "<RastreadorModeloIntegracao>"), 1u);
    EXPECT_NE(corpo.find("<Placa>GOI1A23</Placa>"), std::string::npos);
    EXPECT_NE(corpo.find("<Placa>CAR1B45</Placa>"), std::string::npos);
    // The company stop first (type 1, no cargo); the client stops by loading
    // order, descending, each with its cargo value.
    const auto empresa = corpo.find("<IdTipoPontoSMP>1</IdTipoPontoSMP>");
    const auto local = corpo.find("<Estado>SP</Estado>");
    const auto cliente = corpo.find("<Estado>GO</Estado>", empresa);
    ASSERT_NE(empresa, std::string::npos);
    EXPECT_LT(empresa, local);
    EXPECT_LT(local, cliente);
    EXPECT_EQ(Vezes(corpo, "<Projeto>DEMAIS PERCURSOS</Projeto>"), 2u);
    EXPECT_NE(corpo.find("<ValorCarga>720.4</ValorCarga>"), std::string::npos);
    EXPECT_NE(corpo.find("<DataInicioViagem>"), std::string::npos);
    EXPECT_NE(corpo.find("T06:30:00-03:00</DataInicioViagem>"), std::string::npos) << corpo;
    // The token goes to the service, never to the request copy or the log.
    EXPECT_NE(corpo.find("<token>8888</token>"), std::string::npos);
    EXPECT_EQ(f.mmRequest.Text().find("8888"), std::string::npos);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.INTEGRACAO_LOG WHERE JSON_ENVIO LIKE "
                    "'%8888%' OR JSON_RETORNO LIKE '%8888%'"),
              0);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = "
                    "'InsereSMP INCLUSÃO' AND SITUACAO = 'Integração Concluida'"),
              1);

    // Already registered: nothing sent.
    f.btn_Envia.Click();
    EXPECT_TRUE(TemLinha("32768|Romaneio já possui SMP"));
    EXPECT_EQ(smp.Calls().size(), 1u);

    // A look-up reading "Cancelada" resets the load.
    smp.SetStatus("123/2024", "Cancelada");
    f.btnCorrige.Click();
    EXPECT_TRUE(TemLinha("32768|Update concluído"));
    EXPECT_EQ(Smp(), "0|");

    // Sent again and cancelled there.
    f.btn_Envia.Click();
    EXPECT_EQ(Smp(), "7|124/2024");
    ui->ExpectMessage("Atenção! Confirma o cancelamento?!").Answer(ui::mrYes);
    f.btnCancela.Click();
    EXPECT_TRUE(TemLinha("32768|Cancelamento SMP Concluído"));
    EXPECT_TRUE(smp.Cancelled("124/2024"));
    EXPECT_EQ(Smp(), "0|");
}

TEST_F(ApisulTest, ARefusalOrAFailedCallLeavesTheLoadWithoutSmp) {
    Exec("UPDATE VELTA_MAT.INTEGRACAO_API SET TOKEN = '7777' WHERE ID_INTEGRACAO_API = 45800");
    auto& f = Abre();
    f.btn_Envia.Click();
    EXPECT_TRUE(TemLinha("255|Código: 401 - Mensagem: Token inválido"));
    EXPECT_EQ(Smp(), "0|");

    peers::Fault falha;
    falha.status = 500;
    falha.body = peers::SmpPeer::FaultEnvelope("Serviço em manutenção");
    falha.contentType = "text/xml; charset=utf-8";
    smp.Http().ScriptFault("POST", peers::SmpPeer::kPath, falha);
    f.btn_Envia.Click();
    EXPECT_TRUE(TemLinha("255|Erro: Serviço em manutenção"));
    EXPECT_EQ(Smp(), "0|");
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = "
                    "'InsereSMP INCLUSÃO' AND SITUACAO = 'Integração Pendente (Servidor)'"),
              2);
}

}  // namespace
}  // namespace velta::test
