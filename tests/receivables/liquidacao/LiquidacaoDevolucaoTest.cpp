// The goods-return wizard's "&Baixa Título": the settlement screen in return
// mode on the return's client, inside the return's transaction, whose owner
// commits the settlement with a concluded return and undoes it with a
// cancelled one.

#include "LiquidacaoBase.h"

#include <functional>

#include "logistics/returns/U_DevolucaoMercadoria.h"
#include "logistics/returns/U_DevolucaoMercadoriaAssistente.h"
#include "platform/db/dataset/Field.h"
#include "receivables/liquidacao/U_Recebimento_Titulo_Banco_Detalhe.h"

using namespace velta;
using namespace velta::test;

namespace {

// Seeds an invoiced order and one title for each of two clients, then runs the return wizard with
// the settlement screen nested inside it. Devolve drives everything up to the settlement and
// leaves the ending to the callback it is given. The dialogs nest three deep, and each is
// announced before the click that opens it. The tests differ in that ending and compare what the
// database holds once the wizard has closed.
class LiquidacaoDevolucaoTest : public LiquidacaoBase {
protected:
    LiquidacaoDevolucaoTest() {
        // Rows go in before those that refer to them: category and product, then order, item and
        // invoice. The item's 10 units at 12.5 make 125, the value of title 1.
        for (const char* sql : {
                 "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO,"
                 " DESCRICAO, OPERACAO) VALUES (1, 'Venda', 'V')",
                 "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO)"
                 " VALUES (1, 'Costela Bovina')",
                 "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA,"
                 " SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SITUACAO)"
                 " VALUES (1, 1, 1, 1, 10, 20, 'F')",
                 "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
                 " SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA)"
                 " VALUES (11, 1, 1, 10, 12.5, 'U')",
                 "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA,"
                 " NOTA_SAIDA, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE) VALUES (500, 1, 7001, 1, 10)",
                 "INSERT INTO VELTA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA,"
                 " DESCRICAO, QUEBRA_PESO, CONFIRMAR_MOTIVO, ATIVO)"
                 " VALUES (1, 'Produto avariado', 0, 1, 1)",
             })
            base_.Db().ExecSQL(sql);
        // Title 1 is of client 10, like order 1 and invoice 500, and title 2 is of client 20, so a
        // list limited to the return's client has one row. The MULTA of 5 gives title 1 something
        // to add, which a zero settlement must leave out.
        Titulo(1, "D1", 10, 125, -3, ", MULTA", ", 5");
        Titulo(2, "D2", 20, 300, 5);
        devolucao_ = ui::App().CreateForm<TF_DevolucaoMercadoria>();
        // The global and devolucao_ point to the same form, so both must be cleared when it is
        // freed.
        F_DevolucaoMercadoria = devolucao_;
        devolucao_->Show();
    }
    void TearDown() override {
        // The form goes before the base's own teardown, and the global is cleared so that it does
        // not dangle into the next test.
        ui::Free(devolucao_);
        F_DevolucaoMercadoria = nullptr;
        LiquidacaoBase::TearDown();
    }
    // Counts over the test's own connection, so it also sees rows its open transaction has not
    // committed.
    double Faturas() { return Escalar("SELECT COUNT(*) FROM VELTA_FIN.RECEBIMENTO_FATURA"); }
    // An integral return of invoice 500 whose settlement step settles title
    // 1 in cash; `fim` concludes or cancels the wizard.
    void Devolve(const std::function<void(TF_DevolucaoMercadoriaAssistente&)>& fim) {
        devolucao_->rgOperacao.SetItemIndex(0);
        devolucao_->rgAbrangencia.SetItemIndex(1);
        // A failed ASSERT returns from Devolve alone; the calling test still goes on to its own
        // checks.
        ASSERT_TRUE(devolucao_->CarregaNota(500));
        // Registered before the click on B_Assistente at the end, because the wizard runs inside
        // that click.
        ui->ExpectModal("TF_DevolucaoMercadoriaAssistente", [&](ui::Form& f) {
            auto& w = static_cast<TF_DevolucaoMercadoriaAssistente&>(f);
            w.edtMotivo.SetValue(1);
            w.edtMotivoExit(&w.edtMotivo);
            Click(w.B_Avancar6);
            // Goes straight to the settlement page without walking through the pages between.
            w.Notebook1.SetActivePageIndex(3);
            EXPECT_TRUE(w.B_BaixaTitulo.Enabled());
            ui->ExpectModal("TF_Recebimento_Titulo", [&](ui::Form& s) {
                auto& t = static_cast<TF_Recebimento_Titulo&>(s);
                EXPECT_TRUE(t.devolucao);
                EXPECT_TRUE(t.devolucao_integral);
                EXPECT_FALSE(t.Edit2.Enabled());
                EXPECT_EQ(t.Label2.Caption(), "Açougue Dez");
                // Only the return's client's titles are listed.
                EXPECT_EQ(t.Q_Titulo_Aberto.RecordCount(), 1);
                Fill(t.Edit3, "1");
                t.Edit3Exit(&t.Edit3);
                // The line dialog is saved as proposed, with nothing typed, so the amounts checked
                // later are the screen's own.
                ui->ExpectModal("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& d) {
                    Click(static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d).B_Grava);
                });
                Click(t.B_Baixar);
                // Written, and the return's transaction still open.
                EXPECT_TRUE(base_.Db().InTransaction());
                EXPECT_EQ(Faturas(), 1);
                Click(t.B_Sair);
            });
            Click(w.B_BaixaTitulo);
            // Once something has been settled the wizard can go forward but not back.
            EXPECT_FALSE(w.B_Voltar3.Enabled());
            EXPECT_TRUE(w.B_Avancar3.Enabled());
            // Runs with the wizard still open and the settlement written but not committed.
            fim(w);
        });
        Click(devolucao_->B_Assistente);
    }

    TF_DevolucaoMercadoria* devolucao_ = nullptr;
};

TEST_F(LiquidacaoDevolucaoTest, AConcludedReturnCommitsItsZeroSettlement) {
    Devolve([&](TF_DevolucaoMercadoriaAssistente& w) { Click(w.B_Avancar3); });
    EXPECT_TRUE(devolucao_->contexto.concluido);
    EXPECT_FALSE(base_.Db().InTransaction());
    EXPECT_EQ(Faturas(), 1);
    // Together with the count of 1 above, this shows that the single row is the zero one. The
    // account must be stored as 0, since a NULL would not match the comparison.
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.RECEBIMENTO_FATURA WHERE VALOR_BRUTO = 0"
                      " AND VALOR_LIQUIDO = 0 AND ACRESCIMO1 = 0 AND CONTA_ACRESCIMO1 = 0"
                      " AND SEQUENCIAL_TITULO_RECEBER = 1"),
              1);
    // The title counts as settled although its settlement has a value of zero.
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NOT NULL"
                      " AND SEQUENCIAL_TITULO_RECEBER = 1"),
              1);
}

TEST_F(LiquidacaoDevolucaoTest, ACancelledReturnLeavesNoSettlement) {
    Devolve([&](TF_DevolucaoMercadoriaAssistente& w) {
        // The question comes up inside the click on B_Cancelar3, so its answer has to be scripted
        // first.
        ui->ExpectMessage(
              "Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ")
            .Answer(ui::mrYes);
        Click(w.B_Cancelar3);
    });
    EXPECT_FALSE(devolucao_->contexto.concluido);
    // Devolve saw one row while the transaction was open; none is left after the cancellation, and
    // both titles are open again.
    EXPECT_EQ(Faturas(), 0);
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NULL"), 2);
}

}  // namespace
