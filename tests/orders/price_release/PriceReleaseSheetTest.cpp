// The batch price release sheet: the header keys from the client's entity
// code, the default products with their table price, a row written on post
// (nothing for price 0, the same release updated on a second save, a new one
// when its days do not hold the sheet's dates), the bands' refusal, an unknown
// product and the "<Todas>" company refused, the removal of a product's
// releases; the header's searches, the grid's columns, keys and hint, a
// table priced by quantity, the "Rede" tick and the default product list.

#include <gtest/gtest.h>

#include <string>

#include "../OrdersFixture.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "orders/price_release/U_LiberacaoPreco.h"
#include "orders/price_release/U_LiberacaoPrecoProduto.h"
#include "orders/price_release/U_LiberacaoPrecoProdutoPadrao.h"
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
            " SEQUENCIAL_PRODUTO) VALUES (900, 1)");
        Exec("UPDATE VELTA_RH.FUNCIONARIO SET PERMITE_PREC_FORA_FX_LIBERACAO = 0");
        Exec("UPDATE VELTA_VEN.PRODUTO SET DESCRICAO = NOME");
        Exec("INSERT INTO VELTA_VEN.FAIXA_LIBERACAO_PRECO VALUES (1, 0, 10, 'P')");
        Exec("INSERT INTO VELTA_VEN.FAIXA_LIBERACAO_PRECO_USER VALUES (1, 'TESTE')");
    }
    void TearDown() override {
        if (planilha != nullptr)
            ui::Free(planilha);
        F_LiberacaoPrecoProduto = nullptr;
        F_PesquisaGlobal5 = nullptr;
        OrdersTest::TearDown();
    }
    // The search dialog the host creates at its start.
    TF_PesquisaGlobal5& Pesquisa() {
        pesquisa.reset(ui::Create<TF_PesquisaGlobal5>(nullptr));
        F_PesquisaGlobal5 = pesquisa.get();
        return *pesquisa;
    }
    // The next search shows `linhas` rows and takes the row whose first
    // column is `escolha`; the texts of the first column go to `vistos`.
    void Escolhe(int linhas, const std::string& escolha, std::string* vistos = nullptr) {
        ui->ExpectModal("TF_PesquisaGlobal5", [this, linhas, escolha, vistos](ui::Form&) {
            db::Query& q = pesquisa->Query;
            EXPECT_EQ(q.RecordCount(), linhas);
            if (vistos != nullptr)
                for (q.First(); !q.Eof(); q.Next())
                    *vistos += (vistos->empty() ? "" : " ") + q.Fields(0).AsString();
            ASSERT_TRUE(q.Locate(q.Fields(0).FieldName(), rtl::Variant(escolha)));
            Click(pesquisa->B_OK);
        });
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
    ui::Owned<TF_PesquisaGlobal5> pesquisa;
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
    // An unknown code typed into the code column of a new row drops the row.
    f.B_AdicionaClick(&f.B_Adiciona);
    ui->ExpectMessage("Produto não encontrado!");
    EXPECT_THROW(q.FieldByName("CODIGO_PRODUTO").SetAsString("999"), rtl::EAbort);
    ui.Verify();
    EXPECT_EQ(q.RecordCount(), 1);
    // Another product, released at its table price.
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_PRECO (SEQUENCIAL_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO,"
        " SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO) VALUES (2, 30, 2, 60, 55)");
    f.B_AdicionaClick(&f.B_Adiciona);
    q.FieldByName("CODIGO_PRODUTO").SetAsString("102");
    EXPECT_EQ(q.FieldByName("DESCRICAO").AsString(), "Picanha Resfriada");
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

TEST_F(PriceReleaseSheetTest, HeaderSearchesFillTheKeysThroughTheEditsExits) {
    // A table priced per condition, so that the condition is asked.
    Exec("UPDATE VELTA_VEN.TABELA_PRECO SET TIPO_PRECO = 'CA'");
    Exec(
        "INSERT INTO VELTA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO,"
        " SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (30, 40)");
    // A second client without an agent link stays out of the client search.
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF)"
        " VALUES (3, 300, 'Açougue Sem Agente', '33.333.333/0001-33', 'SP')");
    Exec(
        "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, UF)"
        " VALUES (11, 'Açougue Sem Agente', 3, 'SP')");
    Pesquisa();
    planilha = ui::App().CreateForm<TF_LiberacaoPrecoProduto>();
    TF_LiberacaoPrecoProduto& f = *planilha;
    f.FormShow(&f);
    EXPECT_FALSE(f.B_Adiciona.Enabled());

    // F3 in the client edit: the client, then its agent, table and condition.
    Escolhe(1, "100");
    ui::Word f3 = ui::VK_F3;
    f.NumEditKeyDown(&f.NumEdit2, f3, 0);
    ui.Verify();
    EXPECT_EQ(f3, 0);
    EXPECT_EQ(f.NumEdit2.Text(), "100");
    EXPECT_EQ(f.NumEdit1.Text(), "200");
    EXPECT_EQ(f.NumEdit3.Text(), "3");
    EXPECT_EQ(f.NumEdit4.Text(), "4");
    EXPECT_EQ(f.Label9.Caption(), "28 dias");
    EXPECT_EQ(f.v_sequencial_condicao_pagamento, 40);
    EXPECT_TRUE(f.B_Adiciona.Enabled());
    EXPECT_EQ(f.Q_Produtos.RecordCount(), 1);

    // Each other search offers the rows of the sheet's keys and resolves its
    // key again through the edit's exit.
    struct Caso {
        ui::SpeedButton* botao;
        double TF_LiberacaoPrecoProduto::*chave;
        const char* escolha;
        double valor;
    };
    const Caso casos[] = {
        {&f.SpeedButton2, &TF_LiberacaoPrecoProduto::v_codigo_representante, "200", 20},
        {&f.SpeedButton3, &TF_LiberacaoPrecoProduto::v_sequencial_tabela_preco, "3", 30},
        {&f.SpeedButton4, &TF_LiberacaoPrecoProduto::v_sequencial_condicao_pagamento, "28 dias",
         40}};
    for (const Caso& c : casos) {
        f.*c.chave = 0;
        Escolhe(1, c.escolha);
        c.botao->Click();
        ui.Verify();
        EXPECT_EQ(f.*c.chave, c.valor) << c.botao->Name();
    }
    EXPECT_EQ(f.v_codigo_representante, 20);
    EXPECT_EQ(f.v_sequencial_condicao_pagamento, 40);

    // A unit-priced table locks the condition: F3 there opens nothing.
    Exec("UPDATE VELTA_VEN.TABELA_PRECO SET TIPO_PRECO = 'UN'");
    f.NumEdit3Exit(&f.NumEdit3);
    EXPECT_FALSE(f.NumEdit4.Enabled());
    EXPECT_FALSE(f.SpeedButton4.Enabled());
    f3 = ui::VK_F3;
    f.NumEditKeyDown(&f.NumEdit4, f3, 0);
    EXPECT_EQ(f3, ui::VK_F3);
    EXPECT_EQ(f.v_sequencial_condicao_pagamento, 0);
}

