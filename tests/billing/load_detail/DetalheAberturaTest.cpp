// The load detail's opening: the plate mask by state, the panels of a load
// with invoices, the lock of a sealed load, and the pages and height.

#include <gtest/gtest.h>

#include "DetalheFixture.h"

using namespace velta;
using namespace velta::test;

namespace {

class DetalheAberturaTest : public DetalheTest {};

TEST_F(DetalheAberturaTest, ThePlateMaskFollowsTheState) {
    for (auto [uf, mascara] : {std::pair{"'SP'", "lll 9a99"}, std::pair{"'XX'", "lll9a99"},
                               std::pair{"NULL", "lll9a99"}}) {
        Exec(std::string("UPDATE VELTA_VEN.ROMANEIO SET UF_PLACA = ") + uf);
        std::string lida;
        Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
            lida = d.DBEditPlaca.EditMask();
            Click(d.B_Sair);
        });
        EXPECT_EQ(lida, mascara) << uf;
    }
}

TEST_F(DetalheAberturaTest, ALoadWithNotesKeepsItsPanelsAndAnOpenOneShowsItsItems) {
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        EXPECT_EQ(d.Caption(), "Detalhes Romaneio");
        EXPECT_TRUE(d.Panel1.Enabled());
        EXPECT_TRUE(d.TabPedidoSemLeitor.TabVisible());
        EXPECT_FALSE(d.TBS_frete.TabVisible());
        EXPECT_TRUE(d.PageControl1.Visible());
        EXPECT_EQ(d.Height(), 770);
        EXPECT_EQ(d.Q_Item_Pedido.RecordCount(), 2);
        EXPECT_EQ(d.btnEncerrar.Caption(), "&Fechar Romaneio");
        Click(d.B_Sair);
    });
    Nota(1, kPedido, kRomaneio, "A");
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        EXPECT_FALSE(d.Panel1.Enabled());
        EXPECT_FALSE(d.Panel2.Enabled());
        EXPECT_FALSE(d.Panel5.Enabled());
        Click(d.B_Sair);
    });
}

TEST_F(DetalheAberturaTest, ASealedLoadIsLockedAndUnlockingTouchesOnlyWhatItLocked) {
    Exec("UPDATE VELTA_VEN.ROMANEIO SET NUMERO_LACRE = 'L-1'");
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        EXPECT_EQ(d.btnEncerrar.Caption(), "&Reabrir Romaneio");
        EXPECT_TRUE(d.DBEditLacre.ReadOnly());
        EXPECT_TRUE(d.DBEditCertificado.ReadOnly());
        EXPECT_FALSE(d.cxGridItensDBTableView1.ColumnByFieldName("QUANTIDADE_PESO")->Editing());
        d.ConfiguraRomaneioEncerrado("   ");  // blanks: not closed
        EXPECT_EQ(d.btnEncerrar.Caption(), "&Fechar Romaneio");
        EXPECT_FALSE(d.DBEditLacre.ReadOnly());
        EXPECT_FALSE(d.DBEditCertificado.ReadOnly());
        // Disabled before the lock, disabled after it.
        EXPECT_FALSE(d.DBEdit1.Enabled());
        Click(d.B_Sair);
    });
}

TEST_F(DetalheAberturaTest, WithoutItemsNoPageIsLeftAndTheFormShrinks) {
    Exec("DELETE FROM VELTA_VEN.ITEM_PEDIDO");
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_PRODUTO, QUANTIDADE_FATURAR, MODO_EMBARQUE) VALUES (1, " +
        std::to_string(kPedido) + ", 200, 1, 'L')");
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        EXPECT_FALSE(d.CheckBox1.Visible());
        EXPECT_FALSE(d.b_ImportaPesos.Visible());
        EXPECT_FALSE(d.TabPedidoSemLeitor.TabVisible());
        EXPECT_FALSE(d.PageControl1.Visible());
        EXPECT_EQ(d.Height(), 460 + d.Panel2.Height());
        Click(d.B_Sair);
    });
}

}  // namespace
