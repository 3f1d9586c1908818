// The price rules of an order item without a screen: rounding, the proposed
// price, the table/base/promotion/agreement rules, the maximum price, the
// averages and the item total.
#include <gtest/gtest.h>

#include "PriceFixture.h"
#include "orders/prices/U_PrecoPedido.h"

namespace velta::orders {
namespace {

rtl::Currency M(double valor) {
    return rtl::Currency::FromDouble(valor);
}

TEST(PriceRounding, HalfToEvenAndTruncation) {
    struct Caso {
        unsigned char casas;
        double valor, arredondado, truncado;
    } casos[] = {
        {4, 0.03125, 0.0312, 0.0312},    {4, 0.03135, 0.0314, 0.0313},
        {2, 10.125, 10.12, 10.12},       {2, 10.375, 10.38, 10.37},
        {2, 2.675, 2.68, 2.67},          {4, 12.3456, 12.3456, 12.3456},
        {4, -1.23455, -1.2346, -1.2345}, {4, 12.34555, 12.3456, 12.3455},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        // A price is taken in to 4 places, a half to the even neighbour.
        EXPECT_EQ(arredondaValor(c.casas, M(c.valor)), M(c.arredondado));
        // Truncation takes the raw double: through M the value 12.34555 would already have become
        // 12.3456 before its last digit could be cut.
        EXPECT_EQ(truncaValor(c.casas, c.valor), M(c.truncado));
    }
}

// The proposal takes the first price above zero in the order released, agreement, promotion,
// minimum, table; a zero stands for a price that isn't set. The rows switch the prices off from
// the top, so the expected price steps 9, 8, 7, 6, 10.
TEST(PriceProposal, ReleasedThenAgreementThenPromotionThenMinimumThenTable) {
    struct Caso {
        double liberado, acordo, promocao, minimo, tabela;
        double preco;
        // For the first three sources the figure after "Valor Tabela" is the minimum price 6, not
        // the table price 10. A price from the minimum or the table leaves the text empty.
        const char* descricao;
    } casos[] = {
        {9, 8, 7, 6, 10, 9, "(*Preço Liberado*) - Valor Tabela: 6,0000"},
        {0, 8, 7, 6, 10, 8, "(*Acordo Comercial sobre Preço Tabela*) - Valor Tabela: 6,0000"},
        {0, 0, 7, 6, 10, 7, "(*Preço Promocional*) - Valor Tabela: 6,0000"},
        {0, 0, 0, 6, 10, 6, ""},
        {0, 0, 0, 0, 10, 10, ""},
        {0, 0, 0, 0, 0.03125, 0.0312, ""},
        {0, 0, 0, 0, 0, 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.preco);
        LinhaPrecoTabela l;
        l.precoLiberado = M(c.liberado);
        l.precoAcordo = M(c.acordo);
        l.precoPromocao = M(c.promocao);
        l.precoMinimo = M(c.minimo);
        l.precoTabela = M(c.tabela);
        const PropostaPreco p = PropoePreco(l);
        EXPECT_EQ(p.preco, M(c.preco));
        EXPECT_EQ(p.descricao, c.descricao);
        EXPECT_EQ(p.liberado, c.liberado > 0);
    }
}

// The two minimums differ, 18 against 18.5, which lets a test tell which of them a result was
// filled from.
LinhaPrecoTabela Linha() {
    LinhaPrecoTabela l;
    l.temLinha = true;
    l.vendaLiberada = 1;
    l.precoTabela = M(20);
    l.precoMinimo = M(18);
    l.precoMinimoTabela = M(18.5);
    l.precoMaximo = M(30);
    l.pesoMinimoNegociado = 7;
    return l;
}

// The floor depends on the row and the entry. Without a base table it is the minimum 18, or the
// agreement price when acordoAcrescer is set, and a release goes before both: with 16 released and
// 17.5 agreed, 16 passes. With a base table, 19 passes on reaching the base 19 though the table
// price is 20, while 18.5 is refused with 20 and 16.5 with the promotion 17.
TEST(PriceRules, TableAgreementBaseAndPromotion) {
    using R = ResultadoRegrasPreco::Recusa;
    struct Caso {
        const char* nome;
        double vu;
        bool campanha, abaixo, acrescer, usaTabela;
        double liberado, acordo, promocao, base, tabelaBase;
        R recusa;
        double precoRecusa;
        // True where the price reached its floor or a campaign waived it. A refusal,
        // vendeAbaixoTabela or no table rules leaves it false.
        bool testaMaximo;
    } casos[] = {
        {"minimum passes", 18, false, false, false, true, 0, 0, 0, 0, 0, R::Nenhuma, 0, true},
        {"under the minimum", 17.9999, false, false, false, true, 0, 0, 0, 0, 0, R::PrecoMenor, 18,
         false},
        {"campaign item skips the floor", 1, true, false, false, true, 0, 0, 0, 0, 0, R::Nenhuma, 0,
         true},
        {"below the table allowed", 1, false, true, false, true, 0, 0, 0, 0, 0, R::Nenhuma, 0,
         false},
        {"no table rules", 1, false, false, false, false, 0, 0, 0, 0, 0, R::Nenhuma, 0, false},
        {"agreement price", 17, false, false, true, true, 0, 17.5, 0, 0, 0, R::PrecoMenor, 17.5,
         false},
        {"a release beats the agreement", 16, false, false, true, true, 16, 17.5, 0, 0, 0,
         R::Nenhuma, 0, true},
        {"base table, above the base", 19, false, false, false, true, 0, 0, 0, 19, 5, R::Nenhuma, 0,
         true},
        {"base table, under base: table price", 18.5, false, false, false, true, 0, 0, 17, 19, 5,
         R::PrecoMenor, 20, false},
        {"base table, promotion above VU", 16.5, false, false, false, true, 0, 0, 17, 19, 5,
         R::PrecoMenor, 17, false},
        {"base table, release", 16.5, false, false, false, true, 16.6, 0, 0, 19, 5, R::PrecoMenor,
         16.6, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        LinhaPrecoTabela l = Linha();
        l.precoLiberado = M(c.liberado);
        l.precoAcordo = M(c.acordo);
        l.precoPromocao = M(c.promocao);
        l.precoBase = M(c.base);
        l.sequencialTabelaPrecoBase = c.tabelaBase;
        // This marks the product as listed in the base table. The last block of the test leaves it
        // unset and gets ForaTabelaBase.
        if (c.tabelaBase != 0)
            l.sequencialProdutoBase = 1;
        EntradaRegrasPreco e;
        e.valorUnitario = M(c.vu);
        e.valorUnitarioTruncado = truncaValor(4, c.vu);
        e.temCampanhaFifo = c.campanha;
        e.vendeAbaixoTabela = c.abaixo;
        e.acordoAcrescer = c.acrescer;
        e.utilizaTabelaPreco = c.usaTabela;
        const ResultadoRegrasPreco r = AvaliaRegrasPreco(l, e);
        EXPECT_EQ(r.recusa, c.recusa);
        EXPECT_EQ(r.precoRecusa, M(c.precoRecusa));
        EXPECT_EQ(r.testaPrecoMaximo, c.testaMaximo);
    }
    // What passes writes the table's minimum, the minimum and the weight.
    EntradaRegrasPreco e;
    e.valorUnitario = M(19);
    e.valorUnitarioTruncado = M(19);
    e.utilizaTabelaPreco = true;
    ResultadoRegrasPreco r = AvaliaRegrasPreco(Linha(), e);
    EXPECT_EQ(r.valorUnitarioTabela, M(18.5));
    EXPECT_EQ(r.valorUnitarioMinimo, M(18));
    EXPECT_EQ(r.pesoMinimoNegociado, 7);
    EXPECT_EQ(MensagemPrecoMenor(M(18)), "Valor unitário não pode ser menor que 18,0000 !");
    // A product missing from the base table.
    LinhaPrecoTabela l = Linha();
    // The entry still holds the price 19 that passed just above, so the refusal comes from the
    // base table and not from the price.
    l.sequencialTabelaPrecoBase = 5;
    l.numeroTabelaBase = "B5";
    e.codigoProduto = "101";
    r = AvaliaRegrasPreco(l, e);
    EXPECT_EQ(r.recusa, ResultadoRegrasPreco::Recusa::ForaTabelaBase);
    EXPECT_EQ(r.mensagem, "O Produto 101 não está informado na Tabela Base B5 .Verifique!");
}

// The limit is the maximum, or the release when one is set: 9 passes over a maximum of 8, and
// 9.0001 is refused with 9. Reaching the limit is allowed. A maximum of 0 is a real limit, so 10
// exceeds it. 12.00004 passes against 12 because Currency has already brought it to 12.0000.
TEST(PriceRules, MaximumPrice) {
    struct Caso {
        double unitario, liberado, maximo;
        bool campanha;
        std::optional<double> limite;
    } casos[] = {
        {10, 0, 12, false, std::nullopt},
        {12.0001, 0, 12, false, 12},
        {10, 0, 0, false, 0},
        {0, 0, 0, false, std::nullopt},
        {10, 0, 0, true, std::nullopt},
        {10, 9, 8, false, 9},
        {9, 9, 8, false, std::nullopt},
        {9.0001, 9, 8, false, 9},
        {12.00004, 0, 12, false, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.unitario);
        const std::optional<rtl::Currency> limite =
            ExcedePrecoMaximo(M(c.unitario), M(c.liberado), M(c.maximo), c.campanha);
        EXPECT_EQ(limite.has_value(), c.limite.has_value());
        if (limite && c.limite) {
            EXPECT_EQ(*limite, M(*c.limite));
        }
    }
    EXPECT_EQ(MensagemPrecoMaximo(M(1234.5), false), "O valor máximo permitido é de R$ 1.234,5000");
    EXPECT_EQ(MensagemPrecoMaximo(M(9), true),
              "O valor máximo permitido é de R$ 9,0000. O Pedido será enviado para Aprovação!");
}

// A unit item in KG is multiplied by its weight: 20 x 10 x 1.5 = 300. In CX the weight is left
// out, and the third argument takes off a percentage: 200 less 10 percent is 180. For type P,
// 1.0125 x 10 = 10.125 goes to the even 10.12, but stays 10.125 in the row with the last flag set.
TEST(ItemTotals, AveragesAndTotal) {
    EXPECT_EQ(ValorTotalItem(M(20), 10, 0, "U", "KG", 1.5, false), M(300));
    EXPECT_EQ(ValorTotalItem(M(1.0125), 10, 0, "P", "KG", 1.5, false), M(10.12));
    EXPECT_EQ(ValorTotalItem(M(1.0375), 10, 0, "KG", "KG", 1.5, false), M(10.38));
    EXPECT_EQ(ValorTotalItem(M(1.0125), 10, 0, "P", "KG", 0, true), M(10.125));
    EXPECT_EQ(ValorTotalItem(M(20), 10, 10, "U", "CX", 1.5, false), M(180));

    // One entry is changed step by step, so earlier values stay in force. Type P gives a count,
    // 100 / 1.5 = 66.67, shown as 67; type U gives a weight, first from the unit weight 1.5 and,
    // once shipped, from 16 / 10 = 1.6.
    EntradaMedias e;
    e.tipoUnidade = "P";
    e.codigoUnidade = "KG";
    e.pesoUnidade = 1.5;
    e.quantidade = 100;
    Medias m = CalculaMedias(e);
    EXPECT_EQ(m.mediaQuantidade, 67);
    EXPECT_EQ(m.texto, "67");
    EXPECT_EQ(m.descricao, "Unidade Média :");
    e.tipoUnidade = "U";
    e.quantidade = 10;
    m = CalculaMedias(e);
    EXPECT_EQ(m.texto, "1,500");
    EXPECT_EQ(m.descricao, "Peso Médio :");
    EXPECT_DOUBLE_EQ(m.mediaPeso, 15);
    e.expedido = true;
    e.pesoExpedido = 16;
    e.unidadesExpedidas = 10;
    m = CalculaMedias(e);
    EXPECT_DOUBLE_EQ(m.xPeso, 1.6);
    EXPECT_EQ(m.texto, "1,600");
    e.codigoUnidade = "CX";
    EXPECT_EQ(CalculaMedias(e).texto, "0,000");
}

class PriceListQuery : public test::PriceTest {};

TEST_F(PriceListQuery, ReadsTheRowOfTheFunction) {
    Preco(10, 1, 20, "PRECO_MINIMO", "19");
    ParametrosPrecoTabela p;
    p.seqTabelaPreco = 10;
    p.seqProduto = 1;
    p.codigoEmpresa = 1;
    p.data = rtl::Variant::FromDateTime(Dia());
    const LinhaPrecoTabela l = AbrePrecoTabela(Db(), p);
    EXPECT_TRUE(l.temLinha);
    EXPECT_EQ(l.precoTabela, M(20));
    EXPECT_EQ(l.precoMinimo, M(19));
    EXPECT_EQ(l.vendaLiberada, 1);
    // A product without a price row gives an object with temLinha false, not an exception, so that
    // flag has to be looked at before the prices.
    p.seqProduto = 2;
    EXPECT_FALSE(AbrePrecoTabela(Db(), p).temLinha);
}

}  // namespace
}  // namespace velta::orders
