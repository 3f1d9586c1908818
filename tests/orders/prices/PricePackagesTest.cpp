// The price list of an order item (TABLE(PKG_TABELA_PRECO.PPL_TABELA_PRECO))
// and the item packages, computed from the price tables, releases,
// promotions, agreements and campaigns of the real schema.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "PriceFixture.h"
#include "platform/db/Params.h"

namespace velta::test {
namespace {

using Linha = std::map<std::string, rtl::Variant>;

// Checks the schema's price function and item routines by inserting rows and reading back the
// computed values. Ppl calls the function and returns its row as a map by column name, and N reads
// a number from that map. Most tests add one source of price at a time and watch how it moves the
// result, so the statements within a test build on each other and their order matters. Liberacao
// adds releases for the client, agent and table that Ppl asks about.
class PricePackages : public PriceTest {
protected:
    // The row of the price function for product `produto` of table 10 for
    // client 7 of agent 3 in company 1 (empty when there is none).
    Linha Ppl(int produto, double quantidade = 0, int item = 0, int campanha = 0, int tabela = 10) {
        db::Params p;
        p.CreateParam("TABELA").SetAsInteger(tabela);
        p.CreateParam("PRODUTO").SetAsInteger(produto);
        // Noon of the day, not midnight. The validity dates in the rows are whole days, so a
        // promotion, release or campaign that ends on this day must still count at 12:00.
        p.CreateParam("DATA").SetAsDateTime(Dia() + 0.5);
        p.CreateParam("QUANTIDADE").SetAsFloat(quantidade);
        p.CreateParam("ITEM").SetAsInteger(item);
        p.CreateParam("CAMPANHA").SetAsInteger(campanha);
        // The arguments go by position: company 1, client 7, condition 4, the date, and later
        // agent 3. Rows inserted by the tests must use the same codes to be found.
        db::Statement st = Db().Prepare(
            "SELECT * FROM TABLE(VELTA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(:TABELA, :PRODUTO, "
            "1, 7, 4, :DATA, 0, 0, 3, 2, 0, 0, :QUANTIDADE, :ITEM, :CAMPANHA)) T");
        st.Bind(p);
        Linha linha;
        if (st.Step())
            for (int i = 0; i < st.ColumnCount(); ++i)
                linha[st.ColumnName(i)] = st.Value(i);
        // One product gives at most one row, even when several releases or promotions fit; a
        // second would mean that a join multiplied it.
        EXPECT_FALSE(st.Step());
        return linha;
    }
    // Gives -1 for a missing column or a null, which keeps them apart from the 0 that the function
    // returns when a kind of price does not apply.
    static double N(const Linha& l, const std::string& coluna) {
        auto it = l.find(coluna);
        if (it == l.end() || it->second.IsNull())
            return -1;
        return it->second.AsFloat();
    }
    // `item` and `final` are pieces of SQL, so they take NULL or a date expression as well as a
    // number. The release is dated the day before Dia(), and without a final date it is good for
    // that day alone.
    void Liberacao(int id, double preco, const std::string& item = "NULL",
                   const std::string& final = "NULL") {
        Exec(
            "INSERT INTO VELTA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, "
            "CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
            "PRECO_LIBERADO, DATA_VENCIMENTO, DATA_VENCIMENTO_FINAL, SEQUENCIAL_ITEM_PEDIDO, "
            "VENDA_LIBERADA, PESO_MINIMO_LIBERACAO) VALUES (" +
            std::to_string(id) + ", 1, 7, 3, 10, 1, " + std::to_string(preco) + ", " + DiaSql() +
            " - 1, " + final + ", " + item + ", 1, 40)");
    }
};

// Product 1 has every limit filled in and product 2 has none, so the pair shows both the given
// values and the fallbacks.
TEST_F(PricePackages, TablePriceMinimumAndCeiling) {
    Preco(10, 1, 20, "PRECO_MINIMO, PRECO_MAXIMO, PESO_MINIMO_NEGOCIADO", "18.5, 25, 12");
    Preco(10, 2, 8);
    const Linha um = Ppl(1);
    EXPECT_EQ(N(um, "PRECO_TABELA"), 20);
    EXPECT_EQ(N(um, "PRECO_MINIMO_TABELA"), 18.5);
    EXPECT_EQ(N(um, "PRECO_MINIMO"), 18.5);
    EXPECT_EQ(N(um, "PRECO_MAXIMO"), 25);
    EXPECT_EQ(N(um, "VENDA_LIBERADA"), 1);
    EXPECT_EQ(N(um, "PESO_MINIMO_NEGOCIADO"), 12);
    // Prices that do not apply come as 0, while the base product below is null and reads as -1.
    EXPECT_EQ(N(um, "PRECO_LIBERADO"), 0);
    EXPECT_EQ(N(um, "PRECO_PROMOCAO"), 0);
    EXPECT_EQ(N(um, "PRECO_ACORDO"), 0);
    EXPECT_EQ(N(um, "TABELA_PRECO_BASE"), 0);
    EXPECT_EQ(N(um, "SEQUENCIAL_PRODUTO_BASE"), -1);
    // Without a minimum the table price is the minimum; without a maximum no
    // ceiling applies.
    const Linha dois = Ppl(2);
    EXPECT_EQ(N(dois, "PRECO_MINIMO"), 8);
    // The absence of a ceiling is given as a very large number and not as null, so a comparison
    // with the maximum needs no special case.
    EXPECT_GT(N(dois, "PRECO_MAXIMO"), 1e8);
    // A product outside the table yields no row; a blocked one says so.
    Produto(3, "103", 1);
    // The product exists but has no price in table 10 yet. Once it is added with the sale blocked,
    // a row comes back with VENDA_LIBERADA at 0, so "not in the table" and "blocked" can be told
    // apart.
    EXPECT_TRUE(Ppl(3).empty());
    Preco(10, 3, 5, "VENDA_LIBERADA", "0");
    EXPECT_EQ(N(Ppl(3), "VENDA_LIBERADA"), 0);
    // An unknown table also gives an empty result and no error.
    EXPECT_TRUE(Ppl(1, 0, 0, 0, 99).empty());
}

TEST_F(PricePackages, ReleaseOfTheItemBeforeAGeneralOne) {
    // The floor of 19 and the blocked sale are there to be overridden: whatever changes in them
    // below is the release's doing.
    Preco(10, 1, 20, "PRECO_MINIMO, VENDA_LIBERADA", "19, 0");
    Liberacao(1, 17.5);  // general, the day before only: not valid today
    EXPECT_EQ(N(Ppl(1), "PRECO_LIBERADO"), 0);
    Liberacao(2, 16.25, "NULL", DiaSql() + " + 5");
    // Item 55 has no release of its own at this point, so it falls back to the general one.
    Linha geral = Ppl(1, 0, 55);
    EXPECT_EQ(N(geral, "PRECO_LIBERADO"), 16.25);
    EXPECT_EQ(N(geral, "PRECO_MINIMO"), 16.25);  // the release lowers the floor
    EXPECT_EQ(N(geral, "VENDA_LIBERADA"), 1);    // and frees the sale
    EXPECT_EQ(N(geral, "PESO_MINIMO_NEGOCIADO"), 40);
    // Ends on the very day of the query and is still valid at noon. Item 55 now gets 15 while the
    // general 16.25 stays in force for the others.
    Liberacao(3, 15, "55", DiaSql());
    EXPECT_EQ(N(Ppl(1, 0, 55), "PRECO_LIBERADO"), 15);
    EXPECT_EQ(N(Ppl(1, 0, 56), "PRECO_LIBERADO"), 16.25);  // another item: the general one
}

TEST_F(PricePackages, PromotionAgreementAndCampaign) {
    Preco(10, 1, 20, "PRECO_MINIMO", "19");
    // Valid for this single day and bound to no table, so it fits the query as well and competes
    // with the second promotion.
    Exec(
        "INSERT INTO VELTA_VEN.PROMOCAO_PRECO (ID_PROMOCAO_PRECO, CODIGO_EMPRESA, "
        "SEQUENCIAL_PRODUTO, PRECO_PROMOCAO, DATA_INICIAL, DATA_FINAL) VALUES (1, 1, 1, 18.9, " +
        DiaSql() + ", " + DiaSql() + ")");
    Exec(
        "INSERT INTO VELTA_VEN.PROMOCAO_PRECO (ID_PROMOCAO_PRECO, CODIGO_EMPRESA, "
        "SEQUENCIAL_PRODUTO, SEQUENCIAL_TABELA_PRECO, PRECO_PROMOCAO, DATA_INICIAL, DATA_FINAL) "
        "VALUES (2, 1, 1, 10, 18.7, " +
        DiaSql() + " - 3, " + DiaSql() + " + 3)");
    Linha l = Ppl(1);
    EXPECT_EQ(N(l, "PRECO_PROMOCAO"), 18.7);  // the promotion of the table is the more specific
    // The floor follows the lowest price in force: 19 from the table, 18.7 with the promotion,
    // then 18 once the agreement applies.
    EXPECT_EQ(N(l, "PRECO_MINIMO"), 18.7);
    // An agreement of the client that takes 10% off the table price; one
    // that only grants a discount on the invoice gives no agreement price.
    Exec(
        "INSERT INTO VELTA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_CLIENTE, "
        "DESCONTO_INSTRUCAO, DESCONTO_INSTRUCAO_ACRESCIDO) VALUES (1, 7, 5, 0)");
    EXPECT_EQ(N(Ppl(1), "PRECO_ACORDO"), 0);
    Exec(
        "INSERT INTO VELTA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_EMPRESA, "
        "CODIGO_CLIENTE, DESCONTO_INSTRUCAO, DESCONTO_INSTRUCAO_ACRESCIDO) VALUES (2, 1, 7, 10, "
        "1)");
    l = Ppl(1);
    // 20 less 10 % is 18. The first agreement, with DESCONTO_INSTRUCAO_ACRESCIDO at 0, adds
    // nothing to it, or the price would be lower still.
    EXPECT_EQ(N(l, "PRECO_ACORDO"), 18);
    EXPECT_EQ(N(l, "PRECO_MINIMO"), 18);
    // A campaign valid on the day gives its price to the campaign's items.
    Exec(
        "INSERT INTO VELTA_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, CODIGO_EMPRESA, DESCRICAO, "
        "DATA_VIGENCIA_INICIAL, DATA_VIGENCIA_FINAL) VALUES (9, 1, 'Giro', " +
        DiaSql() + " - 10, " + DiaSql() + ")");
    Exec(
        "INSERT INTO VELTA_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO, "
        "PRECO_CAMPANHA) VALUES (9, 1, 12.3456)");
    l = Ppl(1, 0, 0, 9);
    // The campaign price keeps its four decimals and takes the place of the promotion price too,
    // ahead of the 18.7 still in force.
    EXPECT_EQ(N(l, "PRECO_FIFO"), 12.3456);
    EXPECT_EQ(N(l, "PRECO_PROMOCAO"), 12.3456);
    // A campaign number with no row gives 0 instead of failing.
    EXPECT_EQ(N(Ppl(1, 0, 0, 8), "PRECO_FIFO"), 0);
    Exec("UPDATE VELTA_VEN.CAMPANHA_FIFO SET DATA_VIGENCIA_FINAL = " + DiaSql() + " - 1");
    EXPECT_EQ(N(Ppl(1, 0, 0, 9), "PRECO_FIFO"), 0);  // expired
}

TEST_F(PricePackages, QuantityBandsConditionsAndBaseTable) {
    // Has no WHERE and so must run before table 20 is inserted; otherwise table 20 would receive
    // the variation and a base table as well.
    Exec(
        "UPDATE VELTA_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 1, TIPO_PRECO = 'CA', "
        "TABELA_PRECO_BASE = 20");
    Exec(
        "INSERT INTO VELTA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, "
        "TIPO_PRECO) VALUES (20, 920, 'UN')");
    // The bands end at 100, 500 and 800, and change the net price by 0, -1 and -2.
    Preco(10, 1, 20,
          "PERMITE_DESCONTO, DESCONTO, FAIXA1, FAIXA2, FAIXA3, VLR_DESCONTO_FAIXA, "
          "VLR_DESCONTO_FAIXA2, VLR_DESCONTO_FAIXA3",
          "1, 10, 100, 500, 800, 0, -1, -2");
    Exec(
        "INSERT INTO VELTA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, "
        "SEQUENCIAL_CONDICAO_PAGAMENTO, ACRESCIMO, PRECISAO, LIMITE_DESCONTO) VALUES (10, 4, 2.5, "
        "2, 0)");
    // Limits belong to the band they close: 100 is still in the first, 101 in the second. 17 x
    // 1.025 = 17.425 becomes 17.43, so a half goes up here, unlike in the item totals. Above the
    // last limit, 900 keeps the third band: 16 x 1.025 = 16.4.
    struct Caso {
        double quantidade, preco;
    } casos[] = {{50, 18.45}, {100, 18.45}, {101, 17.43}, {500, 17.43}, {800, 16.4}, {900, 16.4}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quantidade);
        // 20 less 10% = 18, plus the band, plus 2.5% rounded to 2 places
        EXPECT_NEAR(N(Ppl(1, c.quantidade), "PRECO_TABELA"), c.preco, 1e-9);
    }
    Linha l = Ppl(1, 50);
    EXPECT_EQ(N(l, "TABELA_PRECO_BASE"), 20);
    EXPECT_EQ(l["NUMERO_TABELA_BASE"].AsString(), "920");
    EXPECT_EQ(N(l, "SEQUENCIAL_PRODUTO_BASE"), -1);  // not in the base table
    Preco(20, 1, 17);
    l = Ppl(1, 50);
    EXPECT_EQ(N(l, "SEQUENCIAL_PRODUTO_BASE"), 1);
    // The base price is the plain 17 of table 20; the condition's addition and the bands of table
    // 10 do not reach it.
    EXPECT_EQ(N(l, "PRECO_BASE"), 17);
}

TEST_F(PricePackages, ItemTotals) {
    // The arguments are SQL text so that a case can pass NULL. The first two fix the rounding:
    // 10.125 goes to 10.12 and 10.375 to 10.38, a half to the even cent. By the kilo, 10 units x
    // 1.5 x 20 = 300, and an average weight of 1.6 replaces the 1.5 to give 320. Country 5860
    // keeps 10.125 unrounded with index 2 but rounds it with index 1. A null price and quantity
    // give 0.
    struct Caso {
        const char* args;
        double total;
    } casos[] = {
        // expedido, tipo, peso expedido, unitario, unid. expedidas, quantidade, peso medio,
        // unidade peso, unidade, peso liquido, pais, indice, moeda, casas
        {"0, 'P', 0, 1.0125, 0, 10, 0, NULL, 'KG', 1, 55, 1, '2', 2", 10.12},
        {"0, 'P', 0, 1.0375, 0, 10, 0, NULL, 'KG', 1, 55, 1, '2', 2", 10.38},
        {"0, 'U', 0, 20, 0, 10, 0, NULL, 'KG', 1.5, 55, 1, '2', 2", 300},         // by the kilo
        {"0, 'U', 0, 20, 0, 10, 1.6, 'KG', 'CX', 1.5, 55, 1, '2', 2", 320},       // average weight
        {"0, 'U', 0, 20, 0, 10, 0, NULL, 'UN', 1.5, 55, 1, '2', 2", 200},         // by the unit
        {"1, 'P', 98.5, 2, 0, 100, 0, NULL, 'KG', 1, 55, 1, '2', 2", 197},        // shipped weight
        {"1, 'U', 0, 3, 8, 10, 0, NULL, 'UN', 1, 55, 1, '2', 2", 24},             // shipped units
        {"0, 'P', 0, 1.0125, 0, 10, 0, NULL, 'KG', 1, 5860, 2, '2', 2", 10.125},  // currency
        {"0, 'P', 0, 1.0125, 0, 10, 0, NULL, 'KG', 1, 5860, 1, '2', 2", 10.12},
        {"0, 'P', 0, NULL, 0, NULL, 0, NULL, 'KG', 1, 55, 1, '2', 2", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.args);
        EXPECT_NEAR(Scalar(std::string("SELECT VELTA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(") +
                           c.args + ") FROM DUAL")
                        .AsFloat(),
                    c.total, 1e-9);
    }
}

TEST_F(PricePackages, FactorAwaitingReleaseAndWeights) {
    Preco(10, 1, 20, "PRECO_MINIMO, FATOR", "19, 4");
    Preco(10, 2, 8);
    // The quantity is divided by the factor, 10 / 4 = 2.5. Product 2 has no factor, and its
    // quantity comes back unchanged.
    EXPECT_EQ(
        Scalar("SELECT VELTA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(10, 1, 10) FROM DUAL").AsFloat(),
        2.5);
    EXPECT_EQ(
        Scalar("SELECT VELTA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(10, 2, 10) FROM DUAL").AsFloat(), 10);
    // Items 1 and 3 lie under their minimum; item 3 is cancelled, item 4 has
    // a campaign, item 2 is at its table price.
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO) VALUES (1, 500, 1, 10, 18.99)");
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO) VALUES (2, 500, 2, 10, 8)");
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, ROTULO) VALUES (3, 500, 1, 10, 1, "
        "'CANCELADO')");
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, ID_CAMPANHA_FIFO) VALUES (4, 500, 1, "
        "10, 1, 9)");
    // Built once and run twice, so the update between the two runs is the sole difference.
    const std::string aguardando =
        "SELECT VELTA_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO(500, 10, 1, 7, 4, " +
        DiaSql() + ", 0, 3, 2, 0, 0) FROM DUAL";
    // Item 1 lies one cent under its floor of 19, which is enough to keep the order waiting.
    EXPECT_EQ(Scalar(aguardando).AsFloat(), 1);
    Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 19 WHERE SEQUENCIAL_ITEM_PEDIDO = 1");
    // At exactly 19 the item passes. The 0 also shows that items 3 and 4, both priced at 1, do not
    // hold the order.
    EXPECT_EQ(Scalar(aguardando).AsFloat(), 0);

    Exec(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
        "SEQUENCIAL_PRODUTO, PESO, CODIGO_ALMOXARIFADO) VALUES (1, 1, 1, 1.4, 5)");
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
        "SEQUENCIAL_PRODUTO, PESO, CODIGO_ALMOXARIFADO) VALUES (2, 1, 1, 1.6, 6)");
    // With 0 as the last argument both lots count: (1.4 + 1.6) / 2 = 1.5. With 6 just the lot of
    // that CODIGO_ALMOXARIFADO is left, at 1.6.
    EXPECT_NEAR(
        Scalar("SELECT VELTA_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO(1, 1, SYSDATE, 0) FROM DUAL").AsFloat(),
        1.5, 1e-9);
    EXPECT_NEAR(
        Scalar("SELECT VELTA_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO(1, 1, SYSDATE, 6) FROM DUAL").AsFloat(),
        1.6, 1e-9);
    // An item without lots gives null and not 0, so callers can tell "no weight known" from a
    // weight.
    EXPECT_TRUE(
        Scalar("SELECT VELTA_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO(2, 1, SYSDATE, 0) FROM DUAL").IsNull());
    Exec("UPDATE VELTA_VEN.PRODUTO SET PESO_EMBALAGEM = 0.2 WHERE SEQUENCIAL_PRODUTO = 1");
    // With a net weight of 0 it is worked out from the product: 10 x 1.5 plus 10 x 0.2 of
    // packaging makes 17.
    EXPECT_NEAR(Scalar("SELECT VELTA_VEN.PESO_BRUTO_PRODUTO(1, 0, 10, 10) FROM DUAL").AsFloat(), 17,
                1e-9);
    // A net weight that is given is used as it stands, and the packaging is added: 14.5 + 2 =
    // 16.5.
    EXPECT_NEAR(Scalar("SELECT VELTA_VEN.PESO_BRUTO_PRODUTO(1, 14.5, 10, 10) FROM DUAL").AsFloat(),
                16.5, 1e-9);
}

}  // namespace
}  // namespace velta::test
