// The goods-return wizard's payable-title step, from the screen that starts
// the return through the payable-title detail: the title pays the returned
// value to the client, is linked to the return, and stays or goes with the
// return's transaction; a title not stored, or a link that cannot be
// written, leaves nothing behind and the step ready to run again.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "logistics/returns/U_DevolucaoMercadoria.h"
#include "logistics/returns/U_DevolucaoMercadoriaAssistente.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

using Assistente = TF_DevolucaoMercadoriaAssistente;

// Fixture shared by the three tests: it seeds one finished order with its invoice, opens the
// return screen, and drives the wizard through scripted modals. An expectation is registered
// before the click that opens its window, because the modal runs inside that click.
class TituloPagarDevolucaoTest : public UiTest {
protected:
    TituloPagarDevolucaoTest() {
        // The rows fix the numbers the tests check. Order 1 has one item of 10 units at 12.5, so a
        // full return is worth 125. Code 10 is both the client of the order and a supplier, which
        // lets a payable title name the client as its supplier. Title 1 belongs to that same
        // supplier, so the tests have to tell it apart from the title of the return.
        for (const char* sql : {
                 "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE)"
                 " VALUES (1, 'Frigorifico Um', 1)",
                 "INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1,"
                 " 'Real', 'R$')",
                 "UPDATE VELTA.CONFIG_VELTA SET MOEDA_NACIONAL = 1",
                 "INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE,"
                 " DESCRICAO) VALUES (2, 'TIT', 'Titulo')",
                 "INSERT INTO VELTA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO)"
                 " VALUES (2, 'TESTE')",
                 "INSERT INTO VELTA_FIN.PARAMETROS (CODIGO_EMPRESA, ALTERA_TITULO_PAGAR)"
                 " VALUES (1, 0)",
                 "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME,"
                 " VISUALIZAR_TITULO_PAGAR) VALUES (1, 'Teste', 'TESTE', 1)",
                 // The client of the return, registered as a supplier too.
                 "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO)"
                 " VALUES (10, 'Cliente Dez', 'A')",
                 // An open title of the company, already in the list.
                 "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
                 " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_FORNECEDOR,"
                 " SEQUENCIAL_ESPECIE_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO,"
                 " USUARIO_CRIACAO, ORIGEM, CODIGO_INDICE) VALUES (1, 1, 1, 'M1', 10, 2, 1000,"
                 " TRUNC(SYSDATE), TRUNC(SYSDATE) + 20, 'TESTE', 'D', 1)",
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
        // Title 1 took the sequence's first key.
        base_.Db().Prepare("SELECT VELTA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL").Step();
        // The form is also stored in the global F_DevolucaoMercadoria, so code that reaches the
        // screen through that pointer finds the same instance the test holds in tela.
        tela = ui::App().CreateForm<TF_DevolucaoMercadoria>();
        F_DevolucaoMercadoria = tela;
        tela->Show();
    }
    void TearDown() override {
        // The screen goes first, while base_ is still alive, and the global is cleared so that no
        // later test can follow a pointer to a freed form. The base class tears down last.
        ui::Free(tela);
        F_DevolucaoMercadoria = nullptr;
        UiTest::TearDown();
    }
    // Returns the first column of the first row as text, or "(none)" when the query finds no row.
    // It reads through base_.Db(), the connection whose open transaction the tests check, so it
    // can be used while the wizard is still running and nothing has been committed. The statement
    // is reset before returning, so no cursor stays open.
    std::string Linha(const std::string& sql) {
        db::Statement s = base_.Db().Prepare(sql);
        s.Bind(db::Params());
        const std::string v = s.Step() ? s.Value(0).AsString() : "(none)";
        s.Reset();
        return v;
    }
    // Reads as number/company/supplier/value, for example "DEV-1/1/10/125". The filter only leaves
    // out title 1 and there is no ordering, so the result is definite only while at most one other
    // title exists.
    std::string TituloDaDevolucao() {
        return Linha(
            "SELECT T.NUMERO_TITULO || '/' || T.CODIGO_EMPRESA || '/' || T.CODIGO_FORNECEDOR"
            " || '/' || T.VALOR FROM VELTA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR"
            " <> 1");
    }
    // Reads as return/title. There is no filter, so it shows whichever link row comes first; a
    // second link would go unnoticed here.
    std::string Vinculo() {
        return Linha(
            "SELECT ID_DEVOLUCAO_PEDIDO || '/' || SEQUENCIAL_TITULO_PAGAR"
            " FROM VELTA_VEN.DEVOLUCAO_PEDIDO_PAGAR");
    }
    // Invoice 500 returned with `operacao`: the reason, the update of the
    // order, then `passos` while the wizard is on page 0.
    void Devolve(int operacao, const std::function<void(Assistente&)>& passos) {
        tela->rgOperacao.SetItemIndex(operacao);
        tela->rgAbrangencia.SetItemIndex(0);
        // A failed ASSERT leaves Devolve but not the test that called it: the wizard is then not
        // opened, passos does not run, and the checks after the call still execute.
        ASSERT_TRUE(tela->CarregaNota(500));
        // The lambda captures by reference, which holds because the modal opens and closes within
        // the click on B_Assistente below, before Devolve returns.
        ui->ExpectModal("TF_DevolucaoMercadoriaAssistente", [&](ui::Form& f) {
            auto& w = static_cast<Assistente&>(f);
            w.edtMotivo.SetValue(1);
            // The exit handler is called directly, since the test sets the value instead of moving
            // the focus out of the field.
            w.edtMotivoExit(&w.edtMotivo);
            Click(w.B_Avancar6);
            // Both answers are queued before the click, as the confirmation and the closing
            // message appear while B_AtualizaPedido is still being handled.
            ui->ExpectMessage("Confirma atualização do pedido? ").Answer(ui::mrYes);
            ui->ExpectMessage("Processamento Concluído!");
            Click(w.B_AtualizaPedido);
            passos(w);
        });
        Click(tela->B_Assistente);
    }
    // The detail of the new title: it holds the return's data; the user
    // gives the number and saves.
    void GravaTitulo(const std::string& numero) {
        // This only registers what to do; the detail opens later, when the caller clicks the
        // launching button. By then GravaTitulo has returned, so numero is captured by value: a
        // reference to a temporary such as "DEV-10" would already dangle.
        ui->ExpectModal("TF_Titulo_Pagar_Detalhe", [this, numero](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            db::Dataset& t = *d.MainTable;
            EXPECT_EQ(t.State(), db::DatasetState::Insert);
            // 10 units at 12.5 from the seeded order item.
            EXPECT_DOUBLE_EQ(t.FieldByName("VALOR").AsFloat(), 125);
            EXPECT_EQ(t.FieldByName("RAZAO_SOCIAL_FORNECEDOR").AsString(), "Cliente Dez");
            EXPECT_FALSE(d.B_Novo.Enabled());
            Fill(d.DBEdit1, numero);
            Click(d.B_Grava);
            // Saving the title must not commit. The transaction of the return has to stay open, or
            // cancelling afterwards could not take the title back.
            EXPECT_TRUE(base_.Db().InTransaction());
        });
    }

    // Built before the constructor body that seeds it and destroyed after TearDown, so the screen
    // has a database for its whole life.
    velta::testing::TestDatabase base_;
    TF_DevolucaoMercadoria* tela = nullptr;
};

// Each page that offers the step: how the wizard gets there, what launches
// the title, and how the return ends (concluded, or cancelled where the page
// still offers it).
struct PaginaTituloPagar {
    const char* nome;
    int operacao;
    std::function<void(Assistente&)> chega;
    // The buttons are pointers to members because the wizard does not exist yet when the table is
    // built; each is applied to the open instance as w.*p.lanca. On pages 0 and 11 lanca and
    // conclui are the same button, which first launches the title and then concludes.
    ui::Button Assistente::*lanca;
    ui::Button Assistente::*voltar;
    ui::Button Assistente::*conclui;
    ui::Button Assistente::*cancela;  // null: no cancelling once the title is stored
};

TEST_F(TituloPagarDevolucaoTest, EachPageLaunchesTheTitleLinkedToTheReturnAndEndsWithIt) {
    const PaginaTituloPagar paginas[] = {
        {"page 0, return with payable title", 7, [](Assistente&) {}, &Assistente::B_Avancar0,
         &Assistente::B_Voltar0, &Assistente::B_Avancar0, nullptr},
        {"page 9, classification", 6, [](Assistente& w) { Click(w.B_Avancar0); },
         &Assistente::B_TituloPagar, &Assistente::B_Voltar9, &Assistente::B_Avancar9, nullptr},
        {"page 11, re-invoicing with a payable title", 1,
         [](Assistente& w) {
             // The new order and the box transfer done, on to the choice.
             w.AvancarClick(8);
             // Stops only this lambda when it fails; the steps after p.chega(w) still run.
             ASSERT_EQ(w.Notebook1.ActivePageIndex(), 11);
             w.rgOpcao.SetItemIndex(1);
         },
         &Assistente::B_Avancar11, &Assistente::B_Voltar11, &Assistente::B_Avancar11,
         &Assistente::B_Cancelar11},
    };
    int n = 0;
    for (const PaginaTituloPagar& p : paginas) {
        SCOPED_TRACE(p.nome);
        const std::string numero = "DEV-" + std::to_string(++n);
        Devolve(p.operacao, [&](Assistente& w) {
            p.chega(w);
            GravaTitulo(numero);
            Click(w.*p.lanca);
            EXPECT_NE(w.gerou_titulo, 0);
            // Both keys go through FloatToStr so that whole numbers compare equal to the text the
            // query concatenates.
            EXPECT_EQ(Vinculo(), rtl::FloatToStr(tela->contexto.idDevolucaoPedido) + "/" +
                                     rtl::FloatToStr(w.gerou_titulo));
            // With the title stored, the page can only move forward: the button now concludes,
            // while going back or updating the order again is blocked.
            EXPECT_EQ((w.*p.conclui).Caption(), "&Concluir");
            EXPECT_TRUE((w.*p.conclui).Enabled());
            EXPECT_FALSE((w.*p.voltar).Enabled());
            EXPECT_FALSE(w.B_AtualizaPedido.Enabled());
            if (p.cancela == nullptr) {
                // On page 0 this is a second click on the button that launched the title.
                Click(w.*p.conclui);
                return;
            }
            ui->ExpectMessage(
                  "Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ")
                .Answer(ui::mrYes);
            Click(w.*p.cancela);
        });
        // Either ending must close the transaction, by keeping the work or by undoing it.
        EXPECT_FALSE(base_.Db().InTransaction());
        EXPECT_EQ(tela->contexto.concluido, p.cancela == nullptr);
        if (p.cancela == nullptr) {
            EXPECT_EQ(TituloDaDevolucao(), numero + "/1/10/125");
            EXPECT_NE(Vinculo(), "(none)");
        } else {
            EXPECT_EQ(TituloDaDevolucao(), "(none)");
            EXPECT_EQ(Vinculo(), "(none)");
        }
        // All three pages share one database, so a title or link left by a concluded turn would be
        // read by the next turn's checks. Links are deleted before the titles whose keys they
        // hold.
        base_.Db().ExecSQL("DELETE FROM VELTA_VEN.DEVOLUCAO_PEDIDO_PAGAR");
        base_.Db().ExecSQL("DELETE FROM VELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR <> 1");
    }
}

TEST_F(TituloPagarDevolucaoTest, ATitleNotSavedLeavesNoLinkAndTheStepReadyAgain) {
    Devolve(7, [&](Assistente& w) {
        ui->ExpectModal("TF_Titulo_Pagar_Detalhe", [this](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            Fill(d.DBEdit1, "DEV-9");
            // Typing the number leaves unsaved changes, so B_Sair asks before closing; answering
            // no drops the new title.
            ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::IDNO);
            Click(d.B_Sair);
        });
        Click(w.B_Avancar0);
        // The list's cursor is back on title 1, which is not the return's.
        EXPECT_EQ(w.gerou_titulo, 0);
        EXPECT_EQ(w.B_Avancar0.Caption(), "&Avançar");
        // The same buttons that a stored title would block, or turn into the conclusion, are
        // usable again.
        for (ui::Button* b : {&w.B_Avancar0, &w.B_Voltar0, &w.B_Cancelar0, &w.B_AtualizaPedido})
            EXPECT_TRUE(b->Enabled());
        EXPECT_EQ(Vinculo(), "(none)");
        // Tried again, and this time saved.
        GravaTitulo("DEV-10");
        Click(w.B_Avancar0);
        EXPECT_NE(w.gerou_titulo, 0);
        // The first click stored the title, so this one concludes the return.
        Click(w.B_Avancar0);
    });
    EXPECT_TRUE(tela->contexto.concluido);
    EXPECT_EQ(TituloDaDevolucao(), "DEV-10/1/10/125");
    // Counting the rows shows that the abandoned attempt added no link of its own, which Vinculo
    // could not tell as it reads a single row.
    EXPECT_EQ(Linha("SELECT COUNT(*) FROM VELTA_VEN.DEVOLUCAO_PEDIDO_PAGAR"), "1");
}

TEST_F(TituloPagarDevolucaoTest, ALinkThatCannotBeWrittenTakesTheTitleBack) {
    // With the table gone before the wizard opens, the title itself can be saved and the failure
    // comes at the link. Vinculo cannot be used in this test, since it queries the same table.
    base_.Db().ExecSQL("DROP TABLE VELTA_VEN.DEVOLUCAO_PEDIDO_PAGAR");
    Devolve(7, [&](Assistente& w) {
        GravaTitulo("DEV-11");
        // Expected after the detail closes: the error shown to the user names the missing table.
        ui->ExpectMessageContaining("DEVOLUCAO_PEDIDO_PAGAR");
        Click(w.B_Avancar0);
        EXPECT_EQ(w.gerou_titulo, 0);
        // Checked before the cancellation, so it is the failed step that removed the title, not
        // the undoing of the whole return.
        EXPECT_EQ(TituloDaDevolucao(), "(none)");
        // The return itself goes on, still open, the step ready again.
        EXPECT_TRUE(base_.Db().InTransaction());
        EXPECT_EQ(w.B_Avancar0.Caption(), "&Avançar");
        EXPECT_TRUE(w.B_Cancelar0.Enabled());
        ui->ExpectMessage(
              "Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ")
            .Answer(ui::mrYes);
        Click(w.B_Cancelar0);
    });
    EXPECT_FALSE(tela->contexto.concluido);
    EXPECT_EQ(TituloDaDevolucao(), "(none)");
}

}  // namespace
