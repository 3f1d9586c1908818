// The goods return, from the screen that starts it through the wizard: the
// reason page, the record of the return with the update of the returned
// order's items, the paths that conclude or cancel it in one transaction, and
// what the instruction step would hand on.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "database/demo/DemoDatabase.h"
#include "logistics/returns/U_DevolucaoMercadoria.h"
#include "logistics/returns/U_DevolucaoMercadoriaAssistente.h"
#include "logistics/returns/U_MotivoDevolucao.h"
#include "logistics/returns/U_MotivoDevolucaoDetalhe.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

// Drives a goods return of invoice 500 through the wizard and checks what stays in the tables
// afterwards. The constructor inserts order 1 with two items and opens the return screen; Devolve
// loads the invoice, scripts the modal wizard and clicks the button that opens it. Motivo and
// Atualiza are the steps the tests share: the reason on page 6 comes first, then the update on
// page 0. The wizard writes its results to the screen's context, so the tests read contexto once
// the wizard has closed. The last test runs the same path on the demo database without the
// fixture.
class ReturnWizardTest : public UiTest {
protected:
    // Order 1 has 10 of product 1 and 30.5 of product 2. FIN.PARAMETROS gives each instruction
    // code a different number, 61 to 65, so a test can tell which column was chosen.
    ReturnWizardTest() {
        for (const char* sql : {
                 "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL)"
                 " VALUES (1, 'Frigorífico Teste')",
                 "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO,"
                 " DESCRICAO, OPERACAO) VALUES (1, 'Venda', 'V')",
                 "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO,"
                 " DESCRICAO, OPERACAO) VALUES (2, 'Bonificação', 'B')",
                 "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO)"
                 " VALUES (1, 'Costela Bovina')",
                 "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO)"
                 " VALUES (2, 'Picanha Resfriada')",
                 "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA,"
                 " SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SITUACAO)"
                 " VALUES (1, 1, 1, 1, 10, 20, 'F')",
                 "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
                 " SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA)"
                 " VALUES (11, 1, 1, 10, 12.5, 'U')",
                 "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
                 " SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA)"
                 " VALUES (12, 1, 2, 30.5, 42, 'P')",
                 "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA,"
                 " NOTA_SAIDA, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE) VALUES (500, 1, 7001, 1, 10)",
                 "INSERT INTO VELTA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA,"
                 " DESCRICAO, QUEBRA_PESO, CONFIRMAR_MOTIVO, ATIVO)"
                 " VALUES (1, 'Produto avariado', 0, 1, 1)",
                 "INSERT INTO VELTA_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_INSTRUCAO_PARCIAL,"
                 " CODIGO_INSTRUCAO_INTEGRAL, CODIGO_BONIFICACAO, CLASSIFICACAO_SEM_ENVIO,"
                 " DEVOLUCAO_OUTRA_VENDA_S_ENVIO) VALUES (1, 61, 62, 63, 64, 65)",
                 "INSERT INTO VELTA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA,"
                 " CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (1, 61, 'Abatimento parcial')",
                 "INSERT INTO VELTA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA,"
                 " CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (2, 62, 'Devolução integral')",
             })
            Db().ExecSQL(sql);
        tela = ui::App().CreateForm<TF_DevolucaoMercadoria>();
        // The global is set before Show and cleared in TearDown, once the form is gone.
        F_DevolucaoMercadoria = tela;
        tela->Show();
    }
    // The screen is freed before base_, a member of the fixture, is destroyed.
    void TearDown() override {
        ui::Free(tela);
        F_DevolucaoMercadoria = nullptr;
        UiTest::TearDown();
    }

