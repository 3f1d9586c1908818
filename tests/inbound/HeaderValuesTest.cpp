// The header's value fields: leaving "Valor Produtos" recomputes the total
// in exact decimal, zero products leave it alone, entering "Valor Total"
// overwrites a typed total, and a CAT 108 import keeps the typed one.

#include <gtest/gtest.h>

#include "InboundFixture.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::test;

namespace {

double Total(TF_Nota_Entrada_Detalhe_Novo& d) {
    return d.MainTable->FieldByName("VALOR_TOTAL").AsFloat();
}

TEST_F(InboundTest, LeavingTheProductsRecomputesTheTotal) {
    AbreNota(11001, [this](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.MainTable->Edit();
        d.MainTable->FieldByName("DESPESAS_ACESSORIAS").SetAsFloat(0.1);
        d.MainTable->FieldByName("VALOR_IPI").SetAsFloat(0.2);
        d.MainTable->FieldByName("DESCONTOS").SetAsFloat(0.3);
        Fill(d.DBEdit7, "1000,10");
        Focus(d.DBEdit9);
        EXPECT_EQ(Total(d), 1000.1);
        EXPECT_EQ(d.new_total_produtos, rtl::Currency::FromCents(100010));
        Fill(d.DBEdit7, "0");
        d.MainTable->FieldByName("VALOR_TOTAL").SetAsFloat(5);
        // Expenses without products are refused before the items share them.
        ui->ExpectMessage(
            "Para informar despesas acessórias o campo Valor Produtos deve ser maior que zero!");
        Focus(d.DBEdit_ChaveAcessoNFe);
        EXPECT_EQ(Total(d), 5);
        d.MainTable->FieldByName("TOTAL_PRODUTOS").SetAsFloat(10);
        Focus(d.DBEdit10);
        EXPECT_EQ(Total(d), 10);
        d.Cancela();
    });
}

TEST_F(InboundTest, ACat108ImportKeepsATypedTotal) {
    Exec(
        "UPDATE VELTA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 11006 WHERE "
        "SEQUENCIAL_NOTA_ENTRADA = 11001");
    AbreNota(11001, [](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_TRUE(d.v_nf_importacao_cat108);
        d.MainTable->Edit();
        d.MainTable->FieldByName("VALOR_TOTAL").SetAsFloat(777.77);
        Fill(d.DBEdit7, "10");
        Focus(d.DBEdit10);
        EXPECT_EQ(Total(d), 777.77);
        d.Cancela();
    });
}

}  // namespace
