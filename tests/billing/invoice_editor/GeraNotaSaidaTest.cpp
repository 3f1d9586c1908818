// The manual invoice of a marchant load ("Gera Nota Fiscal"): a header
// numbered 200 above the company's highest invoice, an item taking weighed
// lots of the load's order, "Remove" giving them back, and closing deleting
// the empty invoice and undoing the load's billing; the refusals; and the
// client search, of the order agent's clients.

#include <gtest/gtest.h>

#include "../ConsoleFixture.h"
#include "billing/invoice_editor/U_Gera_Nota_Saida.h"
#include "billing/invoice_editor/U_Gera_Nota_Saida_Produto.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::test;

namespace {

class GeraNotaSaidaTest : public ConsoleTest {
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
        Exec(
            "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
            "CODIGO_UNIDADE_MEDIDA, ID_GRUPO_ICMS) VALUES (2, 102, 'TRASEIRO BOI', 'KG', 2)");
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, ID_GRUPO_ICMS, "
            "SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, CODIGO_SITUACAO_TRIBUTARIA, "
            "CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ICMS) VALUES (1, 1, 1, 1, '000', 5101, 12)");
        Romaneio(310);
        Pedido(3101, 310, "F", "CODIGO_CLIENTE = 10, SEQUENCIAL_CATEGORIA_PEDIDO = 1");
        Exec(
            "UPDATE VELTA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 1, QUANTIDADE_EXPEDIDO = 3, "
            "QUANTIDADE_FATURAR = 3, VALOR_UNITARIO = 12.5, TIPO_UNIDADE_MEDIDA = 'P'");
        for (int l = 1; l <= 3; ++l)
            Exec(
                "INSERT INTO VELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, "
                "SEQUENCIAL_ITEM_PEDIDO, PESO, PESO_EMBALAGEM, DISTRIBUIDO) VALUES (" +
                std::to_string(l) + ", 3101, 10, 0.5, 0)");
        // The company's highest "NF" invoice elsewhere.
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
            "ESPECIE, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (1, 1, 7000, 'NF', 'I', 999)");
        TF_Faturamento& c = Abre();
        for (ui::KitCheckBox* cb :
             {&c.cbPendentes, &c.cbAptosFaturar, &c.cbFaturados, &c.cbAutorizados})
            cb->SetChecked(true);
        c.B_Localiza.Click();
        ASSERT_TRUE(c.Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(310)));
        c.AdrockDateTimeEdit3.SetDate(rtl::EncodeDate(2026, 12, 1));
    }

    double Num(const std::string& sql) { return Scalar(sql).AsFloat(); }

    // The item dialog: the product typed, its quantity changed, saved.
    static void Item(const std::string& produto, const std::string& quantidade = {}) {
        TF_Gera_Nota_Saida_Produto& d = *F_Gera_Nota_Saida_Produto;
        Fill(d.DBEdit1, produto);
        Focus(d.DBEdit2);
        if (!quantidade.empty())
            Fill(d.DBEdit2, quantidade);
        Click(d.B_Grava);
    }
};

TEST_F(GeraNotaSaidaTest, NotaItemComLotesRemoveEFechamentoDesfazOFaturamento) {
    ui->ExpectModal("TF_Gera_Nota_Saida", [this](ui::Form&) {
        TF_Gera_Nota_Saida& g = *F_Gera_Nota_Saida;
        EXPECT_TRUE(g.b_GerarNota.Enabled());
        EXPECT_EQ(g.Edit2.Text(), "10");
        EXPECT_EQ(g.Edit3.Text(), "1");
        ui->ExpectModal("TF_Gera_Nota_Saida_Produto", [](ui::Form&) { Item("101", "2"); });
        Click(g.b_GerarNota);
        const std::string nota = rtl::FloatToStr(g.nota_saida);
        EXPECT_EQ(Scalar("SELECT NOTA_SAIDA || ' ' || SITUACAO || ' ' || SERIE || ' ' || ESPECIE "
                         "FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                         nota)
                      .AsString(),
                  "7200 G U NF");
        EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO_LOTE WHERE DISTRIBUIDO = 1 AND "
                      "ID_ITEM_SAIDA_PRODUTO IS NOT NULL"),
                  2);
        EXPECT_EQ(Num("SELECT PESO FROM VELTA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA "
                      "= " +
                      nota),
                  19);
        EXPECT_EQ(Num("SELECT PESO_BRUTO FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                      nota),
                  20);
        EXPECT_EQ(
            Num("SELECT VALOR_TOTAL FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                nota),
            237.5);
        EXPECT_TRUE(g.B_NovaNota.Enabled());

        ui->ExpectMessage("Deseja excluir registro?").Answer(ui::mrYes);
        Click(g.b_Remove);
        EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO_LOTE WHERE DISTRIBUIDO = 1"), 0);
        EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO_LOTE WHERE "
                      "ID_ITEM_SAIDA_PRODUTO IS NOT NULL"),
                  0);
        EXPECT_EQ(Num("SELECT PESO_BRUTO FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                      nota),
                  0);

        ui->ExpectMessage("Deseja Sair?").Answer(ui::mrYes);
        g.Close();
    });
    console->b_distribuirClick(nullptr);
    EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 310"), 0);
    EXPECT_EQ(
        Scalar("SELECT SITUACAO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 3101").AsString(),
        "A");
    EXPECT_FALSE(Db().InTransaction());
}

