// The freight tab of the order detail: a modality other than 0 or 3 takes
// the charge off the client and zeroes the freight value.

#include <gtest/gtest.h>

#include "../OrdersFixture.h"

using namespace velta;
using namespace velta::test;

namespace {

// Drives the freight tab through the combo's close-up handler and checks that the charge box, the
// value field and the record change together: modality 0 keeps the charge and the 80, modality 1
// clears both and locks their controls.
class FreightTest : public OrdersTest {};

TEST_F(FreightTest, OnlyModalitiesZeroAndThreeMayChargeTheClient) {
    Pedido(1, "A", 0, "CODIGO_MODALIDADE_FRETE = 0, COBRAR_FRETE_VENDA = 1, VALOR_FRETE = 80");
    Item(11, 1);
    ui->ExpectModal("TF_DigitacaoPedidoDetalhe", [](ui::Form& f) {
        auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
        db::Query& p = *d.MainTable;
        EXPECT_TRUE(d.chkCobrarFrete.Checked());
        d.dblkModalidadeFrete.Select("0 - Emitente");
        d.dblkModalidadeFreteCloseUp(&d.dblkModalidadeFrete);
        EXPECT_TRUE(d.chkCobrarFrete.Enabled());
        EXPECT_FALSE(d.edtValorFrete.ReadOnly());
        EXPECT_EQ(p.FieldByName("VALOR_FRETE").AsFloat(), 80);

        // Modality 1 follows 0 on the same record, whose charge and 80 were just seen intact, so
        // the zeros below come from this close-up and not from the seeded row.
        d.dblkModalidadeFrete.Select("1 - Destinatário");
        d.dblkModalidadeFreteCloseUp(&d.dblkModalidadeFrete);
        EXPECT_EQ(p.FieldByName("CODIGO_MODALIDADE_FRETE").AsFloat(), 1);
        EXPECT_FALSE(d.chkCobrarFrete.Checked());
        EXPECT_FALSE(d.chkCobrarFrete.Enabled());
        EXPECT_EQ(p.FieldByName("COBRAR_FRETE_VENDA").AsFloat(), 0);
        EXPECT_EQ(p.FieldByName("VALOR_FRETE").AsFloat(), 0);
        EXPECT_TRUE(d.edtValorFrete.ReadOnly());
        LargaCabecalho(d);
        d.Close();
    });
    ASSERT_TRUE(EditaPedidoDoRomaneio(nullptr, 1));
}

}  // namespace
