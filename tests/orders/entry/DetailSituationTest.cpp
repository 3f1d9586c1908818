// The order detail's own situation of the order, its colour and the state
// of the screen: the cases in their order, a closed order's locked form, a
// denied invoice giving the observations back, the client order number of
// a store order written at once, and the commission tab's total.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../OrdersFixture.h"

using namespace velta;
using namespace velta::test;

namespace {

// Exercises the detail form against real rows: a test seeds an order and its item, opens the form
// through NoDetalhe, then changes tables with Exec while the form is open. The form's own methods
// and exit handlers are called by hand after such a change, so what is checked is their
// recalculation and not what opening the form did. Results are read from MainTable, from the
// controls or straight from the database, depending on which of them the rule is about.
class DetailSituationTest : public OrdersTest {};

TEST_F(DetailSituationTest, TheSituationFollowsItsCasesInTheirOrder) {
    Pedido(1, "A", 0);
    Item(11, 1);  // 10 units at 12.50: 125.00, the agent's minimum for the species is 100
    // pedido and item are SET lists that the loop completes into an UPDATE, while extra is a whole
    // statement. item and extra may be empty and are then skipped; pedido is appended
    // unconditionally, so it has to hold at least one assignment.
    struct Caso {
        const char* nome;
        std::string pedido;
        std::string item;
        std::string extra;
        const char* situacao;
    };
    // Neighbouring rows differ in little, to pin which test comes first. An unconfirmed SEFAZ
    // state leaves an entered order "Pendente" but turns an approved one "Incompleto". At a price
    // of 5 the item is worth 10 x 5 = 50, under the minimum of 100, hence "Incompleto"; with
    // automatic cuts on, the same price gives "Aprovado", even though the item is marked as
    // shipped.
    const Caso casos[] = {
        {"entered, closed, complete", "SITUACAO = 'E', FECHADO = 1", "", "", "Pendente"},
        {"entered, open", "SITUACAO = 'E', FECHADO = 0", "", "", "Incompleto"},
        {"entered, closed, SEFAZ not confirmed",
         "SITUACAO = 'E', FECHADO = 1, SITUACAO_SINTEGRA = 'N'", "", "", "Pendente"},
        {"approved, closed, SEFAZ not confirmed",
         "SITUACAO = 'A', FECHADO = 1, SITUACAO_SINTEGRA = 'N'", "", "", "Incompleto"},
        {"approved, open", "SITUACAO = 'A', FECHADO = 0", "", "", "Incompleto"},
        {"approved, all shipped with weight", "SITUACAO = 'A', FECHADO = 1",
         "EXPEDIDO = 1, QUANTIDADE_PESO = 180", "", "Em Expedição"},
        {"approved, all shipped without figures", "SITUACAO = 'A', FECHADO = 1", "EXPEDIDO = 1", "",
         "Expedido"},
        {"approved, below the minimum", "SITUACAO = 'A', FECHADO = 1", "VALOR_UNITARIO = 5", "",
         "Incompleto"},
        {"approved, below the minimum, automatic cuts", "SITUACAO = 'A', FECHADO = 1",
         "VALOR_UNITARIO = 5, EXPEDIDO = 1",
         "UPDATE VELTA_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 1", "Aprovado"},
        {"mix table without a kind never pends", "SITUACAO = 'E', FECHADO = 1", "",
         "UPDATE VELTA_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 1, TIPO_QTDE_NEGOCIADA = "
         "NULL",
         ""},
        {"billed", "SITUACAO = 'F', FECHADO = 1", "", "", "Faturado"},
        {"cancelled", "SITUACAO = 'C', FECHADO = 1", "", "", "Cancelado"},
    };
    NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            // The same form and rows serve the whole table, so whatever a case may switch on is
            // put back first. Otherwise the automatic cuts of one case would still excuse the
            // minimum in the next.
            Exec("UPDATE VELTA_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 0");
            Exec("UPDATE VELTA_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 0");
            // This has to run before the case's own SET list, because two cases overwrite it with
            // 'N'.
            Exec("UPDATE VELTA_VEN.PEDIDO SET SITUACAO_SINTEGRA = 'H'");
            Exec("UPDATE VELTA_VEN.PEDIDO SET " + c.pedido);
            Exec(
                "UPDATE VELTA_VEN.ITEM_PEDIDO SET EXPEDIDO = 0, QUANTIDADE_PESO = NULL,"
                " QUANTIDADE_EXPEDIDO = NULL, VALOR_UNITARIO = 12.5");
            if (!c.item.empty())
                Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET " + c.item);
            // Runs after the resets, which would otherwise undo the flag it sets.
            if (!c.extra.empty())
                Exec(c.extra);
            d.atualizaSituacao();
            EXPECT_EQ(d.MainTable->FieldByName("SITUACAO_PED").AsString(), c.situacao);
        }
    });
}

