// The freight rules of a load: unloading, distance and weight bonuses, the
// freight of an order and the ICMS withheld on it.

#include <gtest/gtest.h>

#include "billing/load_detail/FreteRomaneio.h"
#include "platform/db/Statement.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

namespace {

TEST(FreteRomaneio, TheWorkedNumbers) {
    // Unloading at 20.00 per tonne with a vehicle of 10,000 kg.
    EXPECT_DOUBLE_EQ(ValorDescargaRomaneio(20, 10000, 8000, false), 200.00);
    EXPECT_DOUBLE_EQ(ValorDescargaRomaneio(20, 10000, 8000, true), 160.00);
    EXPECT_DOUBLE_EQ(ValorDescargaRomaneio(20, 10000, 12000, false), 240.00);
    // A band from 300 km, 420 km travelled.
    EXPECT_DOUBLE_EQ(BonusKm(1.50, 420, 300), 180.00);
    EXPECT_DOUBLE_EQ(BonusKm(1.50, 250, 300), 0);
    EXPECT_DOUBLE_EQ(BonusPeso(0.50, 420, 300, 9000, 12000), 60.00);
    EXPECT_DOUBLE_EQ(BonusPeso(0.50, 420, 300, 0, 12000), 0);
    EXPECT_DOUBLE_EQ(BonusPeso(0.50, 420, 300, 15000, 12000), 0);
    // An order of 3,000 kg with 50.00 of expenses.
    EXPECT_DOUBLE_EQ(FretePedido(0.20, 0, 12000, 10000, 3000, 50), 650.00);
    EXPECT_DOUBLE_EQ(FretePedido(0.20, 2000, 8000, 10000, 3000, 50), 800.00);
    EXPECT_DOUBLE_EQ(FretePedido(0.20, 2000, 8000, 10000, 0, 50), 0);
    // Halves to even.
    EXPECT_DOUBLE_EQ(ArredondaCentavos(0.125), 0.12);
    EXPECT_DOUBLE_EQ(ArredondaCentavos(0.135), 0.14);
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
    p.FBase = 333.33;
    p.FAliquota = 7;
    EXPECT_DOUBLE_EQ(p.CalcularManualRetencaoICMSFrete(false).AsFloat(), 23.33);
    p.FBase = 1000;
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
