// The manual invoice editor driven from the invoiced-notes screen: a new
// note with its defaults, items, totals, tax lines and titles; the item
// dialog's total and weighings.

#include <gtest/gtest.h>

#include "NotasFixture.h"
#include "billing/U_Faturamento_Nota_Saida.h"
#include "billing/U_Faturamento_Nota_Saida_Item.h"
#include "framework/U_VELTA/AuditLog.h"

using namespace velta;
using namespace velta::test;

namespace {

class NotaManualTest : public NotasTest {
protected:
    void SetUp() override {
        NotasTest::SetUp();
        Exec("UPDATE VELTA.CONFIG_VELTA SET FATURAMENTO_MANUAL = 1, ATIVA_LOG_AUDITORIA = 0");
        Exec("UPDATE VELTA_VEN.PARAMETROS SET SERIE = '1', SEQUENCIAL_TRANSPORTADORA = 5");
        Exec(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
            "ALTERAR_NOTA_SAIDA, CANCELAR_PEDIDO) VALUES (77, 'Faturista', USER, 1, 1)");
        // Items can be changed by hand on a load whose lots are distributed
        // by hand.
        Exec("UPDATE VELTA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 300");
        Exec(
            "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
            "CODIGO_UNIDADE_MEDIDA) VALUES (90, 190, 'SEBO SEM GRUPO', 'KG')");
        AtivaAuditoria();
    }
    TF_Faturamento_Nota_Saida& Editor() { return *F_Faturamento_Nota_Saida; }
    db::Query& Item() { return Editor().Q_Item_Saida; }
    static void Campo(db::Dataset& d, const char* nome, const rtl::Variant& valor) {
        if (d.State() == db::DatasetState::Browse)
            d.Edit();
        d.FieldByName(nome).SetValue(valor);
    }
    // Adds one item in the open editor: product code, quantity, weight,
    // unit price and discount.
    void NovoItem(int produto, double q, double w, double v, double d = 0) {
        ui->ExpectModal("TF_Faturamento_Nota_Saida_Item", [=, this](ui::Form&) {
            Campo(Item(), "CODIGO_PRODUTO", produto);
            Campo(Item(), "QUANTIDADE", q);
            Campo(Item(), "PESO", w);
            Campo(Item(), "VALOR_UNITARIO", v);
            Campo(Item(), "DESCONTO", d);
            F_Faturamento_Nota_Saida_Item->Valor_Total();
            Click(F_Faturamento_Nota_Saida_Item->B_Grava);
        });
        Click(Editor().B_Adiciona);
    }
    int Conta(const std::string& sql) { return static_cast<int>(Scalar(sql).AsFloat()); }
};

TEST_F(NotaManualTest, NovaNotaComDefaultsItensEAuditoria) {
    NotaGerada(1500, 3001, 1);
    TF_Nota_Faturada& f = AbreNotas();
    ASSERT_TRUE(f.b_Adiciona.Visible());
    ASSERT_TRUE(f.b_Adiciona.Enabled());
    double chave = 0;
    ui->ExpectModal("TF_Faturamento_Nota_Saida", [&](ui::Form&) {
        db::Query& n = f.Q_Nota_Fiscal;
        EXPECT_EQ(n.FieldByName("ESPECIE").AsString(), "NF");
        EXPECT_EQ(n.FieldByName("SERIE").AsString(), "1");
        EXPECT_EQ(n.FieldByName("TIPO_FRETE").AsString(), "C");
        EXPECT_EQ(n.FieldByName("SITUACAO").AsString(), "G");
        EXPECT_EQ(n.FieldByName("NOTA_SAIDA").AsFloat(), 1501);
        EXPECT_EQ(n.FieldByName("ESPECIE_VOLUMES").AsString(), "CARNE BOVINA");
        EXPECT_EQ(n.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat(), 5);
        chave = n.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
        Campo(n, "SEQUENCIAL_PEDIDO", 3002);
        Campo(n, "CODIGO_CLIENTE", 10);
        Campo(n, "SEQUENCIAL_CATEGORIA_PEDIDO", 1);

        // A product without ICMS group: refused, the item stays open.
        ui->ExpectModal("TF_Faturamento_Nota_Saida_Item", [&](ui::Form&) {
            Campo(Item(), "CODIGO_PRODUTO", 190);
            Campo(Item(), "QUANTIDADE", 1);
            ui->ExpectMessage("Grupo Icms não encontrado para o produto!");
            Click(F_Faturamento_Nota_Saida_Item->B_Grava);
            EXPECT_EQ(Item().State(), db::DatasetState::Insert);
            Campo(Item(), "CODIGO_PRODUTO", 101);
            Campo(Item(), "PESO", 20);
            Campo(Item(), "VALOR_UNITARIO", 12.5);
            F_Faturamento_Nota_Saida_Item->Valor_Total();
            Click(F_Faturamento_Nota_Saida_Item->B_Grava);
        });
        Click(Editor().B_Adiciona);
        NovoItem(102, 2, 10, 10, 10);
        EXPECT_EQ(n.FieldByName("TOTAL_PRODUTOS").AsFloat(), 250 + 90);
        EXPECT_EQ(n.FieldByName("QUANTIDADE_VOLUMES").AsFloat(), 3);
        Click(Editor().B_Grava);
    });
    Click(f.b_Adiciona);

    EXPECT_EQ(Scalar("SELECT NOTA_SAIDA || ' ' || SITUACAO || ' ' || VALOR_TOTAL || ' ' || "
                     "QUANTIDADE_VOLUMES FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                     std::to_string(static_cast<long long>(chave)))
                  .AsString(),
              "1501 G 340 3");
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.ITEM_SAIDA_PRODUTO WHERE "
                    "CODIGO_NATUREZA_OPERACAO = 5101 AND ALIQUOTA_ICMS = 12 AND "
                    "SEQUENCIAL_NOTA_SAIDA = " +
                    std::to_string(static_cast<long long>(chave))),
              2);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA.LOG_VELTA WHERE FORM = 'F_Nota_Faturada' AND "
                    "ACTION = 'insert' AND OBSERVACAO LIKE '(Inclusão) - Usuário: %'"),
              1);
    EXPECT_GE(Conta("SELECT COUNT(1) FROM VELTA.LOG_VELTA WHERE ACTION = 'update' AND "
                    "OBSERVACAO LIKE '(Gravação) -  Nota Saída: 1501 - Valor Total: %'"),
              1);
    EXPECT_GE(Conta("SELECT COUNT(1) FROM VELTA.LOG_VELTA WHERE FORM = 'F_Faturamento_Nota_Saida' "
                    "AND OBSERVACAO LIKE '(Inclusão - Itens NF) - Nota Saída: 1501%'"),
              2);
}

