// The demo database prices its orders: the order table holds every product,
// the supermarket has a release, alcatra a promotion and contrafilé a FIFO
// campaign, so that an item of a demo order gets its price proposed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "database/demo/DemoDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "support/db/TestDatabase.h"

namespace {

TEST(DemoPrices, TheDemoOrdersArePriced) {
    char modelo[] = "/tmp/velta-demo-precos-XXXXXX";
    const std::string pasta = mkdtemp(modelo);
    const std::string caminho = pasta + "/demo.db";
    velta::database::demo::CreateDemoDatabase(caminho, "TESTE", velta::testing::SchemaTemplate());
    {
        velta::db::Database database("DemoPrecos");
        database.Params().Add("SERVER NAME=" + caminho);
        database.Open();
        struct Caso {
            int produto, campanha;
            const char* coluna;
            double valor;
        } casos[] = {
            {5011, 0, "PRECO_LIBERADO", 36.90}, {5031, 0, "PRECO_PROMOCAO", 33.90},
            {5021, 6501, "PRECO_FIFO", 38.50},  {6001, 0, "PRECO_TABELA", 39.90},
            {6001, 0, "PRECO_MINIMO", 37.50},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.produto);
            velta::db::Statement st = database.Prepare(
                std::string("SELECT T.") + c.coluna +
                " FROM TABLE(VELTA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(6001, " +
                std::to_string(c.produto) +
                ", 1, 1001, 6001, SYSDATE, 0, 2001, (SELECT MIN(CODIGO_REPRESENTANTE) FROM "
                "VELTA_FIN.REPRESENTANTE), 2001, 0, 0, 0, 0, " +
                std::to_string(c.campanha) + ")) T");
            st.Bind({});
            ASSERT_TRUE(st.Step());
            EXPECT_NEAR(st.AsDouble(0), c.valor, 1e-9);
        }
    }
    std::filesystem::remove_all(pasta);
}

}  // namespace
