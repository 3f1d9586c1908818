// The web-API console's trip integration after a send, on the demo's web
// branch against the monitoring peer: a company of layout "T" has load
// 4901's trip inserted by the trip-monitoring console run hidden, its log
// in green; a load with a note still pending is skipped.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "DemoWebFixture.h"
#include "peers/monitoring/MonitoringPeer.h"

namespace velta::test {
namespace {

class MonitoramentoWeb : public DemoWeb {
protected:
    void SetUp() override {
        DemoWeb::SetUp();
        monitor.Start();
        base.ExecSQL("UPDATE VELTA_MAT.INTEGRACAO_API SET URL = '" + monitor.BaseUrl() +
                     "', USUARIO = 'velta', SENHA = 'Segr3do-Web!' WHERE ID_INTEGRACAO_API = "
                     "15801");
        base.ExecSQL(
            "UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, "
            "LAYOUT_INTEGRACAO = 'T', ID_API_CARGA_TRAFEGUS = 15801, CODIGO_PGR_PADRAO = '1450' "
            "WHERE CODIGO_EMPRESA = 61");
        base.ExecSQL(
            "UPDATE VELTA_VEN.ROMANEIO SET CODIGO_VEICULO = 15801, CODIGO_MOTORISTA = 15801, "
            "SEQUENCIAL_TRANSPORTADORA = 15801 WHERE SEQUENCIAL_ROMANEIO = 4901");
        setenv("VELTA_TRAFEGUS_APP", "381", 1);
    }
    void TearDown() override {
        DemoWeb::TearDown();
        monitor.Stop();
        unsetenv("VELTA_TRAFEGUS_APP");
    }
    // "Envia" of the load's first two invoices; the log after it.
    std::vector<std::string> Envia() {
        std::vector<std::string> log;
        NaCarga([&](TF_eDoc& c) {
            for (c.Q_Romaneio.First(); !c.Q_Romaneio.Eof(); c.Q_Romaneio.Next()) {
                const int id = c.Q_Romaneio.FieldByName("ID_NOTA_FISCAL").AsInteger();
                c.Q_Romaneio.Edit();
                c.Q_Romaneio.FieldByName("SEL").SetAsInteger(id != 4903 ? 1 : 0);
                c.Q_Romaneio.Post();
            }
            Click(c.btnEnvia);
            log = LinhasLogWeb(c);
        });
        return log;
    }
    peers::MonitoringPeer monitor{{"", "velta", "Segr3do-Web!", "381"}};
};

TEST_F(MonitoramentoWeb, ALoadWithoutPendingNotesHasItsTripInsertedByTheHiddenConsole) {
    base.ExecSQL("UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_ROMANEIO = 4901");
    const std::vector<std::string> log = Envia();
    std::string texto;
    for (const std::string& l : log)
        texto += l + "\n";
    const auto concluida =
        std::find(log.begin(), log.end(), "32768|Envio da Integração Concluída!");
    ASSERT_NE(concluida, log.end()) << texto;
    // The console's own text follows in green.
    ASSERT_NE(concluida + 1, log.end());
    EXPECT_EQ((concluida + 1)->substr(0, 6), "32768|");
    EXPECT_NE(texto.find("Viagem Efetivada com sucesso!"), std::string::npos) << texto;
    ASSERT_EQ(monitor.Trips().size(), 1u);
    EXPECT_NE(monitor.Trips()[0].find("\"viag_codigo_externo\": \"4901\""), std::string::npos);
}

TEST_F(MonitoramentoWeb, ALoadWithANoteStillPendingIsSkipped) {
    // The third note is left to bill ("G").
    const std::vector<std::string> log = Envia();
    EXPECT_EQ(std::find(log.begin(), log.end(), "32768|Envio da Integração Concluída!"), log.end());
    EXPECT_TRUE(monitor.Trips().empty());
}

}  // namespace
}  // namespace velta::test