    db::Database& Db() { return base_.Db(); }
    // Gives -1 when there is no row or the value is null, so neither can pass for a count of 0.
    // Step is tested first because Value needs a row.
    double Numero(const std::string& sql) {
        db::Statement s = Db().Prepare(sql);
        s.Bind(db::Params());
        const double v = s.Step() && !s.Value(0).IsNull() ? s.Value(0).AsFloat() : -1;
        s.Reset();
        return v;
    }
    // "(none)" marks a query without rows, which an empty text would hide.
    std::string Texto(const std::string& sql) {
        db::Statement s = Db().Prepare(sql);
        s.Bind(db::Params());
        const std::string v = s.Step() ? s.Value(0).AsString() : "(none)";
        s.Reset();
        return v;
    }

    // Loads invoice 500 with the operation and scope and runs the wizard:
    // `passos` acts on it while it is shown and must close it.
    void Devolve(int operacao, int abrangencia,
                 const std::function<void(TF_DevolucaoMercadoriaAssistente&)>& passos) {
        // Operation and scope are chosen before the invoice is loaded.
        tela->rgOperacao.SetItemIndex(operacao);
        tela->rgAbrangencia.SetItemIndex(abrangencia);
        ASSERT_TRUE(tela->CarregaNota(500));
        // The click below opens the wizard modally and does not return until `passos` has closed
        // it.
        ui->ExpectModal("TF_DevolucaoMercadoriaAssistente", [&](ui::Form& f) {
            passos(static_cast<TF_DevolucaoMercadoriaAssistente&>(f));
        });
        Click(tela->B_Assistente);
    }
    // Reason 1, then on to page 0.
    void Motivo(TF_DevolucaoMercadoriaAssistente& w) {
        w.edtMotivo.SetValue(1);
        // Setting the value alone does not look the reason up; the exit handler does, and fills in
        // the description.
        w.edtMotivoExit(&w.edtMotivo);
        EXPECT_EQ(w.lblDescricaoMotivo.Caption(), "Produto avariado");
        Click(w.B_Avancar6);
    }
    void Atualiza(TF_DevolucaoMercadoriaAssistente& w) {
        // Both messages are queued in the order they appear: the question, then the notice of
        // success. A failing update needs its own script.
        ui->ExpectMessage("Confirma atualização do pedido? ").Answer(ui::mrYes);
        ui->ExpectMessage("Processamento Concluído!");
        Click(w.B_AtualizaPedido);
    }

    velta::testing::TestDatabase base_;
    TF_DevolucaoMercadoria* tela = nullptr;
};

// Operation 5 is the rejected return.
TEST_F(ReturnWizardTest, AReasonIsRequiredAndARejectedReturnOnlyLeavesByCancelling) {
    Devolve(5, 0, [&](TF_DevolucaoMercadoriaAssistente& w) {
        // The wizard starts on page 6, the reason page, not on page 0.
        EXPECT_EQ(w.Notebook1.ActivePageIndex(), 6);
        EXPECT_FALSE(w.B_Avancar6.Enabled());
        EXPECT_EQ(tela->contexto.assistenteAberto, 1);
        ui->ExpectMessage("É necessário informar o motivo da Devolução! ");
        // Reason 0 counts as no reason: the message appears and the advance button stays off.
        w.edtMotivo.SetValue(0);
        w.edtMotivoExit(&w.edtMotivo);
        EXPECT_FALSE(w.B_Avancar6.Enabled());
        w.edtMotivo.SetValue(1);
        w.edtMotivoExit(&w.edtMotivo);
        // Even with a valid reason the page stays 6, where the other operations go on to page 0.
        Click(w.B_Avancar6);
        EXPECT_EQ(w.Notebook1.ActivePageIndex(), 6);
        // Cancelling on the reason page asks nothing and empties the items.
        Click(w.B_Cancelar6);
    });
    EXPECT_FALSE(tela->contexto.concluido);
    EXPECT_TRUE(tela->Itens.IsEmpty());
}

