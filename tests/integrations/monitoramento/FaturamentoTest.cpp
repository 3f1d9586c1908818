// The billing console's "&Monitoramento" on the demo: a person ticks the
// Trafegus company's authorised load, sends it from the trip-monitoring
// console and sees the list searched again.

#include <gtest/gtest.h>

#include <cstdlib>

#include "../../billing/ConsoleFixture.h"
#include "integrations/monitoramento/U_IntegracaoMonitoramentoViagens.h"
#include "peers/monitoring/MonitoringPeer.h"

using namespace velta;
using namespace velta::test;

namespace {

class MonitoramentoFaturamentoTest : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        DadosDemo();
        peer.Start();
        Exec("UPDATE VELTA_MAT.INTEGRACAO_API SET URL = '" + peer.BaseUrl() +
             "', USUARIO = 'velta', SENHA = 'Segr3do-Monit!', DOMINIO = 'OP-81' WHERE "
             "ID_INTEGRACAO_API IN (15801, 15802)");
        setenv("VELTA_TRAFEGUS_APP", "381", 1);
    }
    void TearDown() override {
        ConsoleTest::TearDown();
        peer.Stop();
        unsetenv("VELTA_TRAFEGUS_APP");
    }
    std::string StatusDe(int romaneio) {
        return Scalar(
                   "SELECT STATUS_MONITORAMENTO FROM VELTA_VEN.ROMANEIO WHERE "
                   "SEQUENCIAL_ROMANEIO = " +
                   std::to_string(romaneio))
            .AsString();
    }
    peers::MonitoringPeer peer{{"OP-81", "velta", "Segr3do-Monit!", "381"}};
};

TEST_F(MonitoramentoFaturamentoTest, UmaPessoaEnviaACargaDaTrafegusPeloMonitoramento) {
    AbreTodos();
    console->combo_empresas.SelectKey(81);
    console->B_Localiza.Click();
    ASSERT_TRUE(console->b_Monitoramento.Visible());
    Marca(15801);
    ui->ExpectModal("TF_IntegracaoMonitoramentoViagens", [&](ui::Form& f) {
        auto& tela = dynamic_cast<TF_IntegracaoMonitoramentoViagens&>(f);
        EXPECT_EQ(tela.Caption(), "Integração Monioramento de Viagem - Trafegus");
        // The "P" of the SOAP sender went back to pending before the console.
        EXPECT_EQ(StatusDe(15801), "0");
        EXPECT_EQ(tela.txtPlaca.Caption(), "RVD3C45");
        Click(tela.btn_Envia);
        tela.Close();
    });
    console->b_Monitoramento.Click();
    EXPECT_EQ(StatusDe(15801), "2");
    EXPECT_EQ(F_IntegracaoMonitoramentoViagens, nullptr);
    // The list was searched again: the load shows its trip confirmed.
    ASSERT_TRUE(console->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", 15801));
    EXPECT_EQ(console->Q_Romaneio.FieldByName("MONITORAMENTO").AsString(), "Efetivada");
}

}  // namespace
