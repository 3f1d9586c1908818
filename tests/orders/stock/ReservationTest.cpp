// Boxes and pallets offered for an item's reservation and the reservation
// itself.
#include <gtest/gtest.h>

#include <string>

#include "ColdStoreFixture.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalheReservaCaixa.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalheReservaPallet.h"
#include "orders/estoque/ReservaEstoque.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Component.h"

namespace velta::test {
namespace {

namespace estoque = orders::estoque;

class Reservation : public ColdStoreTest {
protected:
    // The keys the selection lists, in its order (searching `texto`).
    template <class T>
    std::string Oferecidos(const char* chave, const std::string& texto = {}) {
        std::unique_ptr<T, ui::ComponentDeleter> f(ui::Create<T>(nullptr));
        f->sequencial_produto = 1;
        f->edtPesquisa.SetText(texto);
        f->Abre();
        std::string lista;
        for (f->Q_Selecao.First(); !f->Q_Selecao.Eof(); f->Q_Selecao.Next())
            lista += (lista.empty() ? "" : " ") + f->Q_Selecao.FieldByName(chave).AsString();
        return lista;
    }
};

TEST_F(Reservation, OnlyBoxesFreeForSaleAreOffered) {
    Pallet(10);          // chamber for sale
    Pallet(11, 2);       // separation chamber
    Pallet(12, 3);       // chamber not for sale
    Pallet(13, 1, "E");  // pallet being built
    Pallet(14);          // pallet reserved for another item
    Pallet(15);          // pallet in separation
    Caixa(1, 10);
    Caixa(2, 10, 1, 2);  // labelled 2 h ago, incubation 24 h
    Caixa(3, 11);
    Caixa(4, 12);
    Caixa(5, 13);
    Caixa(6, 14);
    Caixa(7, 15);
    Caixa(8, 10);      // reserved box
    Caixa(9, 10);      // shipped
    Caixa(20, 10, 2);  // another product
    Caixa(21, 10, 1, 30);
    Item(7001, 6001);
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_RESERVA_PALLET (ID_ITEM_RESERVA_PALLET, "
        "SEQUENCIAL_ITEM_PEDIDO, ID_PALLET, QUANTIDADE_RESERVADA) VALUES (1, 7001, 14, 1)");
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_RESERVA_CAIXA (ID_ITEM_RESERVA_CAIXA, SEQUENCIAL_ITEM_PEDIDO, "
        "ID_LOTE_ENTRADA) VALUES (1, 7001, 8)");
    Exec(
        "INSERT INTO VELTA_VEN.LOTE_SEPARACAO_OCORRENCIA (ID_LOTE_SEPARACAO_OCORRENCIA, "
        "ID_PALLET) VALUES (1, 15)");
    Exec("UPDATE VELTA_PCP.LOTE_ENTRADA SET EXPEDIDO = 1 WHERE ID_LOTE_ENTRADA = 9");
    // Oldest production first.
    EXPECT_EQ(Oferecidos<TF_DigitacaoPedidoDetalheReservaCaixa>("ID_LOTE_ENTRADA"), "1 21");
    EXPECT_EQ(Oferecidos<TF_DigitacaoPedidoDetalheReservaCaixa>("ID_LOTE_ENTRADA", "100021"), "21");
    // The typed text is a value, never SQL.
    EXPECT_EQ(Oferecidos<TF_DigitacaoPedidoDetalheReservaCaixa>("ID_LOTE_ENTRADA", "' OR '1'='1"),
              "");
    EXPECT_EQ(Oferecidos<TF_DigitacaoPedidoDetalheReservaCaixa>("ID_LOTE_ENTRADA", "   "), "1 21");
    EXPECT_EQ(Oferecidos<TF_DigitacaoPedidoDetalheReservaPallet>("ID_PALLET"), "10");
    // A reversed separation frees the pallet again.
    Exec("UPDATE VELTA_VEN.LOTE_SEPARACAO_OCORRENCIA SET DATA_ESTORNO = SYSDATE");
    EXPECT_EQ(Oferecidos<TF_DigitacaoPedidoDetalheReservaPallet>("ID_PALLET"), "10 15");
}

TEST_F(Reservation, PalletsFillOnlyWhatTheItemStillMisses) {
    Pallet(10);
    Pallet(11);
    Pallet(12);
    for (int i = 0; i < 5; ++i) {
        Caixa(100 + i, 10);
        Caixa(200 + i, 11);
    }
    Caixa(300, 12);
    Item(7001, 6001);  // 10 units
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_RESERVA_PALLET (ID_ITEM_RESERVA_PALLET, "
        "SEQUENCIAL_ITEM_PEDIDO, ID_PALLET, QUANTIDADE_RESERVADA) VALUES (901, 7001, 12, 4)");
    db::Database& db = Db();
    const double faltam = 10 - estoque::QuantidadeReservada(db, 7001);
    ASSERT_EQ(faltam, 6);
    EXPECT_EQ(estoque::ReservaPallets(db, 7001, faltam, {{10, 5}, {11, 5}}), 2);
    EXPECT_EQ(
        Num("SELECT QUANTIDADE_RESERVADA FROM VELTA_VEN.ITEM_RESERVA_PALLET WHERE ID_PALLET = 10"),
        5);
    EXPECT_EQ(
        Num("SELECT QUANTIDADE_RESERVADA FROM VELTA_VEN.ITEM_RESERVA_PALLET WHERE ID_PALLET = 11"),
        1);
    EXPECT_EQ(estoque::QuantidadeReservada(db, 7001), 10);
    // Fully reserved: nothing more, whatever is chosen.
    Pallet(13);
    Caixa(400, 13);
    EXPECT_EQ(
        estoque::ReservaPallets(db, 7001, 10 - estoque::QuantidadeReservada(db, 7001), {{13, 1}}),
        0);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.ITEM_RESERVA_PALLET"), 3);
}

TEST_F(Reservation, ABoxTakenMeanwhileRefusesTheWholeReservation) {
    Pallet(10);
    Caixa(1, 10);
    Caixa(2, 10);
    Item(7001, 6001);
    Item(7002, 6001);
    db::Database& db = Db();
    // Box 2 was listed, then another item reserved it.
    estoque::ReservaCaixas(db, 7002, {2});
    try {
        estoque::ReservaCaixas(db, 7001, {1, 2});
        FAIL() << "reserved a box already taken";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("CX100002"), std::string::npos) << e.what();
    }
    EXPECT_EQ(estoque::QuantidadeReservada(db, 7001), 0);
    estoque::ReservaCaixas(db, 7001, {1});
    EXPECT_EQ(estoque::QuantidadeReservada(db, 7001), 1);
    // Its pallet now holds reserved boxes only: a pallet reservation is refused.
    EXPECT_THROW(estoque::ReservaPallets(db, 7001, 5, {{10, 2}}), std::exception);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.ITEM_RESERVA_PALLET"), 0);
}

}  // namespace
}  // namespace velta::test
