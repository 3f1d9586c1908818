// The chain-store distribution of an order: choosing the stores (a blocked
// store and a 51st refused, each added store on the lowest free column, a
// removed one freeing its column), the grid with one column per store, the
// distributed quantities checked against the item, and the store orders that
// closing creates and reopening removes.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../OrdersFixture.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhesRedeLojas.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::test;

namespace {

// Drives the store distribution the way a user does, through two nested modal forms: Edita opens
// order 1 in the detail, and Lojas opens the store dialog from there. Ticks are posted to the
// dialog's query and reach the distribution table only when B_Adicionar is clicked, after which
// the detail shows one quantity column per store. That table holds a row per item and store, and
// the store's column number ties it to the QUANTIDADE_n fields of the grid. Colunas and Numero
// read the database directly, so the tests compare what was stored with what the forms show.
class DistributionTest : public OrdersTest {
protected:
    DistributionTest() {
        // Client 10 and stores 101 to 155 share the head office's CNPJ.
        Exec("UPDATE VELTA_FIN.CLIENTE SET CGC_MATRIZ = '99.999.999/0001-99'");
        // 55 stores, so that a 51st can be tried with 50 already chosen.
        for (int loja = 101; loja <= 155; ++loja)
            Exec(
                "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA,"
                " CGC_MATRIZ) VALUES (" +
                std::to_string(loja) + ", 'Loja " + std::to_string(loja) +
                "', 'Supermercado Loja " + std::to_string(loja) + "', '99.999.999/0001-99')");
        // Marks the order for distribution; it has item 11 with 10 units and item 12 with 4, which
        // the later counts and limits rely on.
        Pedido(1, "A", 0, "DISTRIBUICAO_REDE = 1");
        Item(11, 1);
        Item(12, 1, "QUANTIDADE = 4");
        // The store orders take keys of the order sequence: past the fixture's.
        for (int i = 0; i < 5; ++i)
            Scalar("SELECT VELTA_VEN.SQ_PEDIDO.NEXTVAL FROM DUAL");
    }
    // The handler has to be registered first, since the detail runs modally inside
    // EditaPedidoDoRomaneio and acao is executed there.
    void Edita(std::function<void(TF_DigitacaoPedidoDetalhe&)> acao) {
        ui->ExpectModal("TF_DigitacaoPedidoDetalhe", [acao](ui::Form& f) {
            auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
            acao(d);
            // The action may already have ended the form, as closing the order can. Only a form
            // still visible and without a result is closed here.
            if (f.Visible() && f.ModalResult() == ui::mrNone) {
                LargaCabecalho(d);
                d.Close();
            }
        });
        ASSERT_TRUE(EditaPedidoDoRomaneio(nullptr, 1));
    }
    // Opens the store dialog from the detail and runs `acao` in it.
    void Lojas(TF_DigitacaoPedidoDetalhe& d,
               std::function<void(TF_DigitacaoPedidoDetalhesRedeLojas&)> acao) {
        d.PageControl1.SetActivePage(&d.tabDistribuicaoRede);
        ui->ExpectModal("TF_DigitacaoPedidoDetalhesRedeLojas", [acao](ui::Form& f) {
            acao(static_cast<TF_DigitacaoPedidoDetalhesRedeLojas&>(f));
        });
        Click(d.btnDestinos);
    }
    // Posting is what triggers the dialog's checks, so a refusal shows up as a message and as
    // SELECIONADO back at 0, not as a failure of this helper. The cursor stays on the store, which
    // lets the caller read the field right after. A store that is not in the list ends only the
    // helper, with its code in the message.
    static void Marca(TF_DigitacaoPedidoDetalhesRedeLojas& l, int loja, int valor) {
        db::Query& q = l.Q_RedesLojas;
        ASSERT_TRUE(q.Locate("CODIGO_CLIENTE", loja)) << loja;
        q.Edit();
        q.FieldByName("SELECIONADO").SetAsFloat(valor);
        q.Post();
    }
    std::string Colunas() {
        std::string texto;
        // DISTINCT folds the rows of the several items into one entry per store, as in "101:1
        // 102:2". If two items had the same store on different columns, that store would appear
        // twice and the comparison would fail.
        db::Statement s = Db().Prepare(
            "SELECT DISTINCT CODIGO_CLIENTE, COLUNA FROM VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE"
            " ORDER BY COLUNA");
        s.Bind(db::Params());
        while (s.Step())
            texto +=
                (texto.empty() ? "" : " ") + s.Value(0).AsString() + ":" + s.Value(1).AsString();
        s.Reset();
        return texto;
    }
    double Numero(const std::string& sql) {
        const rtl::Variant v = Scalar(sql);
        // A null result counts as 0, so a quantity never filled in and a stored zero look alike
        // here.
        return v.IsNullOrEmpty() ? 0 : v.AsFloat();
    }
};

TEST_F(DistributionTest, StoresTakeTheLowestFreeColumnsAndBlockedOnesAreRefused) {
    Exec(
        "INSERT INTO VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE,"
        " DATA, TIPO) VALUES (1, 104, SYSDATE, 'B')");
    Edita([this](TF_DigitacaoPedidoDetalhe& d) {
        Lojas(d, [this](TF_DigitacaoPedidoDetalhesRedeLojas& l) {
            EXPECT_EQ(l.qtdeAdicionada, 0);
            for (int loja : {101, 102, 103})
                Marca(l, loja, 1);
            ui->ExpectMessage("ATENÇÃO! O Cliente está Bloqueado. Por favor verifique.");
            Marca(l, 104, 1);
            EXPECT_EQ(l.Q_RedesLojas.FieldByName("SELECIONADO").AsFloat(), 0);
            // The refused store 104 is not counted, so the counter stays at the three accepted
            // ones.
            EXPECT_EQ(l.qtdeAdicionada, 3);
            Click(l.B_Adicionar);
        });
        // Three stores at once, three columns; both items carry them.
        EXPECT_EQ(Colunas(), "101:1 102:2 103:3");
        // Three stores for each of the two items: 3 x 2 = 6 rows.
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE"), 6);
        auto& grade = d.cxGridDistribuicaoRedeDBBTV;
        EXPECT_TRUE(grade.ColumnByFieldName("QUANTIDADE_1")->Visible());
        // The caption is the store's code, a line break and the first 11 characters of its trade
        // name, "Supermercado Loja 101".
        EXPECT_EQ(grade.ColumnByFieldName("QUANTIDADE_1")->Caption(), "101\rSupermercad");
        EXPECT_FALSE(grade.ColumnByFieldName("QUANTIDADE_4")->Visible());
        EXPECT_TRUE(grade.Bands()[1].Visible);
        EXPECT_EQ(grade.Bands()[1].Width, 240);

        // A removed store frees its column, with its quantities.
        Lojas(d, [this](TF_DigitacaoPedidoDetalhesRedeLojas& l) {
            // Opening the dialog again has to load the stores already saved; starting from 0 would
            // lose them on the next confirmation.
            EXPECT_EQ(l.qtdeAdicionada, 3);
            Marca(l, 102, 0);
            Marca(l, 105, 1);
            Click(l.B_Adicionar);
        });
        // Store 102 gave up column 2 and 105 takes it, although 4 was also free. 101 and 103 keep
        // their columns, and so their quantities stay under the right store.
        EXPECT_EQ(Colunas(), "101:1 105:2 103:3");
        // "&Sair" writes nothing.
        Lojas(d, [](TF_DigitacaoPedidoDetalhesRedeLojas& l) {
            Marca(l, 101, 0);
            Click(l.B_Sair);
        });
        EXPECT_EQ(Colunas(), "101:1 105:2 103:3");
        // Every store unticked: the distribution goes.
        Lojas(d, [](TF_DigitacaoPedidoDetalhesRedeLojas& l) {
            for (int loja : {101, 105, 103})
                Marca(l, loja, 0);
            Click(l.B_Adicionar);
        });
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE"), 0);
        EXPECT_FALSE(grade.Bands()[1].Visible);
    });
}

TEST_F(DistributionTest, AFiftyFirstStoreIsRefused) {
    // Fills columns 1 to 50 with stores 101 to 150, for item 11 only. Item 12 is left without rows
    // so that the completion of the grid can be seen below.
    for (int n = 1; n <= 50; ++n)
        Exec(
            "INSERT INTO VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE,"
            " SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_CLIENTE, COLUNA) VALUES (" +
            std::to_string(1000 + n) + ", 1, 11, " + std::to_string(100 + n) + ", " +
            std::to_string(n) + ")");
    Edita([this](TF_DigitacaoPedidoDetalhe& d) {
        Lojas(d, [this](TF_DigitacaoPedidoDetalhesRedeLojas& l) {
            EXPECT_EQ(l.qtdeAdicionada, 50);
            ui->ExpectMessage(
                "ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor "
                "verifique.");
            Marca(l, 151, 1);
            // The refusal must leave the counter at 50; if it rose to 51, unticking one store
            // would not make room.
            EXPECT_EQ(l.qtdeAdicionada, 50);
            // Unticking one makes room.
            Marca(l, 110, 0);
            Marca(l, 151, 1);
            Click(l.B_Adicionar);
        });
        // Store 110 sat on column 10, so that is the only column free for 151. The query looks at
        // item 12, which had no rows before.
        EXPECT_EQ(Numero("SELECT COLUNA FROM VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE"
                         " WHERE CODIGO_CLIENTE = 151 AND SEQUENCIAL_ITEM_PEDIDO = 12"),
                  10);
        // Completing the grid gave item 12 every store's column.
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE"
                         " WHERE SEQUENCIAL_ITEM_PEDIDO = 12"),
                  50);
    });
}

