// The order list: the derived situations of an order, the period of the
// search, the situation boxes, the search by order number and the colours.

#include <gtest/gtest.h>

#include "../OrdersFixture.h"
#include "platform/rtl/DateTime.h"

using namespace velta;
using namespace velta::test;

namespace {

TEST(PeriodoPedido, WeeksStartOnMondayAndLastWeekEndsOnSunday) {
    const rtl::TDateTime segunda = rtl::EncodeDate(2026, 12, 14);
    const rtl::TDateTime quinta = rtl::EncodeDate(2026, 12, 17);
    struct Caso {
        int item;
        rtl::TDateTime hoje, inicio, fim;
    };
    for (const Caso& c :
         {Caso{0, quinta, quinta, quinta}, Caso{1, quinta, quinta - 1, quinta - 1},
          Caso{2, quinta, segunda, quinta}, Caso{3, segunda, segunda - 7, segunda - 1},
          Caso{3, quinta, segunda - 7, segunda - 1},
          Caso{4, quinta, rtl::EncodeDate(2026, 12, 1), quinta},
          Caso{5, rtl::EncodeDate(2027, 1, 5), rtl::EncodeDate(2026, 12, 1),
               rtl::EncodeDate(2026, 12, 31)}}) {
        rtl::TDateTime inicio = 0, fim = 0;
        ASSERT_TRUE(PeriodoPedido(c.item, c.hoje + 0.6, inicio, fim)) << c.item;
        EXPECT_EQ(inicio, c.inicio) << "item " << c.item;
        EXPECT_EQ(fim, c.fim) << "item " << c.item;
    }
    rtl::TDateTime inicio = 0, fim = 0;
    EXPECT_FALSE(PeriodoPedido(6, quinta, inicio, fim));
}

class OrderListTest : public OrdersTest {};

TEST_F(OrderListTest, SituationsFollowTheirTableOfCases) {
    // No items: incomplete.
    Pedido(1, "E", 1);
    // Closed, pending approval, under the agent's minimum of 100: incomplete
    // without automatic cuts (the client has no species of its own).
    Pedido(2, "E", 1);
    Item(21, 2, "QUANTIDADE = 1");
    // Closed, pending, complete: pending.
    Pedido(3, "E", 1);
    Item(31, 3);
    // Approved with every item shipped (nothing weighed): shipped.
    Pedido(4, "A", 1);
    Item(41, 4, "EXPEDIDO = 1, QUANTIDADE_EXPEDIDO = 10");
    // Approved with a shipped quantity on one item of two: in expedition.
    Pedido(5, "A", 1);
    Item(51, 5, "QUANTIDADE_EXPEDIDO = 4");
    Item(52, 5);
    Pedido(6, "A", 1);
    Item(61, 6);
    // A consult that failed at SEFAZ: incomplete even when complete.
    Pedido(7, "A", 1, "SITUACAO_SINTEGRA = 'N'");
    Item(71, 7);
    Pedido(8, "C", 1);
    Item(81, 8);
    // Invoiced whose invoice was cancelled: still invoiced.
    Pedido(9, "F", 1);
    Item(91, 9);
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA,"
        " SEQUENCIAL_PEDIDO, SITUACAO) VALUES (1, 1, 501, 9, 'C')");
    Pedido(10, "R", 1);
    Item(101, 10);
    Abre();
    PesquisaTudo();
    EXPECT_EQ(Lista(),
              "10:Reprovado 9:Faturado 8:Cancelado 7:Incompleto 6:Aprovado 5:Em Expedição "
              "4:Expedido 3:Pendente 2:Incompleto 1:Incompleto");
    EXPECT_EQ(Lista("CONDICAO_PEDIDO"),
              "10:ABERTO 9:FATURADO 8:CANCELADO 7:ABERTO 6:ABERTO 5:ABERTO 4:ABERTO 3:ABERTO "
              "2:ABERTO 1:ABERTO");
    EXPECT_EQ(Lista("VALOR_TOTAL"), "10:125 9:125 8:125 7:125 6:125 5:250 4:125 3:125 2:12,5 1:0");
    EXPECT_EQ(Lista("SITUACAO_PEDIDO"), "10:C 9:C 8:CA 7:C 6:C 5:C 4:C 3:C 2:E 1:E");

    // With automatic cuts the order under the minimum is pending.
    Exec("UPDATE VELTA_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 1");
    lista->Pesquisa();
    EXPECT_EQ(lista->SituacaoPedido(2), "Pendente");
    // So is it, without cuts, when the client has exactly one species: none
    // of the rows applies and the situation is empty.
    Exec("UPDATE VELTA_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 0");
    Exec(
        "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA_CLIENTE (ID_ESPECIE_COBRANCA, CODIGO_CLIENTE)"
        " VALUES (50, 10)");
    EXPECT_EQ(lista->SituacaoPedido(2), "");
}

