// An item bought with ICMS-ST retained earlier, entered through the item
// form, is what the billing console counts before it bills a load of that
// product: a load within the quantity bills without the question, a load
// beyond it still gets it.

#include <gtest/gtest.h>

#include <string>

#include "../InboundFixture.h"
#include "billing/console/U_Faturamento.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/KitGrid.h"

using namespace velta;
using namespace velta::test;

namespace {

constexpr const char* kPerguntaRetido =
    "O Romaneio selecionado possui ítens configurados para calcular o ICMS-ST Retido "
    "Anteriormente, porém não foi encontrado quantidade suficiente destes produtos nas Notas "
    "de Entrada! Deseja continuar?";

class RetidoFaturamentoTest : public InboundTest {
protected:
    void TearDown() override {
        if (console_ != nullptr) {
            F_Faturamento = nullptr;
            ui::Free(console_);
        }
        InboundTest::TearDown();
    }
    // Bills the load up to the billing confirmation, which is declined.
    void Fatura(int romaneio, bool pergunta) {
        if (console_ == nullptr) {
            console_ = ui::App().CreateForm<TF_Faturamento>();
            F_Faturamento = console_;
            console_->Show();
            for (ui::KitCheckBox* c : {&console_->cbPendentes, &console_->cbAptosFaturar,
                                       &console_->cbFaturados, &console_->cbAutorizados})
                c->SetChecked(true);
            console_->combo_empresas.SetEditValue(1.0);
        }
        console_->B_Localiza.Click();
        ui::GridTableView& v = console_->cxGrid1DBTableView1;
        ui::GridColumn& chave = *v.ColumnByFieldName("SEQUENCIAL_ROMANEIO");
        bool marcado = false;
        for (int r = 0; r < v.RecordCount() && !marcado; ++r)
            if (v.Value(r, chave).AsFloat() == romaneio) {
                v.ClickCell(r, *v.ColumnByFieldName("SELECAO_EDOC"));
                marcado = true;
            }
        ASSERT_TRUE(marcado) << romaneio;
        if (pergunta)
            ui->ExpectMessage(kPerguntaRetido).Answer(ui::mrYes);
        ui->ExpectMessage("Confirma a geração do Faturamento ?").Answer(ui::mrNo);
        Click(console_->b_faturar);
    }
    TF_Faturamento* console_ = nullptr;
};

TEST_F(RetidoFaturamentoTest, TheItemEnteredWithRetainedStCoversALoadUpToItsQuantity) {
    AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
            auto& item = dynamic_cast<TF_Nota_Entrada_Detalhe_Item_Novo&>(f);
            Fill(item.DBEdit1, "12002");
            Focus(item.DBEdit13);
            Fill(item.DBEdit13, "100");
            Fill(item.DBEdit3, "5");
            Focus(item.DBEdit14);
            EXPECT_DOUBLE_EQ(item.MainTable->FieldByName("VALOR_MERCADORIA").AsFloat(), 500);
            EXPECT_DOUBLE_EQ(item.MainTable->FieldByName("QUANTIDADE_UND").AsFloat(), 100);
            item.PageControl4.SetActivePage(&item.TSICMSST);
            Fill(item.DbEdtBaseCalculoSAproveitamentoICMSST, "600");
            Fill(item.DbEdtAliquotaSAproveitamentoICMSST, "18");
            Fill(item.DbEdtValorSAproveitamentoICMSST, "108");
            Focus(item.DbEdtBaseCalculoSAproveitamentoICMSST);
            EXPECT_DOUBLE_EQ(item.MainTable->FieldByName("VALOR_ICMS_ST").AsFloat(), 108);
            Click(item.B_Grava);
        });
        Click(d.b_add_item);
    });
    EXPECT_EQ(Scalar("SELECT QUANTIDADE || '/' || VALOR_ICMS_ST_RETIDO || '/' ||"
                     " CODIGO_SITUACAO_TRIBUTARIA || '/' || CODIGO_NATUREZA_OPERACAO"
                     " FROM VELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 12001")
                  .AsString(),
              "100/108/060/2102");
    // A load of the seasoning for a client in São Paulo.
    Exec("UPDATE VELTA_FIN.CLIENTE SET UF = 'SP' WHERE CODIGO_CLIENTE = 1001");
    Exec(
        "INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO)"
        " VALUES (12001, 1, TRUNC(SYSDATE) + 0.5, 'F')");
    Exec(
        "UPDATE VELTA_VEN.ROMANEIO SET PLACA_VEICULO = 'ABC1D23', UF_PLACA = 'SP',"
        " NUMERO_LACRE = 'L1', CODIGO_MODALIDADE_FRETE = 9 WHERE SEQUENCIAL_ROMANEIO = 12001");
    Exec(
        "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO,"
        " SEQUENCIAL_ROMANEIO, SITUACAO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES"
        " (12001, 1, 12001, 12001, 'A', 1001, 1)");
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
        " SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, VALOR_UNITARIO) VALUES"
        " (12001, 12001, 12002, 80, 80, 12)");
    Fatura(12001, false);
    Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = 150 WHERE SEQUENCIAL_ITEM_PEDIDO = 12001");
    Fatura(12001, true);
}

}  // namespace
