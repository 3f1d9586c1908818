// The manual invoice ("Gera Nota Fiscal") of a load of two orders: an item
// of a product outside the orders is refused, "Detalhes" shows the load's
// invoiced notes, closing with fewer invoices
// than orders is refused and changes nothing, an item beyond the product's
// balance or without its ICMS group row is refused, and a client without
// its Sintegra query for the order gets no invoice.

#include <gtest/gtest.h>

#include "ConsoleFixture.h"
#include "billing/invoice_editor/U_Gera_Nota_Saida.h"
#include "billing/invoice_editor/U_Gera_Nota_Saida_Produto.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "platform/rtl/DateTime.h"

using namespace velta;
using namespace velta::test;

namespace {

// Opens the billing console on load 310, which has two orders of the same client, 3101 and 3102.
// The tests register a handler for the invoice window and then click b_distribuir; the handler
// runs while that window is open, so most checks sit inside it and the nested handlers serve the
// item window.
class GeraNotaSaidaRecusasTest : public ConsoleTest {
protected:
    void SetUp() override {
        Empresa(1, "Frigorífico Marchant", "FRIG");
        Exec("INSERT INTO VELTA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'SP', 1)");
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF) VALUES (10, "
            "'Açougue Dez', 'SP')");
        Exec(
            "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) "
            "VALUES (1, 'VENDA')");
        Exec(
            "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
            "CODIGO_UNIDADE_MEDIDA, ID_GRUPO_ICMS) VALUES (1, 101, 'DIANTEIRO BOI', 'KG', 1)");
        // This row joins the product's ICMS group 1 with the orders' category 1. The balance test
        // deletes it to have an item refused.
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, ID_GRUPO_ICMS, "
            "SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, CODIGO_SITUACAO_TRIBUTARIA, "
            "CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ICMS) VALUES (1, 1, 1, 1, '000', 5101, 12)");
        Romaneio(310);
        for (int pedido : {3101, 3102})
            Pedido(pedido, 310, "F", "CODIGO_CLIENTE = 10, SEQUENCIAL_CATEGORIA_PEDIDO = 1");
        // Only order 3101 gets the product: three units at 12.50. This 3 is the balance that the
        // item window checks against.
        Exec(
            "UPDATE VELTA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 1, QUANTIDADE_EXPEDIDO = 3, "
            "QUANTIDADE_FATURAR = 3, VALOR_UNITARIO = 12.5, TIPO_UNIDADE_MEDIDA = 'P' WHERE "
            "SEQUENCIAL_PEDIDO = 3101");
        // One lot for each of the three units, each with a weight of 10 and packaging of 0.5.
        for (int l = 1; l <= 3; ++l)
            Exec(
                "INSERT INTO VELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, "
                "SEQUENCIAL_ITEM_PEDIDO, PESO, PESO_EMBALAGEM, DISTRIBUIDO) VALUES (" +
                std::to_string(l) + ", 3101, 10, 0.5, 0)");
        TF_Faturamento& c = Abre();
        // Ticks all four status filters, so the load is listed whatever its billing state.
        for (ui::KitCheckBox* cb :
             {&c.cbPendentes, &c.cbAptosFaturar, &c.cbFaturados, &c.cbAutorizados})
            cb->SetChecked(true);
        c.B_Localiza.Click();
        // The console works on its current row. If the load is not found, this fatal failure keeps
        // the test body from running on another row.
        ASSERT_TRUE(c.Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(310)));
        c.AdrockDateTimeEdit3.SetDate(rtl::EncodeDate(2026, 12, 1));
    }
    double Num(const std::string& sql) { return Scalar(sql).AsFloat(); }
};

TEST_F(GeraNotaSaidaRecusasTest, DetalhesMostraAsNotasDaCargaEMenosNotasQuePedidosNaoFecha) {
    ui->ExpectModal("TF_Gera_Nota_Saida", [this](ui::Form&) {
        TF_Gera_Nota_Saida& g = *F_Gera_Nota_Saida;
        ui->ExpectModal("TF_Gera_Nota_Saida_Produto", [this](ui::Form&) {
            TF_Gera_Nota_Saida_Produto& d = *F_Gera_Nota_Saida_Produto;
            // A product the load's orders do not have is refused.
            Fill(d.DBEdit1, "555");
            ui->ExpectMessage("Este produto não pertence a este pedido! ");
            Focus(d.DBEdit2);
            Fill(d.DBEdit1, "101");
            Focus(d.DBEdit2);
            Fill(d.DBEdit2, "2");
            Click(d.B_Grava);
        });
        Click(g.b_GerarNota);
        // Inside a handler a failed ASSERT leaves only that handler, not the whole test.
        ASSERT_GT(g.nota_saida, 0);

        ui->ExpectModal("TF_Nota_Faturada", [](ui::Form&) {
            EXPECT_EQ(F_Nota_Faturada->Caption(), "Notas Faturadas  -  Romaneio: 310");
            F_Nota_Faturada->Close();
        });
        Click(g.B_Detalhes);

        // One invoice for two orders: closing is refused and keeps the
        // invoice and the billing.
        ui->ExpectMessage("Deseja Sair?").Answer(ui::mrYes);
        ui->ExpectMessage("Quantidade de Notas inferior à Quantidade de Pedidos! ");
        // The close query is called directly with the flag set to true, so a refusal shows as
        // false and the window stays open for the next steps.
        bool fecha = true;
        g.FormCloseQuery(nullptr, fecha);
        EXPECT_FALSE(fecha);
        EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 310"),
                  1);
        EXPECT_FALSE(Db().InTransaction());

        // Without the second order the load closes with its invoice.
        Exec(
            "UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = "
            "3102");
        // With order 3102 off the load there is one invoice for one order, and closing asks its
        // question without the refusal.
        ui->ExpectMessage("Deseja Sair?").Answer(ui::mrYes);
        g.Close();
    });
    console->b_distribuirClick(nullptr);
    EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 310"), 1);
}

