// The demo database against the SEFAZ simulator and the monitoring peer:
// load 7001 of a company that sends its trips to Trafegus, billed and sent
// from its kit console with "Envia", has its trip inserted and confirmed
// by the trip-monitoring console the kit console runs hidden.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "../KitConsoleDemo.h"
#include "framework/global/KeyLists.h"
#include "peers/monitoring/MonitoringPeer.h"
#include "platform/db/Database.h"

using namespace velta;
using namespace velta::test;

namespace {

class MonitoramentoKitDemoTest : public KitConsoleDemo {
protected:
    void SetUp() override {
        KitConsoleDemo::SetUp();
        peer.Start();
        base.ExecSQL("UPDATE VELTA_MAT.INTEGRACAO_API SET URL = '" + peer.BaseUrl() +
                     "', USUARIO = 'velta', SENHA = 'Segr3do-Kit!' WHERE ID_INTEGRACAO_API = "
                     "15801");
        // Company 1 sends its trips through the demo's Trafegus API; load
        // 7001 travels with that API's truck, driver and carrier.
        base.ExecSQL(
            "UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, "
            "LAYOUT_INTEGRACAO = 'T', ID_API_CARGA_TRAFEGUS = 15801, CODIGO_PGR_PADRAO = '1450' "
            "WHERE CODIGO_EMPRESA = 1");
        base.ExecSQL(
            "UPDATE VELTA_VEN.ROMANEIO SET CODIGO_VEICULO = 15801, CODIGO_MOTORISTA = 15801, "
            "SEQUENCIAL_TRANSPORTADORA = 15801 WHERE SEQUENCIAL_ROMANEIO = 7001");
        setenv("VELTA_TRAFEGUS_APP", "381", 1);
    }
    void TearDown() override {
        KitConsoleDemo::TearDown();
        peer.Stop();
        unsetenv("VELTA_TRAFEGUS_APP");
    }
    peers::MonitoringPeer peer{{"", "velta", "Segr3do-Kit!", "381"}};
};

TEST_F(MonitoramentoKitDemoTest, SendingLoad7001SendsItsTripToTrafegusThroughTheHiddenConsole) {
    db::Params p;
    p.CreateParam("ROMANEIO").SetAsInteger(7001);
    base.StartTransaction();
    base.ExecSQL("BEGIN VELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:ROMANEIO); END;", p);
    base.Commit();

    InsereClausulaIn(14, 7001);
    std::vector<std::string> log;
    ui->ExpectModal("TF_eDoc_Nativo", [&](ui::Form& f) {
        auto& c = dynamic_cast<TF_eDoc_Nativo&>(f);
        c.FNumeroTentativas = 0;
        Click(c.btnEnvia);
        log = Log(c);
        Click(c.B_Sair);
    });
    dynamic_cast<TF_eDoc_Nativo*>(criarGerenciadorEdoc(0, 1))->gerenciarRomaneio();
    ui.Verify();
    std::string texto;
    for (const std::string& l : log)
        texto += l + "\n";
    EXPECT_NE(std::find(log.begin(), log.end(), "32768|Envio da Integração Concluída!"), log.end())
        << texto;
    EXPECT_NE(texto.find("Viagem Efetivada com sucesso!"), std::string::npos) << texto;
    EXPECT_EQ(Coluna("VELTA_VEN.ROMANEIO", "SEQUENCIAL_ROMANEIO", 7001, "STATUS_MONITORAMENTO"),
              "2");
    ASSERT_EQ(peer.Trips().size(), 1u);
    EXPECT_NE(peer.Trips()[0].find("\"viag_codigo_externo\": \"7001\""), std::string::npos);
}

}  // namespace
