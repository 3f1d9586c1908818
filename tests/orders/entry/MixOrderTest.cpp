// A product-mix order (a table priced by quantity whose negotiated quantity
// is per order): the remaining quantity of the expected one, with the sold
// units rounded half to even, and "&Calcular", which sets every item to its
// minimum price once the expected quantity is reached.

#include <gtest/gtest.h>

#include <string>

#include "../OrdersFixture.h"

using namespace velta;
using namespace velta::test;

namespace {

class MixOrderTest : public OrdersTest {
protected:
    MixOrderTest() {
        Exec(
            "UPDATE VELTA_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 1,"
            " TIPO_QTDE_NEGOCIADA = 'P'");
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_PRECO (SEQUENCIAL_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO,"
            " SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO, FATOR) VALUES (1, 30, 1, 12.5, 11, 1)");
        Pedido(1, "E", 0, "QUANTIDADE_PREVISTA = 100");
    }
    double Restante(TF_DigitacaoPedidoDetalhe& d) {
        return d.MainTable->FieldByName("RESTANTE_MIX_PRODUTO").AsFloat();
    }
    double Preco() {
        return Scalar(
                   "SELECT VALOR_UNITARIO FROM VELTA_VEN.ITEM_PEDIDO WHERE"
                   " SEQUENCIAL_ITEM_PEDIDO = 11")
            .AsFloat();
    }
};

TEST_F(MixOrderTest, TheRemainingQuantityRoundsTheSoldUnitsHalfToEven) {
    struct Caso {
        const char* quantidade;
        double restante;
    };
    Item(11, 1);
    for (const Caso& c : {Caso{"99.5", 0}, Caso{"98.5", 2}, Caso{"120", 0}}) {
        Exec(std::string("UPDATE VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = ") + c.quantidade +
             ", QUANTIDADE_ORIGINAL = " + c.quantidade);
        NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
            EXPECT_EQ(Restante(d), c.restante) << c.quantidade;
            LargaCabecalho(d);
        });
    }
}

TEST_F(MixOrderTest, CalcularSetsEveryItemToItsMinimumPriceOnceTheQuantityIsReached) {
    Item(11, 1, "QUANTIDADE = 98.5, QUANTIDADE_ORIGINAL = 98.5");
    // Short of the expected quantity: asked first, No changes nothing.
    NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
        ASSERT_TRUE(d.btnCalcular.Enabled());
        ui->ExpectMessageContaining("A Quantidade Prevista Negociada não foi atingida")
            .Answer(ui::mrNo);
        d.btnCalcularClick(&d.btnCalcular);
        ui.Verify();
        LargaCabecalho(d);
    });
    EXPECT_EQ(Preco(), 12.5);
    // Reached: every item at the table's minimum price for the quantity.
    Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = 100, QUANTIDADE_ORIGINAL = 100");
    NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
        ASSERT_EQ(Restante(d), 0);
        d.btnCalcularClick(&d.btnCalcular);
        LargaCabecalho(d);
    });
    EXPECT_EQ(Preco(), 11);
}

}  // namespace
