// The demo's instruction catalogue on the instruction screen: a species
// change with the bank slip species' interest, and a protest the demo user
// may not give.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "database/demo/DemoDatabase.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "receivables/instructions/U_Instrucao_Titulo.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

TEST(InstrucaoDemoTest, TheDemoOffersASpeciesChangeAndGuardsTheProtest) {
    std::string pasta = ::testing::TempDir() + "velta-instrucao-demo-XXXXXX";
    ASSERT_NE(mkdtemp(pasta.data()), nullptr);
    const std::string arquivo = pasta + "/demo.db";
    database::demo::CreateDemoDatabase(arquivo, "TESTE", velta::testing::SchemaTemplate());
    {
        db::Database banco("Data_Base");
        banco.Params().Add("SERVER NAME=" + arquivo);
        banco.Params().SetValue("USER NAME", "TESTE");
        banco.Params().SetValue("PASSWORD", database::demo::kDemoPassword);
        banco.Open();
        ScriptedUi ui;
        auto* tela = ui::App().CreateForm<TF_Instrucao_Titulo>();
        tela->Show();
        EXPECT_FALSE(tela->Q_Titulo.IsEmpty());
        Fill(tela->Edit_Instrucao, "41001");
        Focus(tela->Word_Search);
        EXPECT_EQ(tela->Lb_Instrucao.Caption(), "Alterar espécie de cobrança");
        ASSERT_TRUE(tela->Edit_Especie.Enabled());
        Fill(tela->Edit_Especie, "5001");
        Focus(tela->Word_Search);
        EXPECT_TRUE(tela->pnlContaCorrente.Visible());
        EXPECT_EQ(tela->lblMultaValor.Caption(), "2,00");
        ui->ExpectMessage(
            "Operação não permitida! Usuário: \"TESTE\", não tem permissão na instrução de "
            "cobrança: \"Protestar título\".  Por favor, verifique");
        Fill(tela->Edit_Instrucao, "41004");
        Focus(tela->Word_Search);
        ui::Free(tela);
        ui.Verify();
    }
    std::filesystem::remove_all(pasta);
}

}  // namespace