TEST_F(ReturnWizardTest, AReasonAddedDuringACancelledReturnIsUndoneWithIt) {
    // The fixture inserted reason 1 without drawing from the sequence. Drawing once here keeps the
    // new reason from getting the same code.
    Numero("SELECT VELTA_VEN.SQ_MOTIVO_DEVOLUCAO_VENDA.NEXTVAL FROM DUAL");  // the fixture's 1
    Devolve(0, 0, [&](TF_DevolucaoMercadoriaAssistente& w) {
        // The scripts are nested like the windows: the detail form opens from the list, which
        // opens from the wizard.
        ui->ExpectModal("TF_MotivoDevolucao", [&](ui::Form& lista) {
            ui->ExpectModal("TF_MotivoDevolucaoDetalhe", [&](ui::Form& f) {
                auto& d = static_cast<TF_MotivoDevolucaoDetalhe&>(f);
                Fill(d.DBEdit2, "Embalagem violada");
                Click(d.B_Grava);
            });
            Click(static_cast<TF_MotivoDevolucao&>(lista).B_Novo);
            // The new reason is saved inside the wizard's open transaction, so it can be counted
            // now and still be undone by the cancel.
            EXPECT_TRUE(Db().InTransaction());
            EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_VEN.MOTIVO_DEVOLUCAO_VENDA"), 2);
            lista.Close();
        });
        Click(w.B_MotivoDevolucao);
        Click(w.B_Cancelar6);
    });
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_VEN.MOTIVO_DEVOLUCAO_VENDA"), 1);
}

// Takes the shortest complete path: reason, update, page 1, conclude.
TEST_F(ReturnWizardTest, AConcludedReturnKeepsTheRecordAndTheItemUpdatesTogether) {
    Devolve(0, 0, [&](TF_DevolucaoMercadoriaAssistente& w) {
        Motivo(w);
        EXPECT_EQ(w.Notebook1.ActivePageIndex(), 0);
        // There is no way forward from page 0 until the order has been updated.
        EXPECT_FALSE(w.B_Avancar0.Enabled());
        Atualiza(w);
        EXPECT_TRUE(w.atualiza_item);
        EXPECT_FALSE(w.B_AtualizaPedido.Enabled());
        // Once updated, neither a second update nor a step back to the reason is possible.
        EXPECT_FALSE(w.B_Voltar0.Enabled());
        EXPECT_EQ(w.tipo_devolucao, "D");
        Click(w.B_Avancar0);
        EXPECT_EQ(w.Notebook1.ActivePageIndex(), 1);
        // The instruction screen is not offered: its button stays off and the
        // page concludes.
        EXPECT_FALSE(w.B_Instrucao1.Enabled());
        EXPECT_EQ(w.B_Avancar1.Caption(), "&Concluir");
        Click(w.B_Avancar1);
    });
    EXPECT_TRUE(tela->contexto.concluido);
    // Concluding has closed the transaction that the record and the item updates share.
    EXPECT_FALSE(Db().InTransaction());
    const double id = tela->contexto.idDevolucaoPedido;
    EXPECT_GT(id, 0);
    EXPECT_EQ(Texto("SELECT SEQUENCIAL_PEDIDO || '/' || SEQUENCIAL_NOTA_SAIDA || '/' ||"
                    " CODIGO_MOTIVO_DEVOLUCAO || '/' || TIPO_DEVOLUCAO"
                    " FROM VELTA_VEN.DEVOLUCAO_PEDIDO"),
              "1/500/1/D");
    // Both items come back whole, 10 and 30.5, each with the kind and the reason of the return.
    // The second quantity reads "30,5" because the text uses a decimal comma.
    for (const auto& [produto, esperado] : {std::pair{"1", "10:D:1"}, std::pair{"2", "30,5:D:1"}})
        EXPECT_EQ(Texto(std::string("SELECT QUANTIDADE_DEVOLVIDA || ':' || TIPO_DEVOLUCAO || ':' ||"
                                    " CODIGO_MOTIVO_DEVOLUCAO FROM VELTA_VEN.ITEM_PEDIDO"
                                    " WHERE SEQUENCIAL_PRODUTO = ") +
                        produto),
                  esperado);
}