TEST_F(PriceReleaseSheetTest, GridColumnsKeysHintAndTheProductSearch) {
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_PRECO (SEQUENCIAL_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO,"
        " SEQUENCIAL_PRODUTO, PRECO) VALUES (2, 30, 2, 60)");
    Pesquisa();
    TF_LiberacaoPrecoProduto& f = Abre();
    ui::GridTableView& grade = f.DTVProduto;
    db::Query& q = f.Q_Produtos;
    // The columns: a button on the code, ticks for the two flags.
    std::string legendas;
    for (ui::GridColumn* c : grade.VisibleColumns())
        legendas += c->Caption() + "|";
    EXPECT_EQ(legendas,
              "Código|Descrição|Peso Mínimo|Preço Tabela|Preço Liberado|Forçar Venda "
              "Liberada||Comissão|");
    ui::GridColumn& codigo = *grade.ColumnByFieldName("CODIGO_PRODUTO");
    EXPECT_EQ(codigo.Editor(), ui::ColumnEditor::ButtonEdit);
    for (const char* campo : {"VENDA_LIBERADA", "ALTERA_COMISSAO"})
        EXPECT_EQ(grade.ColumnByFieldName(campo)->Editor(), ui::ColumnEditor::CheckBox) << campo;
    EXPECT_FALSE(grade.CellEditable(*grade.ColumnByFieldName("PRECO_ANTERIOR")));
    EXPECT_FALSE(grade.CellEditable(*grade.ColumnByFieldName("PESO_MINIMO_LIBERACAO")));

    // The hint follows the focused column.
    ui::GridColumn& venda = *grade.ColumnByFieldName("VENDA_LIBERADA");
    grade.ClickCell(0, venda);
    EXPECT_EQ(f.Panel1.Caption().rfind("* Forçar Venda Liberada: A Venda para o produto", 0), 0u);
    EXPECT_EQ(q.FieldByName("VENDA_LIBERADA").AsInteger(), 1);  // the click ticks it
    q.Cancel();
    grade.ClickCell(0, codigo);
    EXPECT_EQ(f.Panel1.Caption(), "");

    // F3 in the code column of a new row: only products outside the default list.
    f.Incluir1.Click();
    ASSERT_EQ(q.State(), db::DatasetState::Insert);
    std::string vistos;
    Escolhe(1, "102", &vistos);
    ui::Word f3 = ui::VK_F3;
    grade.KeyDown(f3, 0);
    ui.Verify();
    EXPECT_EQ(vistos, "102");
    EXPECT_EQ(q.FieldByName("SEQUENCIAL_PRODUTO").AsInteger(), 2);
    EXPECT_EQ(q.FieldByName("PRECO_ANTERIOR").AsFloat(), 60);
    q.FieldByName("PRECO_LIBERADO").SetAsFloat(57);
    q.FieldByName("COMISSAO").SetAsFloat(2.5);
    grade.SetFocusedColumn(grade.ColumnByFieldName("COMISSAO"));
    // Tab in "Comissão" of the new row writes it and appends the next one.
    ui::Word tab = ui::VK_TAB;
    f.FormKeyUp(&f, tab, 0);
    EXPECT_EQ(Scalar("SELECT PRECO_LIBERADO * 100 + COMISSAO FROM VELTA_VEN.LIBERACAO_PRECO"
                     " WHERE SEQUENCIAL_PRODUTO = 2")
                  .AsFloat(),
              5702.5);
    EXPECT_EQ(q.State(), db::DatasetState::Insert);
    EXPECT_EQ(grade.FocusedColumn(), &codigo);
    // Enter elsewhere, or on a row not being inserted, appends nothing.
    q.Cancel();
    ASSERT_TRUE(q.Locate("CODIGO_PRODUTO", rtl::Variant(std::string("102"))));
    grade.SetFocusedColumn(grade.ColumnByFieldName("COMISSAO"));
    ui::Word enter = ui::VK_RETURN;
    f.FormKeyUp(&f, enter, 0);
    EXPECT_EQ(q.State(), db::DatasetState::Browse);
    EXPECT_EQ(q.RecordCount(), 2);
}