TEST_F(NotaManualTest, TotalDoItemComPesoOuUnidadeEmCentavosPares) {
    NotaGerada(1500, 3001, 1);
    TF_Nota_Faturada& f = AbreNotas();
    struct Caso {
        const char* ramo;
        const char* tipo;
        double q, w, v, d, total;
    };
    // FRIG weight items take the weight, everything else the quantity; a half
    // cent goes to the even cent.
    const Caso casos[] = {
        {"FRIG", "P", 3, 10.5, 12.345, 10, 116.66}, {"FRIG", "P", 9, 1, 0.125, 0, 0.12},
        {"FRIG", "P", 9, 1, 0.375, 0, 0.38},        {"FRIG", "U", 4, 10, 2.5, 0, 10},
        {"SOAP", "P", 4, 10, 2.5, 20, 8},
    };
    for (const Caso& c : casos) {
        Exec(std::string("UPDATE VELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = '") + c.ramo + "'");
        ui->ExpectModal("TF_Faturamento_Nota_Saida", [&](ui::Form&) {
            ui->ExpectModal("TF_Faturamento_Nota_Saida_Item", [&](ui::Form&) {
                Campo(Item(), "TIPO_UNIDADE_MEDIDA", std::string(c.tipo));
                F_Faturamento_Nota_Saida_Item->DBRadioGroup1.SetItemIndex(c.tipo[0] == 'P' ? 0 : 1);
                Campo(Item(), "QUANTIDADE", c.q);
                Campo(Item(), "PESO", c.w);
                Campo(Item(), "VALOR_UNITARIO", c.v);
                Campo(Item(), "DESCONTO", c.d);
                F_Faturamento_Nota_Saida_Item->Valor_Total();
                EXPECT_DOUBLE_EQ(Item().FieldByName("VALOR_TOTAL").AsFloat(), c.total)
                    << c.ramo << " " << c.tipo << " " << c.v;
                Item().Cancel();
                Click(F_Faturamento_Nota_Saida_Item->B_Sair);
            });
            Click(Editor().B_Adiciona);
            f.Q_Nota_Fiscal.Cancel();
            Click(Editor().B_Sair);
        });
        Click(f.b_modifica);
    }
}

}  // namespace
