// The demo's cheque reader: the cashier workstation's serial row, read as
// the cheque entry reads it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "database/demo/DemoDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "receivables/settlement/LeitorCheque.h"
#include "support/db/TestDatabase.h"

namespace {

TEST(LeitorChequeDemoTest, TheCashierWorkstationHasASerialReaderOnCom2) {
    std::string pasta = ::testing::TempDir() + "velta-leitor-demo-XXXXXX";
    ASSERT_NE(mkdtemp(pasta.data()), nullptr);
    const std::string arquivo = pasta + "/demo.db";
    velta::database::demo::CreateDemoDatabase(arquivo, "TESTE", velta::testing::SchemaTemplate());
    {
        velta::db::Database banco("Data_Base");
        banco.Params().Add("SERVER NAME=" + arquivo);
        banco.Params().SetValue("USER NAME", "TESTE");
        banco.Params().SetValue("PASSWORD", velta::database::demo::kDemoPassword);
        banco.Open();
        const auto parametro = velta::settlement::LeParametroPeriferico(1, "caixa-demo");
        ASSERT_TRUE(parametro);
        EXPECT_EQ(parametro->tipoLeitor, "S");
        EXPECT_EQ(parametro->porta.port, "COM2");
        EXPECT_EQ(parametro->porta.baud, 9600);
        auto especie = banco.Prepare(
            "SELECT COUNT(*) FROM VELTA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = 'NPR'");
        ASSERT_TRUE(especie.Step());
        EXPECT_EQ(especie.AsDouble(0), 1);
        // The cheque and conversion types are granted, the cheque entry reads
        // the reader.
        auto tipos = banco.Prepare(
            "SELECT COUNT(DISTINCT CODIGO_TIPO_BAIXA) FROM VELTA_FIN.TIPO_BAIXA_USUARIO"
            " WHERE CODIGO_TIPO_BAIXA IN (7905, 7906) AND UPPER(USERNAME) = 'TESTE'");
        ASSERT_TRUE(tipos.Step());
        EXPECT_EQ(tipos.AsDouble(0), 2);
        auto leitor = banco.Prepare("SELECT UTILIZA_LEITOR_CHEQUE FROM VELTA.CONFIG_VELTA");
        ASSERT_TRUE(leitor.Step());
        EXPECT_EQ(leitor.AsDouble(0), 1);
    }
    std::filesystem::remove_all(pasta);
}

}  // namespace