TEST_F(PriceReleaseSheetTest, QuantityColumnFollowsTheTableTheParameterAndRede) {
    // A table priced by quantity: up to 10 units +5, up to 20 +3.
    Exec(
        "UPDATE VELTA_VEN.ITEM_PRECO SET FAIXA1 = 10, FAIXA2 = 20, VLR_DESCONTO_FAIXA = 5,"
        " VLR_DESCONTO_FAIXA2 = 3");
    Exec("UPDATE VELTA_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 1");
    TF_LiberacaoPrecoProduto& f = Abre();
    ui::GridTableView& grade = f.DTVProduto;
    ui::GridColumn& quantidade = *grade.ColumnByFieldName("PESO_MINIMO_LIBERACAO");
    EXPECT_EQ(quantidade.Caption(), "Qtde Prevista");
    EXPECT_EQ(quantidade.DisplayFormat(), ",0");
    struct Caso {
        double quantidade;
        double preco;
    };
    for (const Caso& c : {Caso{8, 105}, Caso{15, 103}}) {
        ASSERT_TRUE(grade.EditCell(0, quantidade, rtl::Variant(c.quantidade)));
        EXPECT_EQ(f.Q_Produtos.FieldByName("PRECO_ANTERIOR").AsFloat(), c.preco) << c.quantidade;
        EXPECT_EQ(f.Q_Produtos.FieldByName("PESO_MINIMO_LIBERACAO").AsFloat(), c.quantidade);
    }
    f.Q_Produtos.Cancel();

    // Without variation the quantity is a minimum weight, open only while the
    // company releases by negotiated quantity and "Rede" is unticked.
    Exec("UPDATE VELTA_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 0");
    Exec("UPDATE VELTA_VEN.PARAMETROS SET LIBERAR_PRECO_ACORDO_QTDE_NEG = 1");
    f.NumEdit3Exit(&f.NumEdit3);
    f.b_executeClick(&f.b_execute);
    EXPECT_EQ(quantidade.Caption(), "Peso Mínimo");
    EXPECT_TRUE(grade.CellEditable(quantidade));
    f.CheckBox1.SetChecked(true);
    EXPECT_FALSE(grade.CellEditable(quantidade));
    f.CheckBox1.SetChecked(false);
    EXPECT_TRUE(grade.CellEditable(quantidade));
    // A "Rede" release stores no quantity.
    f.CheckBox1.SetChecked(true);
    ASSERT_TRUE(Libera("101", 96));
    EXPECT_TRUE(Scalar("SELECT PESO_MINIMO_LIBERACAO FROM VELTA_VEN.LIBERACAO_PRECO").IsNull());
    EXPECT_EQ(Scalar("SELECT REDE FROM VELTA_VEN.LIBERACAO_PRECO").AsInteger(), 1);
}

