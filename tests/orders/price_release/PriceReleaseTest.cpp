// Price releases: the rule chain of a release post (the user's authority
// bands, the out-of-band permission, the table, condition and quantity
// rules, the releasing user), the table price a release replaces, the
// release dialog opened from an order item with its keys locked, and the
// negotiated quantity of a product-mix order.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "../OrdersFixture.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "orders/price_release/U_LiberacaoPreco.h"
#include "orders/price_release/U_LiberacaoPrecoDetalhe.h"
#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::test;

namespace {

// Runs releases through the real list form and dialog, and reads back what reached the schema.
// Libera fills a new record of the list form's MainTable, Grava posts it inside a transaction, and
// Gravada turns the stored row into one slash-separated string that the tests compare. Bands,
// permissions and the table type are plain rows, so a test sets them up before it saves. Expected
// messages and modals are registered before the action that raises them. One list form is made on
// first use, shared by the calls of a test and freed in TearDown.
class PriceReleaseTest : public OrdersTest {
protected:
    // Product 1 costs 100 in table 30, the figure the discounts below are worked from: a release
    // at 90 is 10 % off and one at 80 is 20 %. The cost of 60 comes back in the table price
    // lookup.
    PriceReleaseTest() {
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_PRECO (SEQUENCIAL_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO,"
            " SEQUENCIAL_PRODUTO, PRECO, PRECO_CUSTO, VENDA_LIBERADA) VALUES (1, 30, 1, 100, 60, "
            "1)");
    }
    // The form goes first, while the base fixture is still up. The global is cleared even when no
    // form was made, so no later test finds a pointer to a freed form.
    void TearDown() override {
        if (liberacao != nullptr) {
            ui::Free(liberacao);
            liberacao = nullptr;
        }
        F_LiberacaoPreco = nullptr;
        OrdersTest::TearDown();
    }
    // The form is created once, but the search runs on every call. Rows changed by direct SQL
    // since the last call are therefore read again, which the edit test needs.
    TF_LiberacaoPreco& Lista() {
        if (liberacao == nullptr) {
            liberacao = ui::App().CreateForm<TF_LiberacaoPreco>();
            F_LiberacaoPreco = liberacao;
        }
        liberacao->DBLookupComboBox1.SetKeyValue(1);
        liberacao->B_LocalizaClick(&liberacao->B_Localiza);
        return *liberacao;
    }
    // A band counts for a user through its second row. The name goes in with blanks around it, yet
    // the bands still apply to the user stored as TESTE, so the match must not depend on those
    // blanks.
    void Faixa(int id, double minimo, double maximo, const char* tipo = "P") {
        Exec("INSERT INTO VELTA_VEN.FAIXA_LIBERACAO_PRECO VALUES (" + std::to_string(id) + ", " +
             std::to_string(minimo) + ", " + std::to_string(maximo) + ", '" + tipo + "')");
        Exec("INSERT INTO VELTA_VEN.FAIXA_LIBERACAO_PRECO_USER VALUES (" + std::to_string(id) +
             ", ' TESTE ')");
    }
    // A new release of product 1 under table 3 for client 10 and agent 20
    // at `preco` (the table price is 100), posted and written as the
    // dialog's save does. True when it was stored.
    bool Libera(double preco, const std::function<void(db::Query&)>& muda = {}) {
        db::Query& q = Lista().MainTable;
        q.Insert();
        q.FieldByName("CODIGO_CLIENTE").SetAsInteger(10);
        q.FieldByName("CODIGO_REPRESENTANTE").SetAsInteger(20);
        q.FieldByName("SEQUENCIAL_TABELA_PRECO").SetAsInteger(30);
        // The table appears twice in the record: key 30 and the number "3" that a user types. The
        // rule on a missing table is tested by changing the number alone.
        q.FieldByName("Número Tabela").SetAsString("3");
        q.FieldByName("SEQUENCIAL_PRODUTO").SetAsInteger(1);
        q.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").SetAsInteger(40);
        // The discount is measured from this field, so it is filled by hand here: 80 against 100
        // gives the 20% quoted in the refusal.
        q.FieldByName("PRECO_ANTERIOR").SetAsFloat(100);
        q.FieldByName("PRECO_LIBERADO").SetAsFloat(preco);
        // Runs after the defaults and before the post, so a case can overwrite any field set
        // above.
        if (muda)
            muda(q);
        return Grava(q);
    }
    bool Grava(db::Query& q) { return GravaEmTransacao(q); }
    // Reads "previous/released/out of band/user/condition", so "100/80/1/TESTE/0" is a release
    // from 100 to 80 stored by permission and without a condition. NVL shows a missing condition
    // as 0, and decimals come with a comma. With no row the text is empty, which is how a refusal
    // is checked. There is no WHERE, so callers keep at most one row in the table.
    std::string Gravada() {
        return rtl::VarToStr(Scalar(
            "SELECT PRECO_ANTERIOR || '/' || PRECO_LIBERADO || '/' || LIBERADO_PRECO_FORA_ALCADA"
            " || '/' || USUARIO || '/' || NVL(SEQUENCIAL_CONDICAO_PAGAMENTO, 0)"
            " FROM VELTA_VEN.LIBERACAO_PRECO"));
    }