TEST_F(DetailSituationTest, TheTextTakesTheColourOfItsSituation) {
    Pedido(1, "A", 1);
    Item(11, 1);
    NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
        d.atualizaSituacao();
        ASSERT_EQ(d.MainTable->FieldByName("SITUACAO_PED").AsString(), "Aprovado");
        // The colour is packed with the first component in the lowest byte: 255 << 16 is 0xFF0000,
        // and 60, 179, 113 below gives 0x71B33C.
        EXPECT_EQ(d.txtSituacaoPedido.Font().FontColor, static_cast<ui::Color>(255 << 16));
        // The same figures as the "all shipped with weight" case above, so the situation moves to
        // "Em Expedição" and the colour must move with it.
        Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1, QUANTIDADE_PESO = 180");
        d.atualizaSituacao();
        EXPECT_EQ(d.txtSituacaoPedido.Font().FontColor,
                  static_cast<ui::Color>(60 | (179 << 8) | (113 << 16)));
    });
}

TEST_F(DetailSituationTest, AClosedOrderLocksTheFormAndADeniedInvoiceGivesTheObservationsBack) {
    Pedido(1, "A", 1);
    Item(11, 1);
    NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
        // Reopening and leaving stay possible on a closed order; without those two buttons the
        // user would be stuck in a locked form.
        d.ajustaTelaSituacao();
        EXPECT_EQ(d.B_FecharPedido.Caption(), "&Reabrir");
        EXPECT_TRUE(d.B_FecharPedido.Enabled());
        EXPECT_TRUE(d.B_Sair.Enabled());
        EXPECT_FALSE(d.B_Grava.Enabled());
        EXPECT_FALSE(d.exibeMensagem);
        // The invoice is reached in two steps: the outgoing note 71 names order 1, and the fiscal
        // note 81 names note 71. Both rows are needed for the form to find the 'D'.
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES "
            "(71, 1)");
        Exec(
            "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA, SITUACAO,"
            " TIPO_DOCUMENTO) VALUES (81, 71, 'D', 1)");
        // The second call runs on the form that the first one locked, so the method has to enable
        // controls again as well as disable them.
        d.ajustaTelaSituacao();
        EXPECT_TRUE(d.B_Grava.Enabled());
        EXPECT_TRUE(d.memoObservacaoPedido.Enabled());
        EXPECT_TRUE(d.exibeMensagem);
    });
}

TEST_F(DetailSituationTest, AStoreOrdersClientNumberIsWrittenAtOnceUntilItsInvoiceIsAuthorised) {
    // The origin column is what makes this a store order; closing a distributed order fills the
    // same column in the orders it creates.
    Pedido(1, "A", 0, "SEQUENCIAL_PEDIDO_ORIGEM = 9");
    Item(11, 1);
    NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_TRUE(d.pedidoFilhoSemNotaAutorizada());
        d.MainTable->FieldByName("PEDIDO_CLIENTE").SetAsString("PC-0042");
        // Nothing here posts MainTable, so the value found in the table next was written by the
        // exit handler itself.
        d.DBEdit12Exit(&d.DBEdit12);
        EXPECT_EQ(Scalar("SELECT PEDIDO_CLIENTE FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1")
                      .AsString(),
                  "PC-0042");
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES "
            "(71, 1)");
        Exec(
            "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA, SITUACAO,"
            " TIPO_DOCUMENTO) VALUES (81, 71, 'A', 1)");
        EXPECT_FALSE(d.pedidoFilhoSemNotaAutorizada());
        d.MainTable->FieldByName("PEDIDO_CLIENTE").SetAsString("PC-0043");
        d.DBEdit12Exit(&d.DBEdit12);
        // The field holds PC-0043 but the row must keep PC-0042, the last number accepted before
        // the invoice was authorised.
        EXPECT_EQ(Scalar("SELECT PEDIDO_CLIENTE FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1")
                      .AsString(),
                  "PC-0042");
        // Drops the refused number, so that it is not still pending when the form closes.
        d.MainTable->Cancel();
    });
}

TEST_F(DetailSituationTest, TheCommissionTabAddsCreditsAndSubtractsDebits) {
    Pedido(1, "A", 0);
    Item(11, 1);
    Exec(
        "INSERT INTO VELTA_FIN.ESPECIE_COMISSAO (ID_ESPECIE_COMISSAO, DESCRICAO) VALUES (1, "
        "'Venda')");
    // Rows 1 and 2 belong to order 1 and give 50 - 10 = 40. Row 3 belongs to order 2; if the
    // filter by order were lost, the count would be 3 and the total 89,95.
    for (const char* linha :
         {"(1, 1, 'C', 1000, 5, 50)", "(2, 1, 'D', 200, 5, 10)", "(3, 2, 'C', 999, 5, 49.95)"})
        Exec(std::string("INSERT INTO VELTA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE,"
                         " SEQUENCIAL_PEDIDO, OPERACAO, VALOR_BASE, ALIQUOTA_COMISSAO,"
                         " VALOR_COMISSAO) VALUES ") +
             linha);
    NoDetalhe([&](TF_DigitacaoPedidoDetalhe& d) {
        d.PageControl1.SetActivePage(&d.tabComissao);
        // The handler is called after the page is set, so that it finds the commission tab active.
        d.PageControl1Change(&d.PageControl1);
        EXPECT_EQ(d.Q_ItemComissao.RecordCount(), 2);
        EXPECT_EQ(d.lblTotalComissao.Caption(), "40,00");
    });
}

}  // namespace
