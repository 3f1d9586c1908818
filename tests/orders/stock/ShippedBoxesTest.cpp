// An order item's shipped quantities follow its boxes when they change
// (a box moved to another order, read again, removed).
#include <gtest/gtest.h>

#include <string>

#include "ColdStoreFixture.h"

namespace velta::test {
namespace {

class ShippedBoxes : public ColdStoreTest {
protected:
    void Lote(int id, int item, double peso) {
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO,"
            " SEQUENCIAL_PRODUTO, PESO, PESO_EMBALAGEM, NUMERO_CAIXA) VALUES (" +
            std::to_string(id) + ", " + std::to_string(item) + ", 1, " + std::to_string(peso) +
            ", 0.5, 'CX" + std::to_string(id) + "')");
    }
    void Atualiza(int item) {
        Exec("BEGIN VELTA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(" + std::to_string(item) +
             "); END;");
    }
    std::string Expedido(int item) {
        const std::string i = std::to_string(item);
        return Scalar(
                   "SELECT NVL(QUANTIDADE_EXPEDIDO, 0) || '/' || NVL(QUANTIDADE_PESO, 0) || '/'"
                   " || NVL(QUANTIDADE_PESO_BRUTO, 0) FROM VELTA_VEN.ITEM_PEDIDO"
                   " WHERE SEQUENCIAL_ITEM_PEDIDO = " +
                   i)
            .AsString();
    }
};

TEST_F(ShippedBoxes, AnItemWhoseLastBoxWentAwayShipsNothing) {
    Item(7001, 6001, "EXPEDIDO = 1, MODO_EMBARQUE = 'L'");
    Lote(1, 7001, 20);
    Lote(2, 7001, 22);
    Atualiza(7001);
    EXPECT_EQ(Expedido(7001), "2/42/43");
    // One box moves to another order, then the last one.
    Exec(
        "UPDATE VELTA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = 7002"
        " WHERE ID_ITEM_PEDIDO_LOTE = 1");
    Atualiza(7001);
    EXPECT_EQ(Expedido(7001), "1/22/22,5");
    Exec(
        "UPDATE VELTA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = 7002"
        " WHERE ID_ITEM_PEDIDO_LOTE = 2");
    Atualiza(7001);
    EXPECT_EQ(Expedido(7001), "0/0/0");
}

TEST_F(ShippedBoxes, AnItemShippedByTypedQuantitiesKeepsThem) {
    Item(7001, 6001,
         "EXPEDIDO = 1, MODO_EMBARQUE = 'B', QUANTIDADE_EXPEDIDO = 5, QUANTIDADE_PESO = 100,"
         " QUANTIDADE_PESO_BRUTO = 104");
    Atualiza(7001);
    EXPECT_EQ(Expedido(7001), "5/100/104");
}

}  // namespace
}  // namespace velta::test