TEST_F(GeraNotaSaidaTest, ParametrosVaziosEClienteBloqueadoNaoGeramNota) {
    Exec(
        "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF) VALUES (11, "
        "'Bloqueado', 'SP')");
    Exec(
        "INSERT INTO VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, "
        "CODIGO_CLIENTE, DATA, TIPO) VALUES (1, 11, TO_DATE('01/11/2026', 'DD/MM/YYYY'), 'B')");
    ui->ExpectModal("TF_Gera_Nota_Saida", [this](ui::Form&) {
        TF_Gera_Nota_Saida& g = *F_Gera_Nota_Saida;
        g.Edit2.SetText("");
        ui->ExpectMessage("É necessário digitar os parâmetros corretamente! ");
        Click(g.b_GerarNota);
        g.Edit2.SetText("10");
        g.DateEdit1.SetText("");
        ui->ExpectMessage("É necessário digitar os parâmetros corretamente! ");
        Click(g.b_GerarNota);
        g.DateEdit1.SetDate(rtl::EncodeDate(2026, 12, 1));
        g.Edit2.SetText("11");
        ui->ExpectMessage("Não é possível realizar esta operação com um Cliente Bloqueado!");
        Click(g.b_GerarNota);
        EXPECT_EQ(g.nota_saida, 0);
        EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 310"),
                  0);
        ui->ExpectMessage("Deseja Sair?").Answer(ui::mrYes);
        g.Close();
    });
    console->b_distribuirClick(nullptr);
}

// The client search lists the clients of the load order's agent, the agent
// bound as a parameter.
TEST_F(GeraNotaSaidaTest, TheClientSearchListsTheClientsOfTheOrdersAgent) {
    Exec("UPDATE VELTA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 20 WHERE SEQUENCIAL_PEDIDO = 3101");
    Exec("UPDATE VELTA_FIN.CLIENTE SET ID_ENTIDADE = 1 WHERE CODIGO_CLIENTE = 10");
    Exec(
        "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, ID_ENTIDADE) VALUES "
        "(12, 'Outro', 'SP', 2)");
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, UF) "
        "VALUES (1, 10, 'Açougue Dez', 'Dez', 'SP')");
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, UF) "
        "VALUES (2, 12, 'Outro', 'Outro', 'SP')");
    Exec(
        "INSERT INTO VELTA_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, "
        "CODIGO_REPRESENTANTE) VALUES (1, 10, 20)");
    Exec(
        "INSERT INTO VELTA_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, "
        "CODIGO_REPRESENTANTE) VALUES (2, 12, 21)");
    ui::Owned<TF_PesquisaGlobal2> pesquisa(ui::Create<TF_PesquisaGlobal2>(nullptr));
    F_PesquisaGlobal2 = pesquisa.get();
    ui->ExpectModal("TF_Gera_Nota_Saida", [&](ui::Form&) {
        TF_Gera_Nota_Saida& g = *F_Gera_Nota_Saida;
        ui->ExpectModal("TF_PesquisaGlobal2", [&](ui::Form& f) {
            ASSERT_EQ(pesquisa->Query.RecordCount(), 1);
            EXPECT_EQ(pesquisa->Query.Fields(1).AsString(), "Dez");
            PressKey(f, ui::VK_ESCAPE);
        });
        g.b_clienteClick(&g.b_cliente);
        ui->ExpectMessage("Deseja Sair?").Answer(ui::mrYes);
        g.Close();
    });
    console->b_distribuirClick(nullptr);
    F_PesquisaGlobal2 = nullptr;
}

}  // namespace
