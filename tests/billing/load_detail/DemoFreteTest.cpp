// The demo database shows the weighing check: loads 7001 and 7002 agree
// with their truck weighings, load 7004's weighing diverges; the demo
// clients carry the registrations the SEFAZ checks query, and the
// supervisor's release has someone to tell.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>

#include "billing/console/U_Faturamento.h"
#include "database/demo/DemoDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

namespace {

class DemoFreteTest : public velta::test::UiTest {};

TEST_F(DemoFreteTest, WeighingsAgreeExceptLoad7004) {
    char modelo[] = "/tmp/velta-demo-frete-XXXXXX";
    const std::string pasta = mkdtemp(modelo);
    const std::string caminho = pasta + "/demo.db";
    velta::database::demo::CreateDemoDatabase(caminho, "TESTE", velta::testing::SchemaTemplate());
    {
        velta::db::Database database("Data_Base");
        database.Params().Add("SERVER NAME=" + caminho);
        database.Open();
        auto* console = velta::ui::App().CreateForm<TF_Faturamento>();
        auto diferenca = [&](int romaneio, int pesagem) {
            console->Q_Pesagem.Close();
            console->Q_Pesagem.ParamByName("sequencial_romaneio").SetAsFloat(romaneio);
            console->Q_Pesagem.Open();
            console->Q_PesoRomaneios.Close();
            console->Q_PesoRomaneios.ParamByName("ID_PESAGEM").SetAsFloat(pesagem);
            console->Q_PesoRomaneios.Open();
            return console->Q_Pesagem.FieldByName("PESO_LIQUIDO_PESAGEM").AsFloat() -
                   console->Q_PesoRomaneios.FieldByName("PESO_TOTAL_EXPEDIDO").AsFloat();
        };
        EXPECT_LE(std::fabs(diferenca(7001, 9001)), 100);
        EXPECT_LE(std::fabs(diferenca(7002, 9002)), 100);
        EXPECT_GT(std::fabs(diferenca(7004, 9003)), 100);
        velta::ui::Free(console);

        velta::db::Statement s = database.Prepare(
            "SELECT COUNT(*) FROM VELTA_FIN.CLIENTE WHERE TIPO_PESSOA = 'J' AND CGC IS NOT NULL");
        s.Bind(velta::db::Params());
        ASSERT_TRUE(s.Step());
        EXPECT_EQ(s.Value(0).AsFloat(), 4);
        s.Reset();
        velta::db::Statement e = database.Prepare(
            "SELECT EE.EMAIL FROM VELTA_RH.FUNCIONARIO SUB"
            "  JOIN VELTA_RH.FUNCIONARIO_SUBORDINADO FS ON FS.CODIGO_SUBORDINADO = "
            "SUB.CODIGO_FUNCIONARIO"
            "  JOIN VELTA_RH.FUNCIONARIO SUP ON SUP.CODIGO_FUNCIONARIO = FS.CODIGO_FUNCIONARIO"
            "  JOIN VELTA_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = SUP.ID_ENTIDADE"
            " WHERE SUB.USERNAME = 'SUPERVISOR' AND EE.TIPO_MAIL = 'PE'");
        e.Bind(velta::db::Params());
        ASSERT_TRUE(e.Step());
        EXPECT_EQ(e.Value(0).AsString(), "gerencia@frigodemo.example");
        e.Reset();
    }
    std::filesystem::remove_all(pasta);
}

}  // namespace