// Cancels after the update has run, when there is already something to undo.
TEST_F(ReturnWizardTest, ACancelledReturnLeavesTheOrderAsItWas) {
    Devolve(0, 0, [&](TF_DevolucaoMercadoriaAssistente& w) {
        Motivo(w);
        Atualiza(w);
        // Answering no keeps the wizard open and the two items in place; a second cancel is then
        // needed to leave.
        ui->ExpectMessage(
              "Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ")
            .Answer(ui::mrNo);
        Click(w.B_Cancelar0);
        EXPECT_EQ(tela->Itens.RecordCount(), 2);
        ui->ExpectMessage(
              "Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ")
            .Answer(ui::mrYes);
        Click(w.B_Cancelar0);
    });
    EXPECT_FALSE(tela->contexto.concluido);
    EXPECT_TRUE(tela->Itens.IsEmpty());
    EXPECT_FALSE(Db().InTransaction());
    // Neither the return's record nor the marks on the items survive the cancel.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_VEN.DEVOLUCAO_PEDIDO"), 0);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_VEN.ITEM_PEDIDO"
                     " WHERE QUANTIDADE_DEVOLVIDA IS NOT NULL OR TIPO_DEVOLUCAO IS NOT NULL"),
              0);
}

// Makes the update fail on an item and checks that the record of the return goes with it.
TEST_F(ReturnWizardTest, AFailedUpdateIsShownAndUndoneToBeforeTheReturn) {
    // Removed before the invoice is loaded, so product 2 has to be added to the returned items by
    // hand.
    Db().ExecSQL("DELETE FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 12");
    tela->rgOperacao.SetItemIndex(0);
    ASSERT_TRUE(tela->CarregaNota(500));
    // A returned product the order no longer holds.
    tela->Itens.Append();
    tela->Itens.FieldByName("SEQUENCIAL_PRODUTO").SetAsFloat(2);
    tela->Itens.FieldByName("QUANTIDADE").SetAsFloat(3);
    tela->Itens.Post();
    // Devolve is not used here because the extra item has to go in between loading the invoice and
    // opening the wizard.
    ui->ExpectModal("TF_DevolucaoMercadoriaAssistente", [&](ui::Form& f) {
        auto& w = static_cast<TF_DevolucaoMercadoriaAssistente&>(f);
        Motivo(w);
        ui->ExpectMessage("Confirma atualização do pedido? ").Answer(ui::mrYes);
        // No notice of success is expected, only the error naming order 1.
        ui->ExpectMessageContaining("não pertence ao pedido 1");
        Click(w.B_AtualizaPedido);
        // The page is as it was before the attempt: update and back are available, advance is not.
        EXPECT_FALSE(w.atualiza_item);
        EXPECT_TRUE(w.B_AtualizaPedido.Enabled());
        EXPECT_FALSE(w.B_Avancar0.Enabled());
        EXPECT_TRUE(w.B_Voltar0.Enabled());
        // The record of the return must be gone too, not just the item updates.
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_VEN.DEVOLUCAO_PEDIDO"), 0);
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_VEN.ITEM_PEDIDO"
                         " WHERE QUANTIDADE_DEVOLVIDA IS NOT NULL"),
                  0);
        // With everything undone, the way out leads back to the reason page, where cancelling asks
        // nothing.
        Click(w.B_Voltar0);
        Click(w.B_Cancelar6);
    });
    Click(tela->B_Assistente);
    EXPECT_FALSE(tela->contexto.concluido);
}