    // Owned by the fixture as a raw pointer; F_LiberacaoPreco points at the same form.
    TF_LiberacaoPreco* liberacao = nullptr;
};

// Each case starts from empty bands and releases, so its outcome depends on its own row of the
// table alone.
TEST_F(PriceReleaseTest, TheAuthorityBandsDecideADiscount) {
    struct Caso {
        const char* nome;
        double preco;
        int permiteFora;
        std::vector<std::tuple<double, double, const char*>> faixas;
        const char* recusa;  // nullptr: stored
        const char* gravada;
    };
    // A refusal has two wordings. With no band at all it names no discount; with bands that do not
    // fit it quotes the discount, in percent or in value according to the last band tried. A price
    // of 70 is 30 % off and 30 in value, outside both 0..10 and 15..25.
    const Caso casos[] = {
        // A price not below the previous one skips the bands.
        {"sem desconto", 100, 0, {}, nullptr, "100/100/0/TESTE/0"},
        {"acima", 120, 0, {}, nullptr, "100/120/0/TESTE/0"},
        // Both limits of a band are inside.
        {"limite maximo", 90, 0, {{0, 10, "P"}}, nullptr, "100/90/0/TESTE/0"},
        {"limite minimo", 95, 0, {{5, 10, "P"}}, nullptr, "100/95/0/TESTE/0"},
        // 10.004 % is 10.00 % once rounded to two decimals.
        {"arredondado", 89.996, 0, {{0, 10, "P"}}, nullptr, "100/89,996/0/TESTE/0"},
        // No band: the permission stores it out of band, else refused.
        {"sem faixa com permissao", 80, 1, {}, nullptr, "100/80/1/TESTE/0"},
        {"sem faixa", 80, 0, {}, "Usuário não tem permissão para liberação de preço.", nullptr},
        {"fora da faixa com permissao", 80, 1, {{0, 10, "P"}}, nullptr, "100/80/1/TESTE/0"},
        {"fora da faixa",
         80,
         0,
         {{0, 10, "P"}},
         "Usuário não tem permissão de liberação de preço de 20%",
         nullptr},
        // Each band weighs its own kind of discount: 20 in value is inside
        // 0..25; the value band, last, words the refusal.
        {"faixa de valor", 80, 0, {{0, 10, "P"}, {15, 25, "V"}}, nullptr, "100/80/0/TESTE/0"},
        {"fora da faixa de valor",
         70,
         0,
         {{0, 10, "P"}, {15, 25, "V"}},
         "Usuário não tem permissão de liberação de preço de R$ ",
         nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A row left by the previous case would be read by Gravada and make a refused release look
        // stored.
        Exec("DELETE FROM VELTA_VEN.LIBERACAO_PRECO");
        Exec("DELETE FROM VELTA_VEN.FAIXA_LIBERACAO_PRECO");
        Exec("DELETE FROM VELTA_VEN.FAIXA_LIBERACAO_PRECO_USER");
        // No WHERE: every employee gets the value, and each case writes it, so a permission
        // granted by one case does not leak into the next.
        Exec("UPDATE VELTA_RH.FUNCIONARIO SET PERMITE_PREC_FORA_FX_LIBERACAO = " +
             std::to_string(c.permiteFora));
        // Ids restart at 1 because the bands were just deleted. They follow the order of the
        // case's list, which matters where the last band words the refusal.
        int id = 1;
        for (const auto& [minimo, maximo, tipo] : c.faixas)
            Faixa(id++, minimo, maximo, tipo);
        if (c.recusa != nullptr)
            ui->ExpectMessageContaining(c.recusa);
        EXPECT_EQ(Libera(c.preco), c.recusa == nullptr);
        EXPECT_EQ(Gravada(), c.gravada != nullptr ? c.gravada : "");
        ui.Verify();
    }
}

// The band 0..50 accepts the 10 % discount of every save here, so any refusal comes from the rules
// that run after the bands.
TEST_F(PriceReleaseTest, TableConditionAndQuantityRulesRunAfterABandAccepts) {
    Faixa(1, 0, 50);
    // A unit-priced table stores no condition, even one entered.
    ASSERT_TRUE(Libera(90));
    // Libera entered condition 40, yet 0 is read back: the condition was dropped on the way to the
    // table.
    EXPECT_EQ(Gravada(), "100/90/0/TESTE/0");
    Exec("DELETE FROM VELTA_VEN.LIBERACAO_PRECO");

    struct Caso {
        const char* preparo;
        const char* mensagem;
        std::function<void(db::Query&)> muda;
    };
    // The updates stay in force from one case to the next, so each sets TIPO_PRECO again. An empty
    // `muda` leaves Libera's defaults as they are. In the last case both the table and the record
    // ask for variation while no quantity is given.
    const Caso casos[] = {
        {"UPDATE VELTA_VEN.TABELA_PRECO SET TIPO_PRECO = 'UN'",
         "Tabela de Preço não existente ou não permitida para a empresa selecionada! ",
         [](db::Query& q) { q.FieldByName("Número Tabela").SetAsString("999"); }},
        // A table by condition that does not list the order's condition.
        {"UPDATE VELTA_VEN.TABELA_PRECO SET TIPO_PRECO = 'CA'",
         "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !",
         nullptr},
        {"UPDATE VELTA_VEN.TABELA_PRECO SET TIPO_PRECO = 'UN', VARIACAO_UNIDADE_VENDIDA = 1",
         "A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por favor "
         "verifique.",
         [](db::Query& q) { q.FieldByName("VARIACAO_UNIDADE_VENDIDA").SetAsInteger(1); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        Exec(c.preparo);
        ui->ExpectMessage(c.mensagem);
        EXPECT_FALSE(Libera(90, c.muda));
        // The message alone would not prove the refusal; the table must also have stayed empty.
        EXPECT_TRUE(Scalar("SELECT COUNT(*) FROM VELTA_VEN.LIBERACAO_PRECO").AsFloat() == 0);
        ui.Verify();
    }
    // The same condition once the table lists it.
    Exec("UPDATE VELTA_VEN.TABELA_PRECO SET TIPO_PRECO = 'CA', VARIACAO_UNIDADE_VENDIDA = 0");
    Exec(
        "INSERT INTO VELTA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO,"
        " SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (30, 40)");
    EXPECT_TRUE(Libera(90));
    // The same entry that gave 0 under the unit-priced table now keeps its condition, 40.
    EXPECT_EQ(Gravada(), "100/90/0/TESTE/40");
}

// The previous price must stay the 100 of the first save. Taken again from the table it would be
// 200, and 95 against 200 is 52.5 % off, outside the band 0..50; against 100 it is 5 %.
TEST_F(PriceReleaseTest, AnEditKeepsThePreviousPricesAndRecordsTheUser) {
    Faixa(1, 0, 50);
    ASSERT_TRUE(Libera(90));
    Exec("UPDATE VELTA_VEN.ITEM_PRECO SET PRECO = 200");
    // With the user blanked, the TESTE read back at the end can only have been written by the
    // edit.
    Exec("UPDATE VELTA_VEN.LIBERACAO_PRECO SET USUARIO = NULL");
    // Searching again loads the row as the two updates left it, before it is put into edit.
    db::Query& q = Lista().MainTable;
    ASSERT_FALSE(q.IsEmpty());
    q.Edit();
    q.FieldByName("PRECO_LIBERADO").SetAsFloat(95);
    ASSERT_TRUE(Grava(q));
    EXPECT_EQ(Gravada(), "100/95/0/TESTE/0");
}

TEST_F(PriceReleaseTest, TheTablePriceFollowsQuantityBandsAdditionAndDiscountLimit) {
    Exec(
        "UPDATE VELTA_VEN.ITEM_PRECO SET PRECO = 100, DESCONTO = 10, PERMITE_DESCONTO = 1,"
        " FAIXA1 = 10, FAIXA2 = 20, FAIXA3 = 30, VLR_DESCONTO_FAIXA = 5, VLR_DESCONTO_FAIXA2 = 3,"
        " VLR_DESCONTO_FAIXA3 = 1");
    Exec(
        "INSERT INTO VELTA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO,"
        " SEQUENCIAL_CONDICAO_PAGAMENTO, ACRESCIMO, PRECISAO, LIMITE_DESCONTO)"
        " VALUES (30, 40, 10, 2, 0)");
    struct Caso {
        int varia;
        double quantidade;
        double preco;
    };
    // Without variation: the undiscounted price plus 10 %. With it: the net
    // price (90) plus the band's value, then plus 10 %.
    const Caso casos[] = {{0, 0, 110}, {1, 10, 104.5}, {1, 15, 102.3}, {1, 21, 100.1}};
    for (const Caso& c : casos) {
        Exec("UPDATE VELTA_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = " +
             std::to_string(c.varia));
        const orders::PrecoTabelaLiberacao p = orders::consultaPrecoTabela(30, 1, 40, c.quantidade);
        ASSERT_TRUE(p.encontrado);
        EXPECT_EQ(p.preco, velta::rtl::Currency::FromDouble(c.preco)) << c.quantidade;
        // The cost stays at 60.00: neither the quantity band nor the condition's addition touches
        // it.
        EXPECT_EQ(p.precoCusto, velta::rtl::Currency::FromCents(6000));
        EXPECT_EQ(p.vendaLiberada, 1);
    }
    // Product 2 has no price in table 30, which is reported through the flag and not by an
    // exception.
    EXPECT_FALSE(orders::consultaPrecoTabela(30, 2, 40, 0).encontrado);
}

TEST_F(PriceReleaseTest, AnOrderItemOpensItsReleaseWithTheKeysLockedAndTheTablePrice) {
    // No band is inserted in this test, so the out-of-band permission is what lets 80 against 100
    // be stored. It is also why the flag read back below is 1.
    Exec(
        "UPDATE VELTA_RH.FUNCIONARIO SET PERMITE_LIBERAR_PRECO_VENDA = 1,"
        " PERMITE_PREC_FORA_FX_LIBERACAO = 1");
    Pedido(1, "A", 0);
    Item(11, 1);
    NoDetalhe([this](TF_DigitacaoPedidoDetalhe& d) {
        ASSERT_TRUE(d.btnLiberarPrecoVenda.Visible());
        // Registered before the click, because the handler runs while the dialog is open and has
        // to close it by saving.
        ui->ExpectModal("TF_LiberacaoPrecoDetalhe", [](ui::Form& f) {
            auto& l = static_cast<TF_LiberacaoPrecoDetalhe&>(f);
            db::Dataset& r = *l.MainTable;
            EXPECT_EQ(r.State(), db::DatasetState::Insert);
            EXPECT_FALSE(l.DBEdit3.Enabled());
            EXPECT_FALSE(l.DBEdit2.Enabled());
            EXPECT_FALSE(l.SpeedButton1.Enabled());
            EXPECT_TRUE(l.DBEdit4.Enabled());
            EXPECT_EQ(r.FieldByName("CODIGO_CLIENTE").AsFloat(), 10);
            EXPECT_EQ(r.FieldByName("CODIGO_REPRESENTANTE").AsFloat(), 20);
            // The two prices have different sources: the previous one is the table's 100, while
            // the released one is proposed as 12.5 and then overwritten.
            EXPECT_EQ(r.FieldByName("PRECO_ANTERIOR").AsFloat(), 100);
            EXPECT_EQ(r.FieldByName("PRECO_LIBERADO").AsFloat(), 12.5);
            r.FieldByName("PRECO_LIBERADO").SetAsFloat(80);
            Click(l.B_Grava);
        });
        d.btnLiberarPrecoVenda.SetEnabled(true);
        Click(d.btnLiberarPrecoVenda);
        // The dialog object outlives its closing, so what the order screen handed over must be
        // emptied, or it would still be there at the next opening.
        EXPECT_TRUE(F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.empty());
        EXPECT_EQ(
            rtl::VarToStr(Scalar("SELECT SEQUENCIAL_ITEM_PEDIDO || '/' ||"
                                 " LIBERADO_PRECO_FORA_ALCADA FROM VELTA_VEN.LIBERACAO_PRECO")),
            "11/1");
        // A second press opens the same release for change.
        ui->ExpectModal("TF_LiberacaoPrecoDetalhe", [](ui::Form& f) {
            auto& l = static_cast<TF_LiberacaoPrecoDetalhe&>(f);
            EXPECT_EQ(l.MainTable->State(), db::DatasetState::Edit);
            // The stored release holds 80, yet 12.5 is shown again: opening from the item proposes
            // the same price for a change as for a new release.
            EXPECT_EQ(l.MainTable->FieldByName("PRECO_LIBERADO").AsFloat(), 12.5);
            l.MainTable->FieldByName("PRECO_LIBERADO").SetAsFloat(85);
            Click(l.B_Grava);
        });
        Click(d.btnLiberarPrecoVenda);
        // A count of 1 shows that the second save changed the row instead of adding another, which
        // also makes MAX simply its price.
        EXPECT_EQ(rtl::VarToStr(Scalar("SELECT COUNT(*) || '/' || MAX(PRECO_LIBERADO)"
                                       " FROM VELTA_VEN.LIBERACAO_PRECO")),
                  "1/85");
    });
}

TEST_F(PriceReleaseTest, AMixOrderWithARemainingQuantityLaunchesNoRelease) {
    Exec("UPDATE VELTA_RH.FUNCIONARIO SET PERMITE_LIBERAR_PRECO_VENDA = 1");
    // The planned 100 exceeds what item 11 takes up, so a quantity remains and the button answers
    // with a message. No modal is expected.
    Pedido(1, "A", 0, "QUANTIDADE_PREVISTA = 100");
    Item(11, 1);
    NoDetalhe([this](TF_DigitacaoPedidoDetalhe& d) {
        ui->ExpectMessage(
            "Não é permitido lançar Liberação de Preço enquanto a quantidade restante for maior "
            "que zero");
        d.btnLiberarPrecoVenda.SetEnabled(true);
        Click(d.btnLiberarPrecoVenda);
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA_VEN.LIBERACAO_PRECO").AsFloat(), 0);
}

TEST_F(PriceReleaseTest, TheDialogsAgentAndClientSearchesListTheirEntities) {
    ui::Owned<TF_PesquisaGlobal5> pesquisa(ui::Create<TF_PesquisaGlobal5>(nullptr));
    // The search buttons work through this global. It is set back to null at the end, before the
    // owned form is destroyed.
    F_PesquisaGlobal5 = pesquisa.get();
    TF_LiberacaoPreco& l = Lista();
    ui->ExpectModal("TF_LiberacaoPrecoDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_LiberacaoPrecoDetalhe&>(f);
        struct Caso {
            ui::SpeedButton* botao;
            const char* campo;
            double codigo;
        };
        // The codes expected are those of the entities, 200 and 100, not the agent code 20 and
        // client code 10 used elsewhere.
        for (const Caso& c : {Caso{&d.SpeedButton2, "CODIGO_ENTIDADE_REPRESENTANTE", 200},
                              Caso{&d.SpeedButton8, "CODIGO_ENTIDADE_CLIENTE", 100}}) {
            // This modal opens inside the handler of the outer one. Capturing `c` by reference
            // holds, as the click below runs the handler within the same pass of the loop.
            ui->ExpectModal("TF_PesquisaGlobal5", [&](ui::Form&) {
                EXPECT_EQ(pesquisa->Query.RecordCount(), 1) << c.campo;
                Click(pesquisa->B_OK);
            });
            Click(*c.botao);
            EXPECT_EQ(l.MainTable.FieldByName(c.campo).AsFloat(), c.codigo);
        }
        // The product search lists the products of the release's table,
        // the table bound as a parameter.
        l.MainTable.FieldByName("SEQUENCIAL_TABELA_PRECO").SetAsInteger(30);
        ui->ExpectModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
            ASSERT_EQ(pesquisa->Query.RecordCount(), 1);
            EXPECT_EQ(
                pesquisa->Query.Fields(0).AsFloat(),
                Scalar("SELECT CODIGO_PRODUTO FROM VELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 1")
                    .AsFloat());
            // Escape leaves without choosing; the listing itself is what is checked.
            PressKey(p, ui::VK_ESCAPE);
        });
        d.SpeedButton1Click(&d.SpeedButton1);
        // Drops the record begun by B_NovoClick, so that the dialog closes with nothing pending.
        l.MainTable.Cancel();
        f.Close();
    });
    // Begins the new record and opens the dialog; the handler above runs to its end before this
    // call returns.
    l.B_NovoClick(&l.B_Novo);
    ui.Verify();
    F_PesquisaGlobal5 = nullptr;
}

}  // namespace