TEST_F(DistributionTest, QuantitiesUpToTheItemPassAndOneMoreIsRefused) {
    Edita([this](TF_DigitacaoPedidoDetalhe& d) {
        Lojas(d, [this](TF_DigitacaoPedidoDetalhesRedeLojas& l) {
            Marca(l, 101, 1);
            Marca(l, 102, 1);
            Click(l.B_Adicionar);
        });
        // This query has one record per item, with the stores side by side: 101 is in QUANTIDADE_1
        // and 102 in QUANTIDADE_2. Posting it writes each cell back to the row of its item and
        // column.
        db::Query& q = d.Q_ItemDistribuicaoRede;
        ASSERT_TRUE(q.Locate("SEQUENCIAL_ITEM_PEDIDO", 11));
        q.Edit();
        q.FieldByName("QUANTIDADE_1").SetAsFloat(4);
        q.FieldByName("QUANTIDADE_2").SetAsFloat(6);  // exactly the item's 10
        q.Post();
        EXPECT_EQ(q.FieldByName("TOTAL_DISTRIBUIDO").AsFloat(), 10);
        EXPECT_EQ(Numero("SELECT QUANTIDADE FROM VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE"
                         " WHERE SEQUENCIAL_ITEM_PEDIDO = 11 AND COLUNA = 2"),
                  6);
        // Typing: an empty cell counts as 0; one more than the item is refused.
        EXPECT_TRUE(d.ValidaQuantidadeDistribuida(2, rtl::Variant::Null()));
        ui->ExpectMessage(
            "Operação não permitida! A quantidade total distribuída não pode ultrapassar a "
            "quantidade do pedido. Por favor verifique.");
        // The typed value replaces the 6 stored in column 2 and is added to the other columns: 4 +
        // 6.001 = 10.001, just over the 10 of the item.
        EXPECT_FALSE(d.ValidaQuantidadeDistribuida(2, 6.001));
        // Posting: refused, nothing written.
        q.Edit();
        // 4 + 7 = 11. The check runs again on posting, so it does not depend on the typing check
        // having been called.
        q.FieldByName("QUANTIDADE_2").SetAsFloat(7);
        ui->ExpectMessage(
            "Operação não permitida! A quantidade total distribuída não pode ultrapassar a "
            "quantidade do pedido. Por favor verifique.");
        EXPECT_THROW(q.Post(), rtl::EAbort);
        // The aborted post leaves the record in edit; cancelling drops the 7 before the form
        // closes.
        q.Cancel();
        EXPECT_EQ(Numero("SELECT QUANTIDADE FROM VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE"
                         " WHERE SEQUENCIAL_ITEM_PEDIDO = 11 AND COLUNA = 2"),
                  6);
    });
}

