// The goods-return wizard's receivable-title step: the title is written
// inside the return's transaction under a savepoint, stays with a concluded
// return and goes with a cancelled one.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "logistics/returns/U_DevolucaoMercadoria.h"
#include "logistics/returns/U_DevolucaoMercadoriaAssistente.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

// Walks the goods-return wizard to its title page, saves a title there and then checks what
// becomes of it when the return is concluded or cancelled. Devolve does the shared walk and hands
// the still open wizard to the test's `fim`, which clicks the button that ends it. Titulos counts
// on the same database object as the screens, so it sees the title while the return's transaction
// is still open. The modals nest: the title detail runs inside the wizard's handler, and each is
// scripted before the click that opens it.
class TituloDevolucaoTest : public UiTest {
protected:
    // Checks that no title list exists beforehand: the detail has to open from the wizard without
    // one.
    TituloDevolucaoTest() {
        // The title screens are part of this program.
        EXPECT_EQ(F_Titulo_Receber_Novo, nullptr);
        // The order item is 10 units at 12.5, which gives the 125 later typed as the title's
        // value. Invoice 500 belongs to that order and is the one Devolve loads.
        for (const char* sql : {
                 "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL)"
                 " VALUES (1, 'Frigorífico Teste')",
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
                 "INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, "
                 "DESCRICAO) VALUES (1, 'DM', 'Duplicata')",
                 "INSERT INTO VELTA_GER.GRUPO_EMPENHO VALUES (1, 'Receitas', 'R')",
                 "INSERT INTO VELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO)"
                 " VALUES (10, 'Vendas', 1)",
             })
            base_.Db().ExecSQL(sql);
        tela = ui::App().CreateForm<TF_DevolucaoMercadoria>();
        F_DevolucaoMercadoria = tela;
        tela->Show();
    }
    void TearDown() override {
        ui::Free(tela);
        F_DevolucaoMercadoria = nullptr;
        UiTest::TearDown();
    }
    // Finds the title by the number 'D1' that Devolve types in. COUNT(*) gives 0 when there is
    // none, so -1 can only mean that the query returned no row and is not mistaken for "no title".
    double Titulos() {
        db::Statement s = base_.Db().Prepare(
            "SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'D1'");
        s.Bind(db::Params());
        const double n = s.Step() ? s.Value(0).AsFloat() : -1;
        s.Reset();
        return n;
    }
    // An abatement return up to page 7, where the title is launched and
    // saved; `fim` concludes or cancels.
    void Devolve(const std::function<void(TF_DevolucaoMercadoriaAssistente&)>& fim) {
        // Operation and scope are chosen before the invoice is loaded, and the wizard is opened
        // only after the load has succeeded.
        tela->rgOperacao.SetItemIndex(4);
        tela->rgAbrangencia.SetItemIndex(0);
        ASSERT_TRUE(tela->CarregaNota(500));
        ui->ExpectModal("TF_DevolucaoMercadoriaAssistente", [&](ui::Form& f) {
            auto& w = static_cast<TF_DevolucaoMercadoriaAssistente&>(f);
            w.edtMotivo.SetValue(1);
            // Setting the value in code does not move the focus, so the exit handler is called by
            // hand.
            w.edtMotivoExit(&w.edtMotivo);
            Click(w.B_Avancar6);
            // Both messages are queued before the click, in the order they appear: the question
            // first, then the notice that follows a yes.
            ui->ExpectMessage("Confirma atualização do pedido? ").Answer(ui::mrYes);
            ui->ExpectMessage("Processamento Concluído!");
            Click(w.B_AtualizaPedido);
            // The pages are not walked in numeric order: the reason page's button 6 comes first,
            // then 0 and 1, which lead to page 7.
            Click(w.B_Avancar0);
            Click(w.B_Avancar1);
            ASSERT_EQ(w.Notebook1.ActivePageIndex(), 7);
            // The way forward stays closed until the title is saved; the same button is checked
            // again once the detail has closed.
            EXPECT_FALSE(w.B_Avancar7.Enabled());
            ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& d) {
                auto& detalhe = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(d);
                EXPECT_TRUE(detalhe.ModoDevolucao());
                Fill(detalhe.DBEdit1.edit, "D1");
                Fill(detalhe.DBEdit3.edit, "10");
                Fill(detalhe.DBEdit4.edit, "125");
                Fill(detalhe.DBEdit_Vencimento.edit, "22/12/2026");
                Click(detalhe.B_Grava);
                // Written, and the return's transaction still open.
                EXPECT_TRUE(base_.Db().InTransaction());
                EXPECT_EQ(Titulos(), 1);
            });
            Click(w.B_TituloReceber);
            EXPECT_FALSE(w.titulo_devolucao);
            EXPECT_TRUE(w.B_Avancar7.Enabled());
            // Runs inside the wizard's modal handler, so `fim` has to end the wizard itself.
            fim(w);
        });
        Click(tela->B_Assistente);
    }

    velta::testing::TestDatabase base_;
    TF_DevolucaoMercadoria* tela = nullptr;
};

TEST_F(TituloDevolucaoTest, TheTitleStaysWithAConcludedReturn) {
    Devolve([&](TF_DevolucaoMercadoriaAssistente& w) { Click(w.B_Avancar7); });
    EXPECT_TRUE(tela->contexto.concluido);
    // With the transaction over and the title still counted, the title was committed along with
    // the return.
    EXPECT_FALSE(base_.Db().InTransaction());
    EXPECT_EQ(Titulos(), 1);
}

TEST_F(TituloDevolucaoTest, ACancelledReturnLeavesNoTitle) {
    Devolve([&](TF_DevolucaoMercadoriaAssistente& w) {
        // The question is scripted before the click that raises it; answering yes lets the
        // cancellation go on.
        ui->ExpectMessage(
              "Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ")
            .Answer(ui::mrYes);
        Click(w.B_Cancelar7);
    });
    EXPECT_FALSE(tela->contexto.concluido);
    // Devolve had already counted this title as 1 inside the transaction, so 0 shows that it was
    // undone and not that it was never written.
    EXPECT_EQ(Titulos(), 0);
}

}  // namespace
