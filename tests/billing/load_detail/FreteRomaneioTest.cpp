// The freight rules of a load: unloading, distance and weight bonuses, the
// freight of an order and the ICMS withheld on it.

#include <gtest/gtest.h>

#include "billing/load_detail/FreteRomaneio.h"
#include "platform/db/Statement.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

namespace {

using velta::rtl::Currency;

Currency Reais(double valor) {
    return Currency::FromDouble(valor);
}

TEST(FreteRomaneio, TheWorkedNumbers) {
    // Unloading at 20.00 per tonne with a vehicle of 10,000 kg.
    EXPECT_EQ(ValorDescargaRomaneio(Reais(20), 10000, 8000, false), Reais(200.00));
    EXPECT_EQ(ValorDescargaRomaneio(Reais(20), 10000, 8000, true), Reais(160.00));
    EXPECT_EQ(ValorDescargaRomaneio(Reais(20), 10000, 12000, false), Reais(240.00));
    // A band from 300 km, 420 km travelled.
    EXPECT_EQ(BonusKm(Reais(1.50), 420, 300), Reais(180.00));
    EXPECT_EQ(BonusKm(Reais(1.50), 250, 300), Currency());
    EXPECT_EQ(BonusPeso(Reais(0.50), 420, 300, 9000, 12000), Reais(60.00));
    EXPECT_EQ(BonusPeso(Reais(0.50), 420, 300, 0, 12000), Currency());
    EXPECT_EQ(BonusPeso(Reais(0.50), 420, 300, 15000, 12000), Currency());
    // An order of 3,000 kg with 50.00 of expenses.
    EXPECT_EQ(FretePedido(Reais(0.20), {}, 12000, 10000, 3000, Reais(50)), Reais(650.00));
    EXPECT_EQ(FretePedido(Reais(0.20), Reais(2000), 8000, 10000, 3000, Reais(50)), Reais(800.00));
    EXPECT_EQ(FretePedido(Reais(0.20), Reais(2000), 8000, 10000, 0, Reais(50)), Currency());
    // Halves to even.
    EXPECT_EQ(FretePedido(Reais(0.0125), {}, 12000, 10000, 10, {}), Reais(0.12));
    EXPECT_EQ(FretePedido(Reais(0.0135), {}, 12000, 10000, 10, {}), Reais(0.14));
}

TEST(FreteRomaneio, OrdersShareTheLoadsFreightToTheCent) {
    // 1,000.00 over three orders of 1,000 kg: 333.333... each, 333.33 to the
    // cent; in binary floating point 1000 / 3000 x 1000 + 0.005 of expenses
    // fell on either side of the half cent.
    const Currency total = Reais(1000);
    EXPECT_EQ(FretePedido({}, total, 3000, 5000, 1000, {}), Reais(333.33));
    EXPECT_EQ(FretePedido({}, total, 3000, 5000, 1000, Reais(0.10)), Reais(333.43));
    // 0.1 + 0.2 per kg over 1 kg: 0.30, not 0.30000000000000004.
    EXPECT_EQ(FretePedido(Reais(0.1) + Reais(0.2), {}, 6000, 5000, 1, {}), Reais(0.30));
    // 250.50 per tonne over 1,234.5 kg of load: 309.24225, the half to the
    // even ten-thousandth.
    EXPECT_EQ(ValorDescargaRomaneio(Reais(250.50), 1000, 1234.5, false),
              Currency::FromRaw(3092422));
}

class RetencaoTest : public velta::test::UiTest {
protected:
    velta::testing::TestDatabase banco;
};

TEST_F(RetencaoTest, TheWithheldValueIsStoredOnlyWhenAsked) {
    banco.Db().ExecSQL(
        "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (1, 1)");
    banco.Db().ExecSQL(
        "INSERT INTO VELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES "
        "(6352, 'Transporte')");
    TPedidoFrete p;
    p.FSeqPedido = 1;
    p.FBase = Reais(333.33);
    p.FAliquota = 7;
    EXPECT_DOUBLE_EQ(p.CalcularManualRetencaoICMSFrete(false).AsFloat(), 23.33);
    p.FBase = Reais(1000);
    p.FAliquota = 12;
    p.FCFOP = 6352;
    EXPECT_DOUBLE_EQ(p.CalcularManualRetencaoICMSFrete(true).AsFloat(), 120.00);
    velta::db::Statement s = banco.Db().Prepare(
        "SELECT FRETE_VALOR_ICMS_RETENCAO, FRETE_BASE_ICMS_RETENCAO, FRETE_CFOP_RETENCAO, "
        "FRETE_VALOR_SERVICO_RETENCAO FROM VELTA_VEN.PEDIDO");
    s.Bind(velta::db::Params());
    ASSERT_TRUE(s.Step());
    EXPECT_DOUBLE_EQ(s.Value(0).AsFloat(), 120);
    EXPECT_DOUBLE_EQ(s.Value(1).AsFloat(), 1000);
    EXPECT_DOUBLE_EQ(s.Value(2).AsFloat(), 6352);
    EXPECT_DOUBLE_EQ(s.Value(3).AsFloat(), 1000);
    s.Reset();
    EXPECT_TRUE(ValidaCfopRetencao(6352));
    ui->ExpectMessage("O cfop informado não foi encontrado, por favor verifique!");
    EXPECT_FALSE(ValidaCfopRetencao(5999));
}

}  // namespace