TEST_F(OrderListTest, OrderNumberEqualsIgnoresPeriodAndBoxesAndEnterOpensTheOnlyMatch) {
    Pedido(1, "A", 0, {}, -30);
    Item(11, 1);
    Pedido(2, "A", 0);
    Abre();
    EXPECT_EQ(Lista(), "");  // empty until the first search
    lista->cbIncompletos.SetChecked(false);
    lista->cbTodasSituacoes.SetChecked(false);
    Fill(lista->Word_Search, "1");
    ui->ExpectModal("TF_DigitacaoPedidoDetalhe", [](ui::Form& detalhe) {
        auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(detalhe);
        EXPECT_EQ(d.DBText13.Caption(), "1");
        EXPECT_FALSE(d.DBEdit4.Enabled());
        EXPECT_FALSE(d.DBEdit1.Enabled());
        LargaCabecalho(d);
        d.Close();
    });
    PressKey(*lista, ui::VK_RETURN);
    EXPECT_EQ(Lista(), "1:Incompleto");
}

TEST_F(OrderListTest, SituationBoxesFilterAndNoneTickedListsAll) {
    Pedido(1, "A", 1);
    Item(11, 1);
    Pedido(2, "C", 1);
    Pedido(3, "E", 0);
    Abre();
    PesquisaTudo();
    EXPECT_EQ(Lista(), "3:Incompleto 2:Cancelado 1:Aprovado");
    Click(lista->cbTodasSituacoes);  // unticks all eight
    EXPECT_FALSE(lista->cbAprovados.Checked());
    lista->Pesquisa();
    EXPECT_EQ(Lista(), "3:Incompleto 2:Cancelado 1:Aprovado");
    Click(lista->cbAprovados);
    Click(lista->cbCancelados);
    lista->Pesquisa();
    EXPECT_EQ(Lista(), "2:Cancelado 1:Aprovado");
    EXPECT_FALSE(lista->cbTodasSituacoes.Checked());
}

TEST_F(OrderListTest, UserWithoutEmployeeRowSeesNoOrdersAndRegionsLimitTheOthers) {
    Pedido(1, "A", 0, "SEQUENCIAL_REGIAO_VENDA = 7");
    Pedido(2, "A", 0, "SEQUENCIAL_REGIAO_VENDA = 8");
    Exec("UPDATE VELTA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 0");
    Exec("INSERT INTO VELTA_FIN.REGIAO_USUARIO (ID_REGIAO_VENDA, USERNAME) VALUES (7, 'TESTE')");
    // A user name with a wildcard must not reach another user's row.
    Exec("INSERT INTO VELTA_FIN.REGIAO_USUARIO (ID_REGIAO_VENDA, USERNAME) VALUES (8, 'T_STE')");
    Abre();
    PesquisaTudo();
    EXPECT_EQ(Lista(), "1:Incompleto");
    Exec("DELETE FROM VELTA_RH.FUNCIONARIO");
    lista->Pesquisa();
    EXPECT_EQ(Lista(), "");
}

TEST_F(OrderListTest, RowsTakeTheColourOfTheirSituation) {
    EXPECT_EQ(CorSituacaoPedido("Pendente"), 16748574);
    EXPECT_EQ(CorSituacaoPedido("Incompleto"), ui::clRed);
    EXPECT_EQ(CorSituacaoPedido("Em Expedição"), 8453888);
    EXPECT_EQ(CorSituacaoPedido("Cancelado"), 9175180);
    EXPECT_EQ(CorSituacaoPedido("Reprovado"), 2650111);
    Pedido(1, "C", 1);
    Abre();
    PesquisaTudo();
    ui::CellStyle estilo;
    lista->view_Pedido.OnGetContentStyle(lista->view_Pedido, 0, nullptr, estilo);
    EXPECT_EQ(estilo.TextColor, 9175180);
}

}  // namespace

// The period takes whole days of the emission date, or of the billing date
// for "Faturados": from the first day's midnight to the last day's end.
TEST_F(OrderListTest, ThePeriodTakesWholeDaysOfTheChosenDate) {
    // Emitted: the evening before, the first midnight, the last evening, the
    // next midnight. Billed: 1 and 4 within the period, 2 and 3 never.
    Pedido(1, "A", 0,
           "DATA_EMISSAO = TRUNC(SYSDATE) - 3 + 0.9999, "
           "DATA_FATURAMENTO = TRUNC(SYSDATE) - 2 + 0.5");
    Pedido(2, "A", 0, "DATA_EMISSAO = TRUNC(SYSDATE) - 2");
    Pedido(3, "A", 0, "DATA_EMISSAO = TRUNC(SYSDATE) - 1 + 0.9999");
    Pedido(4, "A", 0, "DATA_EMISSAO = TRUNC(SYSDATE), DATA_FATURAMENTO = TRUNC(SYSDATE) - 1");
    Abre();
    lista->ComboPeriodo.Select("Periodo Personalizado");
    lista->Data.SetDate(rtl::Date() - 2);
    lista->DataFinal.SetDate(rtl::Date() - 1);
    for (auto [tipo, esperada] :
         {std::pair{0, "3:ABERTO 2:ABERTO"}, std::pair{1, "4:ABERTO 1:ABERTO"}}) {
        lista->ComboTipoData.SetItemIndex(tipo);
        lista->Pesquisa();
        EXPECT_EQ(Lista("CONDICAO_PEDIDO"), esperada) << tipo;
    }
}