TEST_F(ReturnWizardTest, ABonusReturnOfABonusOrderConcludesFromTheUpdate) {
    // Category 2 is the one with OPERACAO 'B', which turns the fixture's sale into a bonus order.
    Db().ExecSQL("UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 2");
    // The reason's weight-loss flag is set to agree with the box ticked on the screen below.
    Db().ExecSQL(
        "UPDATE VELTA_VEN.MOTIVO_DEVOLUCAO_VENDA SET QUEBRA_PESO = 1"
        " WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = 1");
    tela->chkQuebraPeso.SetChecked(true);
    Devolve(4, 0, [&](TF_DevolucaoMercadoriaAssistente& w) {
        Motivo(w);
        Atualiza(w);
        // The weight loss wins over the operation: operation 4 alone would give "B".
        EXPECT_EQ(w.tipo_devolucao, "Q");
        // Advancing from page 0 ends the wizard here; page 1 is skipped.
        Click(w.B_Avancar0);
    });
    EXPECT_TRUE(tela->contexto.concluido);
    EXPECT_EQ(Texto("SELECT TIPO_DEVOLUCAO FROM VELTA_VEN.DEVOLUCAO_PEDIDO"), "Q");
}

TEST_F(ReturnWizardTest, AGroupedOrderWithoutAGroupingOrderFallsBackToItsOwnInvoice) {
    // The order is listed in distribution 99, but no other order stands for the group.
    Db().ExecSQL(
        "INSERT INTO VELTA_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_ITEM_DISTRIBUICAO_PEDIDO,"
        " SEQUENCIAL_PEDIDO, ID_DISTRIBUICAO_PEDIDO) VALUES (1, 1, 99)");
    Devolve(0, 0, [&](TF_DevolucaoMercadoriaAssistente& w) {
        // With no grouping order found, the order stands in for its own group, and the instruction
        // and the invoice follow from it.
        EXPECT_EQ(tela->contexto.pedidoAgrupado, 1);
        Motivo(w);
        Atualiza(w);
        const auto preparo = w.PreparaInstrucao(false);
        EXPECT_EQ(preparo.sequencialPedido, 1);
        Click(w.B_Avancar0);
        Click(w.B_Avancar1);
    });
    EXPECT_EQ(Numero("SELECT SEQUENCIAL_NOTA_SAIDA FROM VELTA_VEN.DEVOLUCAO_PEDIDO"), 500);
}

// Works out kind and instruction straight from the context, without showing the wizard or changing
// the order.
TEST_F(ReturnWizardTest, TheKindOfReturnAndTheInstructionPresetFollowTheOperation) {
    struct Caso {
        int operacao, abrangencia;
        bool quebraPeso;
        const char* tipo;
        double instrucao;
    };
    // Scope 0 picks the partial code 61 and scope 1 the integral code 62 for operations 0 and 1.
    // With weight loss, operation 0 changes from "D" and 61 to "Q" and 64. Operations 2 and 7 have
    // no preset and give 0.
    const Caso casos[] = {
        {0, 0, false, "D", 61}, {0, 1, false, "D", 62}, {0, 0, true, "Q", 64},
        {1, 0, false, "R", 61}, {1, 1, false, "R", 62}, {3, 0, false, "B", 63},
        {4, 0, false, "B", 63}, {6, 0, false, "D", 64}, {7, 0, false, "D", 0},
        {8, 0, false, "O", 65}, {2, 0, false, "D", 0},
    };
    ASSERT_TRUE(tela->CarregaNota(500));
    // A local form that is never shown; it needs only the context to work on.
    TF_DevolucaoMercadoriaAssistente w(nullptr);
    w.contexto = &tela->contexto;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.operacao) + "/" + std::to_string(c.abrangencia));
        tela->contexto.operacaoDevolucao = c.operacao;
        tela->contexto.abrangencia = c.abrangencia;
        tela->contexto.quebraPeso = c.quebraPeso;
        // The kind is worked out from the changed context for each case, so nothing carries over
        // from the one before.
        w.tipo_devolucao = TF_DevolucaoMercadoriaAssistente::TipoDevolucao(tela->contexto);
        EXPECT_EQ(w.tipo_devolucao, c.tipo);
        const auto preparo = w.PreparaInstrucao(false);
        EXPECT_EQ(preparo.codigoInstrucao, c.instrucao);
        EXPECT_EQ(preparo.sqlTitulos, tela->contexto.sqlTitulosAbertos);
    }
    // The loop ends on operation 2, which has no instruction, so the context goes back to the
    // first case.
    tela->contexto.operacaoDevolucao = 0;
    tela->contexto.abrangencia = 0;
    tela->contexto.quebraPeso = false;
    const auto parcial = w.PreparaInstrucao(false);
    // The description comes from the INSTRUCAO_COBRANCA row whose code is 61, not from its id,
    // which is 1.
    EXPECT_EQ(parcial.descricaoInstrucao, "Abatimento parcial");
    EXPECT_EQ(w.PreparaInstrucao(true).codigoInstrucao, 61);
}

