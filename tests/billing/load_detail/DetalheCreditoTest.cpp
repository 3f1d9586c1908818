// The client credit of the load detail's items: the credit limit of a
// blocking category and client, lowering never checked, and the replicated
// credit history.

#include <gtest/gtest.h>

#include "DetalheFixture.h"

using namespace velta;
using namespace velta::test;

namespace {

class DetalheCreditoTest : public DetalheTest {
protected:
    void SetUp() override {
        DetalheTest::SetUp();
        Exec("UPDATE VELTA_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1, TOLERANCIA = 10");
        // Credit 6 500 with the tolerance of 10 % (650); the load's own order is pending
        // at 12 x 20 + 10 x 50 = 740: 6 410 available.
        Exec("UPDATE VELTA_FIN.CLIENTE SET BLOQUEIO_LIMITE = 1, LIMITE_CREDITO = 6500");
    }
    double Peso() {
        return Scalar(
                   "SELECT QUANTIDADE_PESO FROM VELTA_VEN.ITEM_PEDIDO WHERE "
                   "SEQUENCIAL_ITEM_PEDIDO = " +
                   std::to_string(kItemOsso))
            .AsFloat();
    }
};

TEST_F(DetalheCreditoTest, RaisingPastTheCreditIsRefusedAndLoweringIsNeverChecked) {
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        db::Query& i = d.Q_Item_Pedido;
        ASSERT_TRUE(i.Locate("SEQUENCIAL_ITEM_PEDIDO", kItemOsso));
        EXPECT_DOUBLE_EQ(d.Q_Credito_Cliente.FieldByName("VALOR_DISPONIVEL").AsFloat(), 6410);
        // 300 kg to 650 kg at 20: 7 000 more than the 6 410 available.
        i.Edit();
        i.FieldByName("QUANTIDADE_PESO").SetAsFloat(650);
        ui->ExpectMessage("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !")
            .WithCaption(".:: Advertência ::.");
        EXPECT_THROW(i.Post(), rtl::EAbort);
        EXPECT_EQ(i.State(), db::DatasetState::Edit);
        EXPECT_DOUBLE_EQ(i.FieldByName("QUANTIDADE_PESO").AsFloat(), 650);
        EXPECT_DOUBLE_EQ(Peso(), 300);
        // Again: checked again, refused again.
        ui->ExpectMessage("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
        EXPECT_THROW(i.Post(), rtl::EAbort);
        i.Cancel();
        // Lowering is never checked, even past the credit.
        Exec("UPDATE VELTA_FIN.CLIENTE SET LIMITE_CREDITO = 0");
        i.Edit();
        i.FieldByName("QUANTIDADE_PESO").SetAsFloat(100);
        i.Post();
        EXPECT_DOUBLE_EQ(Peso(), 100);
        // A category that does not block lets an increase through.
        Exec("UPDATE VELTA_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 0");
        i.Edit();
        i.FieldByName("QUANTIDADE_PESO").SetAsFloat(900);
        i.Post();
        EXPECT_DOUBLE_EQ(Peso(), 900);
        Click(d.B_Sair);
    });
}

TEST_F(DetalheCreditoTest, OrderAndDayLimits) {
    Exec("UPDATE VELTA_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 0");
    // Per order: the order's total may not pass 7 000 (6 000 + 500 now).
    Exec("UPDATE VELTA_FIN.CLIENTE SET LIMITE_PEDIDO = 7000, TIPO_LIMITE_PEDIDO = 'P'");
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        db::Query& i = d.Q_Item_Pedido;
        ASSERT_TRUE(i.Locate("SEQUENCIAL_ITEM_PEDIDO", kItemOsso));
        EXPECT_EQ(d.lblLimiteCliente.Caption(), "Limite p/ Pedido");
        i.Edit();
        i.FieldByName("QUANTIDADE_PESO").SetAsFloat(330);  // 6 600 + 500 = 7 100
        ui->ExpectMessage("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
        EXPECT_THROW(i.Post(), rtl::EAbort);
        i.FieldByName("QUANTIDADE_PESO").SetAsFloat(320);  // 6 900
        i.Post();
        Click(d.B_Sair);
    });
    // Per day: another order of the client today takes 1 000 of the 8 000.
    Exec("UPDATE VELTA_FIN.CLIENTE SET LIMITE_PEDIDO = 8000, TIPO_LIMITE_PEDIDO = 'D'");
    Pedido(3009, 399, "A", "CODIGO_CLIENTE = 500, DATA_EMISSAO = TRUNC(SYSDATE)");
    Exec("DELETE FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 3009");
    Item(30091, 3009, 200, "QUANTIDADE = 20, VALOR_UNITARIO = 50, TIPO_UNIDADE_MEDIDA = 'U'");
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        db::Query& i = d.Q_Item_Pedido;
        ASSERT_TRUE(i.Locate("SEQUENCIAL_ITEM_PEDIDO", kItemOsso));
        EXPECT_EQ(d.lblLimiteCliente.Caption(), "Limite p/ Dia");
        // The load holds 6 400 + 500; 7 000 of room: 200 more is refused...
        i.Edit();
        i.FieldByName("QUANTIDADE_PESO").SetAsFloat(330);
        ui->ExpectMessage("Valor do Pedido Ultrapassou o limite por Dia do Cliente !");
        EXPECT_THROW(i.Post(), rtl::EAbort);
        // ...80 more passes.
        i.FieldByName("QUANTIDADE_PESO").SetAsFloat(324);
        i.Post();
        Click(d.B_Sair);
    });
}

TEST_F(DetalheCreditoTest, ReplicatedCreditComesFromTheHistoryRefreshedOnOpening) {
    Exec("UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1");
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA_VEN.HISTORICO_LIMITE_CREDITO_RPL").AsInteger(),
                  1);
        db::Query& c = d.Q_Credito_Cliente;
        EXPECT_DOUBLE_EQ(c.FieldByName("VALOR_CREDITO_TOTAL").AsFloat(), 6500);
        EXPECT_EQ(c.FieldByName("SITUACAO_ATUALIZACAO").AsInteger(), 1);
        // Refreshed once per opening: the history row gone, the figures say so.
        Exec("DELETE FROM VELTA_VEN.HISTORICO_LIMITE_CREDITO_RPL");
        d.AtualizaCreditoCliente();
        EXPECT_EQ(c.FieldByName("OBSERVACAO_ATUALIZACAO").AsString(), "LIMITE DESATUALIZADO!!!");
        EXPECT_DOUBLE_EQ(c.FieldByName("VALOR_DISPONIVEL").AsFloat(),
                         c.FieldByName("VALOR_TOLERANCIA_CTG").AsFloat());
        Click(d.B_Sair);
    });
}

}  // namespace
