// The batch price release sheet: the header keys from the client's entity
// code, the default products with their table price, a row written on post
// (nothing for price 0, the same release updated on a second save, a new one
// when its days do not hold the sheet's dates), the bands' refusal, an unknown
// product and the "<Todas>" company refused, the removal of a product's
// releases.

#include <gtest/gtest.h>

#include <string>

#include "OrdersFixture.h"
#include "orders/U_LiberacaoPreco.h"
#include "orders/U_LiberacaoPrecoProduto.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::test;

namespace {

class PriceReleaseSheetTest : public OrdersTest {
protected:
    PriceReleaseSheetTest() {
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_PRECO (SEQUENCIAL_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO,"
            " SEQUENCIAL_PRODUTO, PRECO) VALUES (1, 30, 1, 100)");
        Exec(
            "INSERT INTO VELTA_VEN.LIBERACAO_PRECO_PRODUTO (ID_LIBERACAO_PRECO_PRODUTO,"
            " SEQUENCIAL_PRODUTO) VALUES (1, 1)");
        Exec("UPDATE VELTA_RH.FUNCIONARIO SET PERMITE_PREC_FORA_FX_LIBERACAO = 0");
        Exec("INSERT INTO VELTA_VEN.FAIXA_LIBERACAO_PRECO VALUES (1, 0, 10, 'P')");
        Exec("INSERT INTO VELTA_VEN.FAIXA_LIBERACAO_PRECO_USER VALUES (1, 'TESTE')");
    }
    void TearDown() override {
        if (planilha != nullptr)
            ui::Free(planilha);
        F_LiberacaoPrecoProduto = nullptr;
        OrdersTest::TearDown();
    }
    TF_LiberacaoPrecoProduto& Abre() {
        planilha = ui::App().CreateForm<TF_LiberacaoPrecoProduto>();
        F_LiberacaoPrecoProduto = planilha;
        planilha->FormShow(planilha);
        planilha->NumEdit2.SetText("100");
        planilha->NumEdit2Exit(&planilha->NumEdit2);
        // A unit-priced table asks no condition: leaving the dates loads.
        planilha->b_executeClick(&planilha->AdrockDateTimeEdit2);
        return *planilha;
    }
    // Types a released price into the row of `codigo` and posts it; true
    // when the post went through.
    bool Libera(const char* codigo, double preco) {
        db::Query& q = planilha->Q_Produtos;
        if (!q.Locate("CODIGO_PRODUTO", rtl::Variant(std::string(codigo))))
            return false;
        q.Edit();
        q.FieldByName("PRECO_LIBERADO").SetAsFloat(preco);
        try {
            q.Post();
        } catch (const rtl::EAbort&) {
            return false;
        }
        return true;
    }
    std::string Gravadas() {
        db::Query q;
        q.SQL().SetText(
            "SELECT ID_LIBERACAO_PRECO || ':' || SEQUENCIAL_PRODUTO || '/' || PRECO_ANTERIOR ||"
            " '/' || PRECO_LIBERADO || '/' || NVL(SEQUENCIAL_CONDICAO_PAGAMENTO, 0) || '/' ||"
            " CODIGO_EMPRESA || '/' || USUARIO FROM VELTA_VEN.LIBERACAO_PRECO"
            " ORDER BY ID_LIBERACAO_PRECO");
        q.Open();
        std::string r;
        for (; !q.Eof(); q.Next())
            r += (r.empty() ? "" : " ") + q.Fields(0).AsString();
        return r;
    }