// The demo offers a return of each kind: its invoices are listed, and the
// plain one concludes with the record of the return.
TEST(ReturnDemoTest, TheDemoInvoicesOfferAReturnOfEachKind) {
    // There is no fixture here, so the scripted interface is created by hand and Verify has to be
    // called at the end.
    ScriptedUi ui;
    std::string caminho = ::testing::TempDir() + "velta-returns-demo-XXXXXX";
    // mkdtemp replaces the six X's in the string itself, so caminho holds the real directory from
    // here on.
    ASSERT_NE(mkdtemp(caminho.data()), nullptr);
    const std::string arquivo = caminho + "/demo.db";
    database::demo::CreateDemoDatabase(arquivo, "TESTE", velta::testing::SchemaTemplate());
    {
        // The inner block ends the database's life before the directory that holds its file is
        // removed.
        db::Database banco("Data_Base");
        banco.Params().Add("SERVER NAME=" + arquivo);
        banco.Open();
        auto* tela = ui::App().CreateForm<TF_DevolucaoMercadoria>();
        tela->Show();
        std::string observacoes;
        // Only keys 7501 to 7504 are collected, so other demo invoices in the list do not disturb
        // the comparison.
        for (tela->Q_Notas.First(); !tela->Q_Notas.Eof(); tela->Q_Notas.Next())
            if (tela->Q_Notas.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat() >= 7501 &&
                tela->Q_Notas.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat() <= 7504)
                observacoes += tela->Q_Notas.FieldByName("OBSERVACAO").AsString() + "|";
        EXPECT_EQ(observacoes,
                  "Devolução com Título a Pagar|Retorno de Bonificação|Refaturamento|Devolução|");
        ASSERT_TRUE(tela->CarregaNota(7501));
        EXPECT_EQ(tela->Itens.RecordCount(), 2);
        ui->ExpectModal("TF_DevolucaoMercadoriaAssistente", [&](ui::Form& f) {
            auto& w = static_cast<TF_DevolucaoMercadoriaAssistente&>(f);
            // The demo has its own reason codes; 7501 is a reason, though invoice 7501 has the
            // same number.
            w.edtMotivo.SetValue(7501);
            w.edtMotivoExit(&w.edtMotivo);
            Click(w.B_Avancar6);
            ui->ExpectMessage("Confirma atualização do pedido? ").Answer(ui::mrYes);
            ui->ExpectMessage("Processamento Concluído!");
            Click(w.B_AtualizaPedido);
            // Asked after the update and before the conclusion, while the wizard is still open.
            EXPECT_EQ(w.PreparaInstrucao(false).descricaoInstrucao,
                      "Abatimento por devolução parcial");
            Click(w.B_Avancar0);
            Click(w.B_Avancar1);
        });
        Click(tela->B_Assistente);
        EXPECT_TRUE(tela->contexto.concluido);
        // The screen and its queries go before the database they read from is closed.
        ui::Free(tela);
        banco.Close();
    }
    // Fails the test if a scripted message or window never appeared.
    ui.Verify();
    std::filesystem::remove_all(caminho);
}

}  // namespace
