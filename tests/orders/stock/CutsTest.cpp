// Cutting quantities off order items, and discarding or reclaiming the
// pending cuts.
#include <gtest/gtest.h>

#include <string>

#include "ColdStoreFixture.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/U_DigitacaoPedidoListaCortesProdutos.h"
#include "orders/cortes/CortesPedido.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Component.h"

namespace velta::test {
namespace {

namespace cortes = orders::cortes;

class Cuts : public ColdStoreTest {
protected:
    // NVL makes a null column read as 0, so a test can compare it without a separate null case.
    double Coluna(const char* coluna, int item) {
        return Num(std::string("SELECT NVL(") + coluna +
                   ", 0) FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = " +
                   std::to_string(item));
    }
    // Pending cuts of the client's orders, as the list shows them.
    std::string Pendentes(TF_DigitacaoPedidoListaCortesProdutos& f) {
        // Gives text such as "7001:5 7002:2" in the order of the dataset. The walk leaves the
        // cursor at the end, so a caller that edits a row has to locate it again.
        std::string lista;
        for (f.Q_Pendentes.First(); !f.Q_Pendentes.Eof(); f.Q_Pendentes.Next())
            lista += (lista.empty() ? "" : " ") +
                     f.Q_Pendentes.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsString() + ":" +
                     f.Q_Pendentes.FieldByName("QTDE_CORTE").AsString();
        return lista;
    }
};

TEST_F(Cuts, ACutStaysWithinTheOriginalQuantity) {
    Item(7001, 6001, "QUANTIDADE_ORIGINAL = 100, QUANTIDADE = 70, QUANTIDADE_CORTE = 30");
    db::Database& db = Db();
    struct Caso {
        double quantidade;
        const char* justificativa;
        const char* mensagem;
    };
    // The item has 100 ordered, 30 already cut and 70 left, so 71 is refused although it is below
    // 100: earlier cuts count against the original quantity. A justification of blanks counts as
    // empty.
    for (const Caso& c :
         {Caso{0, "Falta", "A quantidade à cortar deve ser maior que zero!"},
          Caso{-1, "Falta", "A quantidade à cortar deve ser maior que zero!"},
          Caso{5, "  ", "A Justificativa deve ser preenchida!"},
          Caso{71, "Falta",
               "Operação não permitida! A Quantidade de Corte não pode ser maior que a "
               "Quantidade Original do item do pedido!"}}) {
        try {
            cortes::CortaItem(db, 7001, c.quantidade, c.justificativa);
            // This records a failure without throwing, so the catch below sees just what CortaItem
            // throws.
            ADD_FAILURE() << c.quantidade << " was cut";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.mensagem);
        }
        // A refused cut leaves the item as it was.
        EXPECT_EQ(Coluna("QUANTIDADE", 7001), 70);
        EXPECT_EQ(Coluna("QUANTIDADE_CORTE", 7001), 30);
    }
    // Exactly the remaining 70 is still allowed: the quantity drops to 0 and the cut rises to 30 +
    // 70 = 100.
    cortes::CortaItem(db, 7001, 70, "Falta de matéria-prima");
    EXPECT_EQ(Coluna("QUANTIDADE", 7001), 0);
    EXPECT_EQ(Coluna("QUANTIDADE_CORTE", 7001), 100);
    EXPECT_EQ(Coluna("EXPEDIDO", 7001), 1);  // nothing left: drawn as shipped
    EXPECT_EQ(Scalar("SELECT USUARIO_CORTE || '/' || JUSTIFICATIVA_CORTE FROM "
                     "VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 7001")
                  .AsString(),
              "TESTE/Falta de matéria-prima");
    // A weight item takes grams.
    Item(7002, 6001,
         "TIPO_UNIDADE_MEDIDA = 'P', SEQUENCIAL_PRODUTO = 2, QUANTIDADE = 50, "
         "QUANTIDADE_ORIGINAL = 50");
    cortes::CortaItem(db, 7002, 12.345, "Quebra");
    // 50 - 12.345 = 37.655 in floating point, hence the tolerance. Something is left, so the item
    // isn't marked as shipped.
    EXPECT_NEAR(Coluna("QUANTIDADE", 7002), 37.655, 1e-9);
    EXPECT_EQ(Coluna("EXPEDIDO", 7002), 0);
}

TEST_F(Cuts, AnItemWithAnExpeditedLotCannotBeCut) {
    Item(7001, 6001);
    // Without a lot row the answer is an empty string. The row inserted next is what turns the
    // same item into one that can't be cut.
    EXPECT_EQ(cortes::ProdutoEmExpedicao(Db(), 7001), "");
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) "
        "VALUES (1, 7001)");
    NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
        ui->ExpectMessage(
            "ATENÇÃO: O produto 101 - Costela Bovina encontra-se em expedição! Não será possível "
            "realizar o corte de produtos.");
        EXPECT_FALSE(d.PermiteCortarProduto(7001));
    });
}

