// The lots and validity of an inbound item: the checks of a lot row (a
// validity of today refused, tomorrow accepted), the default lots generated
// once, the lot total in the material's stock unit with lots moved into the
// item, and the close of the item screen refused on a total other than the
// stock quantity, which drops the lots never given a quantity.

#include <gtest/gtest.h>

#include <string>

#include "../InboundFixture.h"
#include "inbound/items/LoteValidadeItem.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/rtl/DateTime.h"

using namespace velta;
using namespace velta::test;

namespace {

constexpr double kItemLote = 47601;

class LoteValidadeItemTest : public InboundTest {
protected:
    LoteValidadeItemTest() {
        // Salt by the kilo, or in boxes of 25 kg.
        Exec(
            "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, DESCRICAO,"
            " CODIGO_UNIDADE_MEDIDA, QUANTIDADE_CAIXA)"
            " VALUES (47602, 11001, 'SAL GROSSO CX 25', 'CX', 25),"
            " (47601, 11001, 'SAL GROSSO KG', 'KG', 1)");
        Exec(
            "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
            " CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, UTILIZA_LOTE_VALIDADE, QUANTIDADE_UND)"
            " VALUES (47601, 12001, 11001, 11001, 'S', 100)");
    }
    void Lote(int id, int produto, double quantidade) {
        Exec(
            "INSERT INTO VELTA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA,"
            " SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (" +
            std::to_string(id) + ", 47601, " + std::to_string(produto) + ", " +
            std::to_string(quantidade) + ")");
    }
    long long Lotes() {
        return Scalar(
                   "SELECT COUNT(*) FROM VELTA_MAT.LOTE_VALIDADE"
                   " WHERE SEQUENCIAL_ITEM_ENTRADA = 47601")
            .AsInteger();
    }
};

TEST_F(LoteValidadeItemTest, ALotRowNeedsQuantityValidityAfterNowAndNumber) {
    const rtl::TDateTime agora = rtl::EncodeDate(2026, 12, 20) + 0.5;
    const rtl::TDateTime hoje = rtl::EncodeDate(2026, 12, 20), amanha = hoje + 1;
    struct Caso {
        double quantidade;
        rtl::TDateTime validade;
        const char* numero;
        bool adicionando;
        const char* texto;
        int coluna;
    };
    for (const Caso& c : {
             Caso{10, amanha, "L1", false, "", -1},
             Caso{10, hoje, "L1", false, "Data de Validade tem que ser maior que a Data Atual !",
                  5},
             Caso{0, amanha, "L1", false, "Quantidade do Lote não pode ser zero! ", 4},
             Caso{10, 0, "L1", false, "Data de Validade não pode ser nula! ", 5},
             Caso{10, amanha, "", false, "Número do Lote não pode ser nulo! ", 6},
             Caso{0, 0, "", true, "", -1},
         }) {
        const RecusaLote r =
            VerificaLote({kItemLote, c.quantidade, c.validade, c.numero}, c.adicionando, agora);
        EXPECT_EQ(r.texto, c.texto);
        EXPECT_EQ(r.coluna, c.coluna) << c.texto;
    }
    EXPECT_EQ(VerificaLote({0, 10, amanha, "L1"}, true, agora).texto,
              "Sequencial Item Entrada não pode ser nulo !");
}

TEST_F(LoteValidadeItemTest, DefaultLotsAreGeneratedOnceAndTheTotalIsInTheStockUnit) {
    EXPECT_TRUE(ControlaLoteValidade("S", 0, "A"));
    for (const auto& [utiliza, transferencia, situacao] :
         {std::tuple{"N", 0, "A"}, std::tuple{"S", 1, "A"}, std::tuple{"S", 0, "C"},
          std::tuple{"S", 0, "R"}})
        EXPECT_FALSE(ControlaLoteValidade(utiliza, transferencia, situacao)) << situacao;

    GeraLotesItem(kItemLote, 11001);
    EXPECT_EQ(Lotes(), 1);
    EXPECT_EQ(Scalar("SELECT SEQUENCIAL_PRODUTO FROM VELTA_MAT.LOTE_VALIDADE"
                     " WHERE SEQUENCIAL_ITEM_ENTRADA = 47601")
                  .AsInteger(),
              47601)
        << "the product in the material's unit with one unit per box";
    GeraLotesItem(kItemLote, 11001);
    EXPECT_EQ(Lotes(), 1);

    Lote(47602, 47602, 2);  // 50 kg
    Exec(
        "INSERT INTO VELTA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA,"
        " SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (47603, 47699, 47601, 80)");
    Exec(
        "INSERT INTO VELTA_MAT.LOTE_VALIDADE_TRANSFERENCIA (ID_LOTE_VALIDADE,"
        " SEQUENCIAL_ITEM_ENTRADA, QUANTIDADE) VALUES (47603, 47601, 30)");
    EXPECT_DOUBLE_EQ(TotalLoteItem(kItemLote), 80);
}

TEST_F(LoteValidadeItemTest, TheItemClosesOnlyWithTheLotsHoldingItsStockQuantity) {
    Lote(47601, 47601, 40);
    Lote(47602, 47602, 2);  // 50 kg
    Lote(47603, 47601, 0);
    AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
            auto& tela = dynamic_cast<TF_Nota_Entrada_Detalhe_Item_Novo&>(f);
            ui->ExpectMessage("Quantidade da Nota divergente da Quantidade do Lote!");
            EXPECT_FALSE(tela.TryCloseModal());
            EXPECT_EQ(Lotes(), 3) << "nothing is dropped on a refusal";
            Exec(
                "UPDATE VELTA_MAT.LOTE_VALIDADE SET QUANTIDADE = 50 WHERE ID_LOTE_VALIDADE = "
                "47601");
            tela.Cancela();
            tela.Close();
        });
        ASSERT_TRUE(d.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", kItemLote));
        d.F_Item->AlteraRegistro(d.Q_Item_Entrada);
    });
    EXPECT_EQ(Lotes(), 2) << "the lot of quantity 0 is dropped";
}

}  // namespace
