// The demo database prices its orders: the order table holds every product,
// the supermarket has a release, alcatra a promotion and contrafilé a FIFO
// campaign, so that an item of a demo order gets its price proposed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>

#include "database/demo/DemoDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Math.h"
#include "support/db/TestDatabase.h"

namespace {

// Builds a demo database in a temporary directory, opens it and checks what the schema's price and
// total routines answer for it. The first test asks the price function for one column per product.
// The second adds items with awkward weights, then compares each total, and their sum, with the
// same sum worked in floating point by TotalEmPontoFlutuante. In both, the database lives in an
// inner block so that it is closed before its directory is removed.
TEST(DemoPrices, TheDemoOrdersArePriced) {
    // mkdtemp writes the final name over the six X's, so the template must be a writable array and
    // not a pointer to a literal.
    char modelo[] = "/tmp/velta-demo-precos-XXXXXX";
    const std::string pasta = mkdtemp(modelo);
    const std::string caminho = pasta + "/demo.db";
    velta::database::demo::CreateDemoDatabase(caminho, "TESTE", velta::testing::SchemaTemplate());
    {
        velta::db::Database database("DemoPrecos");
        database.Params().Add("SERVER NAME=" + caminho);
        database.Open();
        // A campaign of 0 asks for the price without one; product 5021 needs 6501 for its FIFO
        // price. Product 6001 appears twice to check both its table price and its lower minimum.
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
            // The column is spliced into the text because a name cannot be bound as a parameter.
            // The other values are literals too, hence the empty Bind.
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

namespace {

// An order item's total as binary floating point gave it: the charged
// quantity times the price, to the cent with a half to the even cent (at 15
// significant digits).
double TotalEmPontoFlutuante(const velta::db::Statement& st) {
    // Nulls count as 0, so the tests for a positive value below treat a missing weight or quantity
    // like a zero one. The indexes are column positions of the SELECT in the test that follows;
    // moving a column there means changing them here.
    auto n = [&st](int i) { return st.IsNull(i) ? 0.0 : st.AsDouble(i); };
    const bool expedido = n(2) == 1;
    const std::string tipo = st.IsNull(3) ? "" : std::string(st.AsText(3));
    // The product's weight unit decides, and its unit of measure is used when that one is empty.
    std::string unidade = st.IsNull(9) ? "" : std::string(st.AsText(9));
    if (unidade.empty())
        unidade = st.IsNull(10) ? "" : std::string(st.AsText(10));
    // The item's average stock weight comes first; without a positive one the product's net weight
    // stands in.
    const double media = n(8) > 0 ? n(8) : n(11);
    double quantidade;
    // By weight, a shipped item is charged for its shipped weight: 98.76543 and not the 100
    // ordered. Until it is shipped, or when no weight was recorded, the ordered quantity counts. A
    // product sold in units but priced by the kilo turns its units into weight: 7 x 1.23456 =
    // 8.64192.
    if (tipo == "P" || tipo == "KG")
        quantidade = expedido && n(4) > 0 ? n(4) : n(7);
    else if (unidade == "KG")
        quantidade = expedido && n(4) > 0 ? n(4) : (expedido && n(6) > 0 ? n(6) : n(7)) * media;
    else
        quantidade = expedido && n(6) > 0 ? n(6) : n(7);
    return velta::rtl::RoundTo(quantidade * n(5), -2);
}

// The added items go into an existing demo order, and the query then takes every priced item of
// the database, not just the added ones.
TEST(DemoPrices, TheOrdersKeepTheirCentsAndWeightsOfFiveDecimalsTheirs) {
    char modelo[] = "/tmp/velta-demo-totais-XXXXXX";
    const std::string pasta = mkdtemp(modelo);
    const std::string caminho = pasta + "/demo.db";
    velta::database::demo::CreateDemoDatabase(caminho, "TESTE", velta::testing::SchemaTemplate());
    {
        velta::db::Database database("DemoTotais");
        database.Params().Add("SERVER NAME=" + caminho);
        database.Open();
        // An order weighed to five decimals: by the kilo, units at an average
        // weight, a shipped weight, and a product on a half cent.
        database.ExecSQL(
            "BEGIN INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
            " SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO,"
            " PESO_MEDIO_ESTOQUE, EXPEDIDO, QUANTIDADE_PESO) VALUES"
            " (99001, 8001, 5011, 'P', 12.34567, 25.99, NULL, 0, NULL);"
            " INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
            " SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO,"
            " PESO_MEDIO_ESTOQUE, EXPEDIDO, QUANTIDADE_PESO) VALUES"
            " (99002, 8001, 5011, 'U', 7, 19.9, 1.23456, 0, NULL);"
            " INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
            " SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO,"
            " PESO_MEDIO_ESTOQUE, EXPEDIDO, QUANTIDADE_PESO) VALUES"
            " (99003, 8001, 5011, 'P', 100, 3.3333, NULL, 1, 98.76543);"
            " INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
            " SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO,"
            " PESO_MEDIO_ESTOQUE, EXPEDIDO, QUANTIDADE_PESO) VALUES"
            " (99004, 8001, 5011, 'P', 2.50125, 4, NULL, 0, NULL); END;");
        // Column 1 is the total from the package. Columns 2 to 11 repeat the inputs it was given,
        // so that TotalEmPontoFlutuante works from the same values.
        velta::db::Statement st = database.Prepare(
            "SELECT IT.SEQUENCIAL_ITEM_PEDIDO,"
            " VELTA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(IT.EXPEDIDO, IT.TIPO_UNIDADE_MEDIDA,"
            " IT.QUANTIDADE_PESO, IT.VALOR_UNITARIO, IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE,"
            " IT.PESO_MEDIO_ESTOQUE, PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA,"
            " PR.PESO_LIQUIDO, 55, 1, '2', 2),"
            " IT.EXPEDIDO, IT.TIPO_UNIDADE_MEDIDA, IT.QUANTIDADE_PESO, IT.VALOR_UNITARIO,"
            " IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE, IT.PESO_MEDIO_ESTOQUE,"
            " PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA, PR.PESO_LIQUIDO"
            " FROM VELTA_VEN.ITEM_PEDIDO IT JOIN VELTA_VEN.PRODUTO PR"
            " ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO"
            " WHERE IT.VALOR_UNITARIO IS NOT NULL ORDER BY IT.SEQUENCIAL_ITEM_PEDIDO");
        st.Bind({});
        // 25,99 x 12,34567 = 320,8639633; 19,90 x 7 x 1,23456 = 171,974208;
        // 3,3333 x 98,76543 = 329,2147079; 4 x 2,50125 = 10,005, the half to
        // the even cent.
        const std::map<int, double> esperados = {
            {99001, 320.86}, {99002, 171.97}, {99003, 329.21}, {99004, 10.00}};
        int itens = 0;
        // Two sums run side by side: one in Currency, the other in doubles that gather binary
        // error.
        velta::rtl::Currency soma;
        double somaFlutuante = 0;
        while (st.Step()) {
            const int item = static_cast<int>(st.AsDouble(0));
            SCOPED_TRACE(item);
            const velta::rtl::Currency total = velta::rtl::Currency::FromDouble(st.AsDouble(1));
            // Every cent is the one binary floating point gave.
            EXPECT_EQ(total.ToDouble(), TotalEmPontoFlutuante(st));
            // Rounding to cents must change nothing, so the package's total carries no fraction of
            // a cent.
            EXPECT_EQ(total, total.RoundedTo(2));
            if (auto e = esperados.find(item); e != esperados.end()) {
                EXPECT_EQ(total, velta::rtl::Currency::FromDouble(e->second));
            }
            soma += total;
            somaFlutuante += TotalEmPontoFlutuante(st);
            ++itens;
        }
        st.Reset();
        // More than the four added items must have been read, so the comparison really covers the
        // demo's orders and the loop did not pass by being empty.
        EXPECT_GT(itens, 20);
        // The double sum is rounded to cents once, at the end, which removes its drift before the
        // exact comparison.
        EXPECT_EQ(soma, velta::rtl::Currency::FromDouble(velta::rtl::RoundTo(somaFlutuante, -2)));
    }
    std::filesystem::remove_all(pasta);
}

}  // namespace
