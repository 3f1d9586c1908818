// Billing a load marked for distribution by hand: the run asks "Deseja
// distribuir?" and Yes opens "Gera Nota Fiscal" on the load, where the
// invoices of the distribution are made before the billing ends.

#include <gtest/gtest.h>

#include "ConsoleFixture.h"
#include "billing/invoice_editor/U_Gera_Nota_Saida.h"
#include "billing/invoice_editor/U_Gera_Nota_Saida_Produto.h"
#include "platform/rtl/DateTime.h"

using namespace velta;
using namespace velta::test;

namespace {

class DistribuicaoNoFaturamentoTest : public ConsoleTest {
protected:
    void SetUp() override {
        Empresa(1, "Frigorífico Marchant", "FRIG", "DESABILITAR_PESAGEM_BALANCAO = 1");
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
            "INSERT INTO VELTA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, ID_GRUPO_ICMS, "
            "SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, CODIGO_SITUACAO_TRIBUTARIA, "
            "CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ICMS) VALUES (1, 1, 1, 1, '000', 5101, 12)");
        Romaneio(320,
                 "DISTRIBUIR = 'C', PLACA_VEICULO = 'ABC1D23', UF_PLACA = 'SP', "
                 "NUMERO_LACRE = 'L1'");
        Pedido(3201, 320, "A", "CODIGO_CLIENTE = 10, SEQUENCIAL_CATEGORIA_PEDIDO = 1");
        Exec(
            "UPDATE VELTA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 1, QUANTIDADE = 3, "
            "QUANTIDADE_EXPEDIDO = 3, QUANTIDADE_FATURAR = 3, VALOR_UNITARIO = 12.5, "
            "TIPO_UNIDADE_MEDIDA = 'P'");
        for (int l = 1; l <= 3; ++l)
            Exec(
                "INSERT INTO VELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, "
                "SEQUENCIAL_ITEM_PEDIDO, PESO, PESO_EMBALAGEM, DISTRIBUIDO) VALUES (" +
                std::to_string(l) + ", 3201, 10, 0.5, 0)");
        AbreTodos();
    }
    double Num(const std::string& sql) { return Scalar(sql).AsFloat(); }
};

TEST_F(DistribuicaoNoFaturamentoTest, SimADistribuirAbreAGeracaoDeNotasDaCarga) {
    ui->ExpectMessage("Confirma a geração do Faturamento ?").Answer(ui::mrYes);
    ui->ExpectMessage("Deseja distribuir?").Answer(ui::mrYes);
    ui->ExpectModal("TF_Gera_Nota_Saida", [this](ui::Form& form) {
        EXPECT_EQ(form.Caption(), "Gera Nota Fiscal");
        TF_Gera_Nota_Saida& g = *F_Gera_Nota_Saida;
        EXPECT_EQ(g.Romaneio(), 320);
        // The billing made the order's invoice without product lines: the
        // lots go into the invoices made here.
        EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 320"),
                  1);
        EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_VEN.ITEM_SAIDA_PRODUTO"), 0);
        ui->ExpectMessage("Já existe Nota para o cliente nesta data! Deseja continuar?")
            .Answer(ui::mrYes);
        ui->ExpectModal("TF_Gera_Nota_Saida_Produto", [this](ui::Form&) {
            TF_Gera_Nota_Saida_Produto& d = *F_Gera_Nota_Saida_Produto;
            Fill(d.DBEdit1, "101");
            Focus(d.DBEdit2);
            Fill(d.DBEdit2, "2");
            Click(d.B_Grava);
        });
        Click(g.b_GerarNota);
        EXPECT_GT(g.nota_saida, 0);
        ui->ExpectMessage("Deseja Sair?").Answer(ui::mrYes);
        // The clerk is told which note left without items went away.
        ui->ExpectMessageContaining("Notas sem itens excluídas: ");
        g.Close();
        // What the billing says once the screen has closed.
        ui->ExpectMessage("Processamento Concluído!");
    });
    Marca(320);
    Click(console->b_faturar);
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_VEN.PEDIDO WHERE SITUACAO = 'F'"), 1);
    // Closing took the invoice left without items; the distributed one stays
    // with its item and lots.
    EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 320"), 1);
    EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = 320 "
                  "AND EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I WHERE "
                  "I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND I.QUANTIDADE = 2)"),
              1);
    EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO_LOTE WHERE "
                  "ID_ITEM_SAIDA_PRODUTO IS NOT NULL"),
              2);
}

TEST_F(DistribuicaoNoFaturamentoTest, NaoADistribuirFaturaSemAbrirATela) {
    ui->ExpectMessage("Confirma a geração do Faturamento ?").Answer(ui::mrYes);
    ui->ExpectMessage("Deseja distribuir?").Answer(ui::mrNo);
    ui->ExpectMessage("Processamento Concluído!");
    Marca(320);
    Click(console->b_faturar);
    EXPECT_EQ(F_Gera_Nota_Saida, nullptr);
    EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_VEN.PEDIDO WHERE SITUACAO = 'F'"), 1);
    EXPECT_FALSE(console->distribuido);
}

}  // namespace