TEST_F(GeraNotaSaidaRecusasTest, SaldoDoProdutoEGrupoIcmsRecusamOItem) {
    ui->ExpectModal("TF_Gera_Nota_Saida", [this](ui::Form&) {
        TF_Gera_Nota_Saida& g = *F_Gera_Nota_Saida;
        // Types an item as a user would: the code, the move to the quantity that triggers the
        // code's check, the quantity, then save.
        auto item = [this](const std::string& quantidade) {
            TF_Gera_Nota_Saida_Produto& d = *F_Gera_Nota_Saida_Produto;
            Fill(d.DBEdit1, "101");
            Focus(d.DBEdit2);
            Fill(d.DBEdit2, quantidade);
            Click(d.B_Grava);
        };
        ui->ExpectModal("TF_Gera_Nota_Saida_Produto", [&](ui::Form&) { item("2"); });
        Click(g.b_GerarNota);
        ASSERT_GT(g.nota_saida, 0);
        // Keeps the totals after the first item, so that each refused item can be shown to leave
        // them exactly as they were.
        const double liquido = g.peso_liquido, bruto = g.peso_bruto;
        EXPECT_GT(liquido, 0);

        // Two more of a product the orders hold three of.
        ui->ExpectModal("TF_Gera_Nota_Saida_Produto", [&](ui::Form&) {
            // The first item took 2 of the 3 units, so the balance is 1 and another 2 are refused.
            ui->ExpectMessage(
                "Quantidade maior que a existente no pedido!  O Saldo Atual o este produto é 1");
            item("2");
            // The refused item is still being edited, so leaving asks whether to save it; No
            // discards it.
            ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
            Click(F_Gera_Nota_Saida_Produto->B_Sair);
        });
        Click(g.b_Adiciona);
        EXPECT_EQ(g.peso_liquido, liquido);
        EXPECT_EQ(g.peso_bruto, bruto);

        // The product's ICMS group has no row for the category.
        Exec("DELETE FROM VELTA_VEN.ITEM_GRUPO_ICMS");
        ui->ExpectModal("TF_Gera_Nota_Saida_Produto", [&](ui::Form&) {
            ui->ExpectMessage(
                "Não existe Item Grupo ICMS cadastrado para o produto e categoria informada ! ");
            // One unit is within the remaining balance, so the missing ICMS row is the only reason
            // left to refuse it.
            item("1");
            ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
            Click(F_Gera_Nota_Saida_Produto->B_Sair);
        });
        Click(g.b_Adiciona);
        EXPECT_EQ(g.peso_liquido, liquido);
        // One row with quantity 2 proves that neither refused item was stored.
        EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_VEN.ITEM_SAIDA_PRODUTO"), 1);
        EXPECT_EQ(Num("SELECT SUM(QUANTIDADE) FROM VELTA_VEN.ITEM_SAIDA_PRODUTO"), 2);

        ui->ExpectMessage("Deseja Sair?").Answer(ui::mrYes);
        ui->ExpectMessage("Quantidade de Notas inferior à Quantidade de Pedidos! ");
        bool fecha = true;
        g.FormCloseQuery(nullptr, fecha);
        Exec(
            "UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = "
            "3102");
        ui->ExpectMessage("Deseja Sair?").Answer(ui::mrYes);
        g.Close();
    });
    console->b_distribuirClick(nullptr);
}

// With the Sintegra query required and none stored by the fixture, the click must create no
// invoice and leave nota_saida at 0.
TEST_F(GeraNotaSaidaRecusasTest, ClienteSemConsultaSintegraDoPedidoNaoGeraNota) {
    Exec("UPDATE VELTA_VEN.PARAMETROS SET CONSULTA_SINTEGRA_MARCHANT = 1");
    ui->ExpectModal("TF_Gera_Nota_Saida", [this](ui::Form&) {
        TF_Gera_Nota_Saida& g = *F_Gera_Nota_Saida;
        ui->ExpectMessage("Cliente sem consulta no Sintegra para este Pedido!");
        Click(g.b_GerarNota);
        EXPECT_EQ(g.nota_saida, 0);
        EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 310"),
                  0);
        // With no invoice at all, closing asks only its question: the message about fewer invoices
        // than orders is not expected here, although the load still has both orders.
        ui->ExpectMessage("Deseja Sair?").Answer(ui::mrYes);
        g.Close();
    });
    console->b_distribuirClick(nullptr);
}

}  // namespace