TEST_F(Cuts, ARecoveryTakesAtMostTheAvailableBoxesAndTheRestStaysPending) {
    // Order 6002 of the same client had 5 boxes cut; 3 boxes are in stock
    // (at 40 each, above the agent's minimum order of 100 once reclaimed).
    Pedido(6002, "A", 1);
    Item(7001, 6002,
         "QUANTIDADE = 5, QUANTIDADE_CORTE = 5, QUANTIDADE_RESGATADA = 0, VALOR_UNITARIO = 40");
    Pallet(10);
    for (int i = 1; i <= 3; ++i)
        Caixa(i, 10);
    db::Database& db = Db();
    // The second argument is the order that receives the boxes, the third the items whose cuts are
    // wanted. Stock caps the result: 5 were cut, 3 are there, so 3 go to order 6001 at 3 x 40 =
    // 120, and the source item records 3 as reclaimed.
    auto feito = cortes::RecuperaCortes(db, 6001, {7001});
    ASSERT_EQ(feito.size(), 1u);
    EXPECT_EQ(feito[0].caixas, 3);
    EXPECT_EQ(
        Num("SELECT SUM(QUANTIDADE) FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 6001"), 3);
    EXPECT_EQ(Coluna("QUANTIDADE_RESGATADA", 7001), 3);
    NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
        std::unique_ptr<TF_DigitacaoPedidoListaCortesProdutos, ui::ComponentDeleter> f(
            ui::Create<TF_DigitacaoPedidoListaCortesProdutos>(&d));
        f->FormShow(nullptr);
        // The list shows the size of the cut, 5, and not the 2 still open; a partly reclaimed item
        // stays in the list with its first figure.
        EXPECT_EQ(Pendentes(*f), "7001:5");  // 2 of its 5 boxes still pending
        // "Meu Pedido": only the cuts of the order being edited.
        f->rdgTipoFiltro.SetItemIndex(1);
        // Order 6001 has received boxes but had nothing cut itself, so the list empties and
        // recovery is disabled.
        f->rdgTipoFiltroClick(nullptr);
        EXPECT_EQ(Pendentes(*f), "");
        EXPECT_FALSE(f->btnRecuperar.Enabled());
    });
    // Two more boxes arrive: the rest comes into the same item of the order.
    for (int i = 4; i <= 5; ++i)
        Caixa(i, 10);
    feito = cortes::RecuperaCortes(db, 6001, {7001});
    ASSERT_EQ(feito.size(), 1u);
    // 5 cut less 3 reclaimed leaves 2, and these boxes are added to the item created the first
    // time, so the order still has one item.
    EXPECT_EQ(feito[0].caixas, 2);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 6001"), 1);
    EXPECT_EQ(
        Num("SELECT SUM(QUANTIDADE) FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 6001"), 5);
    EXPECT_EQ(Coluna("QUANTIDADE_RESGATADA", 7001), 5);
    // Nothing pending any more: a further recovery reclaims nothing.
    EXPECT_TRUE(cortes::RecuperaCortes(db, 6001, {7001}).empty());
    // The source item has 5 of 5 reclaimed; the total must stay at 5, or the same cut would be
    // delivered twice.
    EXPECT_EQ(
        Num("SELECT SUM(QUANTIDADE) FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 6001"), 5);
}

TEST_F(Cuts, WithoutStockAMarkedCutIsNotReclaimed) {
    Pedido(6002, "A", 1);
    Item(7001, 6002, "QUANTIDADE = 5, QUANTIDADE_CORTE = 5");
    EXPECT_TRUE(cortes::RecuperaCortes(Db(), 6001, {7001}).empty());
    // Without stock the receiving order doesn't get an empty item either, and nothing is recorded
    // as reclaimed on the source.
    EXPECT_EQ(Itens(6001), 0);
    EXPECT_EQ(Coluna("QUANTIDADE_RESGATADA", 7001), 0);
}

TEST_F(Cuts, DiscardedCutsLeaveThePendingList) {
    Pedido(6002, "A", 1);
    Item(7001, 6002, "QUANTIDADE = 5, QUANTIDADE_CORTE = 5");
    Item(7002, 6002, "QUANTIDADE = 5, QUANTIDADE_CORTE = 2");
    NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
        std::unique_ptr<TF_DigitacaoPedidoListaCortesProdutos, ui::ComponentDeleter> f(
            ui::Create<TF_DigitacaoPedidoListaCortesProdutos>(&d));
        f->FormShow(nullptr);
        EXPECT_EQ(Pendentes(*f), "7001:5 7002:2");
        ui->ExpectMessage("Não há itens selecionados para realizar o descarte!");
        f->btnDescartarClick(nullptr);
        // Select all followed by invert leaves nothing marked, so the flag set by hand below marks
        // 7002 alone.
        f->btnSelecionarTodosClick(nullptr);
        f->btnInverterSelecaoClick(nullptr);
        ASSERT_TRUE(f->Q_Pendentes.Locate("SEQUENCIAL_ITEM_PEDIDO", 7002));
        f->Q_Pendentes.Edit();
        f->Q_Pendentes.FieldByName("FLAG").SetAsInteger(1);
        f->Q_Pendentes.Post();
        ui->ExpectMessage(
              "Os itens selecionados serão descartados e não aparecerão mais como corte a ser "
              "resgatado. Confirma Operação?")
            .Answer(ui::mrNo);
        f->btnDescartarClick(nullptr);
        EXPECT_EQ(Pendentes(*f), "7001:5 7002:2");
        ui->ExpectMessage(
              "Os itens selecionados serão descartados e não aparecerão mais como corte a ser "
              "resgatado. Confirma Operação?")
            .Answer(ui::mrYes);
        // No row is marked again after the answer No, so the selection must have survived it for
        // this second click to discard 7002.
        f->btnDescartarClick(nullptr);
        EXPECT_EQ(Pendentes(*f), "7001:5");
        EXPECT_EQ(f->Q_Descartados.RecordCount(), 1);
        // 7001 is still in the list but not marked, and recovery asks for a marked row.
        ui->ExpectMessage("Não há itens selecionados para recuperar!");
        f->btnRecuperarClick(nullptr);
    });
    EXPECT_EQ(Scalar("SELECT USUARIO_DESCARTE FROM VELTA_VEN.ITEM_PEDIDO WHERE "
                     "SEQUENCIAL_ITEM_PEDIDO = 7002")
                  .AsString(),
              "TESTE");
}

}  // namespace
}  // namespace velta::test