TEST_F(PriceReleaseSheetTest, DefaultProductsAreKeptInTheirOwnDialog) {
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_PRECO (SEQUENCIAL_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO,"
        " SEQUENCIAL_PRODUTO, PRECO) VALUES (2, 30, 2, 60)");
    Pesquisa();
    TF_LiberacaoPrecoProduto& f = Abre();
    // A release of the default product, then "&Excluir" of the pop-up on it:
    // its release goes and it is listed again at its table price.
    ASSERT_TRUE(Libera("101", 95));
    f.b_executeClick(&f.b_execute);
    ASSERT_TRUE(f.Q_Produtos.Locate("CODIGO_PRODUTO", rtl::Variant(std::string("101"))));
    EXPECT_FALSE(f.B_Exclui.Enabled());
    ui->ExpectMessage("Deseja excluir registro?").Answer(ui::mrYes);
    f.Excluir1.Click();
    ui.Verify();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA_VEN.LIBERACAO_PRECO").AsFloat(), 0);
    ASSERT_EQ(f.Q_Produtos.RecordCount(), 1);
    EXPECT_EQ(f.Q_Produtos.FieldByName("PRECO_ANTERIOR").AsFloat(), 100);

    // "Produtos Padrão": 102 added through the search, 101 removed; the
    // sheet lists the new list when the dialog closes.
    ui->ExpectModal("TF_LiberacaoPrecoProdutoPadrao", [this](ui::Form& form) {
        auto& d = dynamic_cast<TF_LiberacaoPrecoProdutoPadrao&>(form);
        EXPECT_EQ(d.Caption(), "Produtos Padrão");
        ASSERT_EQ(d.Q_Produtos.RecordCount(), 1);
        Escolhe(1, "102");
        Click(d.B_Adiciona);
        ASSERT_EQ(d.Q_Produtos.RecordCount(), 2);
        ASSERT_TRUE(d.Q_Produtos.Locate("CODIGO_PRODUTO", rtl::Variant(std::string("101"))));
        ui->ExpectMessage("Deseja excluir registro?").Answer(ui::mrNo);
        Click(d.B_Exclui);
        EXPECT_EQ(d.Q_Produtos.RecordCount(), 2);
        ui->ExpectMessage("Deseja excluir registro?").Answer(ui::mrYes);
        Click(d.B_Exclui);
        ASSERT_EQ(d.Q_Produtos.RecordCount(), 1);
        EXPECT_EQ(d.Q_Produtos.FieldByName("CODIGO_PRODUTO").AsString(), "102");
        d.Close();
    });
    f.ProdutosPadrao1.Click();
    ui.Verify();
    EXPECT_EQ(Scalar("SELECT COUNT(*) || '/' || MAX(SEQUENCIAL_PRODUTO)"
                     " FROM VELTA_VEN.LIBERACAO_PRECO_PRODUTO")
                  .AsString(),
              "1/2");
    ASSERT_EQ(f.Q_Produtos.RecordCount(), 1);
    EXPECT_EQ(f.Q_Produtos.FieldByName("CODIGO_PRODUTO").AsString(), "102");
    EXPECT_EQ(f.Q_Produtos.FieldByName("PADRAO").AsInteger(), 1);
    EXPECT_EQ(f.Q_Produtos.FieldByName("PRECO_ANTERIOR").AsFloat(), 60);
    EXPECT_TRUE(f.b_produtos.Enabled());
}

}  // namespace