    TF_LiberacaoPrecoProduto* planilha = nullptr;
};

TEST_F(PriceReleaseSheetTest, RowsAreWrittenAsTheyArePosted) {
    TF_LiberacaoPrecoProduto& f = Abre();
    EXPECT_EQ(f.v_codigo_cliente, 10);
    EXPECT_EQ(f.v_codigo_representante, 20);
    EXPECT_EQ(f.v_sequencial_tabela_preco, 30);
    EXPECT_EQ(f.v_sequencial_condicao_pagamento, 0);  // a unit-priced table takes none
    // The default product, with its table price and nothing released.
    ASSERT_EQ(f.Q_Produtos.RecordCount(), 1);
    EXPECT_EQ(f.Q_Produtos.FieldByName("PRECO_ANTERIOR").AsFloat(), 100);
    EXPECT_EQ(f.Q_Produtos.FieldByName("PADRAO").AsFloat(), 1);
    EXPECT_TRUE(f.B_Adiciona.Enabled());
    EXPECT_FALSE(f.B_Exclui.Enabled());

    // Price 0 writes nothing.
    ASSERT_TRUE(Libera("101", 0));
    EXPECT_EQ(Gravadas(), "");
    // Inside the band: stored; a second save updates the same release.
    ASSERT_TRUE(Libera("101", 95));
    const std::string primeira = Gravadas();
    EXPECT_NE(primeira.find(":1/100/95/0/1/TESTE"), std::string::npos) << primeira;
    f.b_executeClick(&f.b_execute);
    ASSERT_EQ(f.Q_Produtos.RecordCount(), 1);
    EXPECT_EQ(f.Q_Produtos.FieldByName("PRECO_LIBERADO").AsFloat(), 95);
    ASSERT_TRUE(Libera("101", 92));
    EXPECT_EQ(Gravadas(), primeira.substr(0, primeira.find(':')) + ":1/100/92/0/1/TESTE");
    // Outside the band: refused, nothing changed.
    ui->ExpectMessage("Usuário não tem permissão de liberação de preço de 20%");
    EXPECT_FALSE(Libera("101", 80));
    ui.Verify();
    f.Q_Produtos.Cancel();
    EXPECT_EQ(Gravadas(), primeira.substr(0, primeira.find(':')) + ":1/100/92/0/1/TESTE");

    // Dates the release's days do not hold: a new release.
    f.AdrockDateTimeEdit2.SetDate(f.AdrockDateTimeEdit1.Date() + 5);
    f.b_executeClick(&f.b_execute);
    ASSERT_TRUE(Libera("101", 97));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA_VEN.LIBERACAO_PRECO").AsFloat(), 2);
}

TEST_F(PriceReleaseSheetTest, NewRowsUnknownProductsAllCompaniesAndRemoval) {
    TF_LiberacaoPrecoProduto& f = Abre();
    db::Query& q = f.Q_Produtos;
    // An unknown code drops the new row.
    f.B_AdicionaClick(&f.B_Adiciona);
    q.FieldByName("CODIGO_PRODUTO").SetAsString("999");
    ui->ExpectMessage("Produto não encontrado!");
    try {
        f.buscaProdutoPlanilha();
    } catch (const rtl::EAbort&) {
    }
    ui.Verify();
    EXPECT_EQ(q.RecordCount(), 1);
    // Another product, released at its table price.
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_PRECO (SEQUENCIAL_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO,"
        " SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO) VALUES (2, 30, 2, 60, 55)");
    f.B_AdicionaClick(&f.B_Adiciona);
    q.FieldByName("CODIGO_PRODUTO").SetAsString("102");
    f.buscaProdutoPlanilha();
    EXPECT_EQ(q.FieldByName("PRECO_ANTERIOR").AsFloat(), 55);
    q.FieldByName("PRECO_LIBERADO").SetAsFloat(58);
    q.Post();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA_VEN.LIBERACAO_PRECO WHERE SEQUENCIAL_PRODUTO = 2")
                  .AsFloat(),
              1);
    f.b_executeClick(&f.b_execute);
    ASSERT_EQ(q.RecordCount(), 2);

    // "<Todas>" writes nothing.
    f.dblEmpresa.SetKeyValue(0);
    f.v_codigo_cliente = 10;
    ui->ExpectMessageContaining("<Todas>");
    q.Append();
    q.FieldByName("SEQUENCIAL_PRODUTO").SetAsInteger(1);
    q.FieldByName("CODIGO_PRODUTO").SetAsString("101");
    q.FieldByName("PRECO_ANTERIOR").SetAsFloat(100);
    q.FieldByName("PRECO_LIBERADO").SetAsFloat(99);
    EXPECT_THROW(q.Post(), rtl::EAbort);
    ui.Verify();
    q.Cancel();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA_VEN.LIBERACAO_PRECO").AsFloat(), 1);

    // Removal of the other product's releases, then it is gone from the sheet.
    f.dblEmpresa.SetKeyValue(1);
    f.b_executeClick(&f.b_execute);
    ASSERT_TRUE(q.Locate("CODIGO_PRODUTO", rtl::Variant(std::string("102"))));
    EXPECT_TRUE(f.B_Exclui.Enabled());
    ui->ExpectMessage("Deseja excluir registro?").Answer(ui::mrYes);
    f.B_ExcluiClick(&f.B_Exclui);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA_VEN.LIBERACAO_PRECO").AsFloat(), 0);
    EXPECT_EQ(q.RecordCount(), 1);
}

TEST_F(PriceReleaseSheetTest, TheReleaseListOpensTheSheet) {
    auto* lista = ui::App().CreateForm<TF_LiberacaoPreco>();
    EXPECT_TRUE(lista->SpeedButton1.Visible());
    EXPECT_TRUE(lista->SpeedButton1.Enabled());
    ui->ExpectModal("TF_LiberacaoPrecoProduto", [](ui::Form& f) {
        EXPECT_EQ(f.Caption(), "Planilha de Liberação");
        f.Close();
    });
    lista->SpeedButton1.Click();
    ui.Verify();
    ui::Free(lista);
}

}  // namespace