TEST_F(DistributionTest, ClosingCreatesTheStoreOrdersAndReopeningRemovesThem) {
    // The two rows, 6 and 4, distribute all 10 units of item 11. Item 12 has no rows at all, and
    // closing is still accepted.
    Exec(
        "INSERT INTO VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE,"
        " SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_CLIENTE, COLUNA, QUANTIDADE)"
        " VALUES (1, 1, 11, 101, 1, 6)");
    Exec(
        "INSERT INTO VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE,"
        " SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_CLIENTE, COLUNA, QUANTIDADE)"
        " VALUES (2, 1, 11, 102, 2, 4)");
    Edita([this](TF_DigitacaoPedidoDetalhe& d) {
        ui->ExpectMessage(
            "Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado.");
        Click(d.B_FecharPedido);
    });
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 1"),
              2);
    // The sum is 10 and not 14: the 4 undistributed units of item 12 do not go to any store order.
    EXPECT_EQ(Numero("SELECT SUM(IT.QUANTIDADE) FROM VELTA_VEN.ITEM_PEDIDO IT"
                     "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO"
                     " WHERE P.SEQUENCIAL_PEDIDO_ORIGEM = 1"),
              10);
    // The original order ends up cancelled, its goods now being in the store orders; counting it
    // as well would sell them twice.
    EXPECT_EQ(
        Scalar("SELECT SITUACAO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1").AsString(),
        "C");
    // On the cancelled order the same button reopens. It has to remove both store orders, or
    // closing again would add a second set beside them.
    Edita([](TF_DigitacaoPedidoDetalhe& d) { Click(d.B_FecharPedido); });
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 1"),
              0);
}

}  // namespace
