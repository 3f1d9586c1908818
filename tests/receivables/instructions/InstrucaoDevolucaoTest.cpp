// The goods-return wizard's instruction step end to end: a partial return
// (reason, update, instruction, conclude) keeps the return record, the item
// updates and the instruction rows together; a cancel after the instruction
// leaves none of them.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "logistics/returns/U_DevolucaoMercadoria.h"
#include "logistics/returns/U_DevolucaoMercadoriaAssistente.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/Application.h"
#include "receivables/instructions/U_Instrucao_Titulo.h"
#include "receivables/instructions/U_Instrucao_Titulo_Detalhe.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

class InstrucaoDevolucaoTest : public UiTest {
protected:
    InstrucaoDevolucaoTest() {
        EXPECT_EQ(F_Instrucao_Titulo, nullptr);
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
                 "INSERT INTO VELTA_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_INSTRUCAO_PARCIAL,"
                 " CODIGO_INSTRUCAO_INTEGRAL) VALUES (1, 61, 62)",
                 "INSERT INTO VELTA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA,"
                 " CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (1, 61, 'Abatimento parcial')",
                 "INSERT INTO VELTA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA,"
                 " CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO)"
                 " VALUES (2, 62, 'Devolução integral', 1, 'N')",
                 "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL)"
                 " VALUES (10, 'Açougue Dez')",
                 "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
                 " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_CLIENTE, VALOR, DATA_EMISSAO,"
                 " DATA_VENCIMENTO) VALUES (41, 1, 1, '7001/1', 10, 125,"
                 " TRUNC(SYSDATE), TRUNC(SYSDATE) + 30)",
                 "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER,"
                 " SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (41, 500, 1)",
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
    double Conta(const std::string& tabela) {
        db::Statement s = base_.Db().Prepare("SELECT COUNT(*) FROM " + tabela);
        s.Bind(db::Params());
        const double v = s.Step() ? s.AsDouble(0) : -1;
        s.Reset();
        return v;
    }
    // A partial return of invoice 500 up to its instruction, which is given
    // and confirmed; `fim` ends the wizard.
    void DevolveComInstrucao(const std::function<void(TF_DevolucaoMercadoriaAssistente&)>& fim) {
        tela->rgOperacao.SetItemIndex(0);
        tela->rgAbrangencia.SetItemIndex(0);
        ASSERT_TRUE(tela->CarregaNota(500));
        ui->ExpectModal("TF_DevolucaoMercadoriaAssistente", [&](ui::Form& f) {
            auto& w = static_cast<TF_DevolucaoMercadoriaAssistente&>(f);
            w.edtMotivo.SetValue(1);
            w.edtMotivoExit(&w.edtMotivo);
            Click(w.B_Avancar6);
            ui->ExpectMessage("Confirma atualização do pedido? ").Answer(ui::mrYes);
            ui->ExpectMessage("Processamento Concluído!");
            Click(w.B_AtualizaPedido);
            Click(w.B_Avancar0);
            ASSERT_EQ(w.Notebook1.ActivePageIndex(), 1);
            EXPECT_TRUE(w.B_Instrucao1.Enabled());
            EXPECT_FALSE(w.B_Avancar1.Enabled());
            ui->ExpectModal("TF_Instrucao_Titulo", [&](ui::Form& i) {
                auto& t = static_cast<TF_Instrucao_Titulo&>(i);
                EXPECT_TRUE(t.devolucao);
                EXPECT_EQ(t.Edit_Instrucao.Text(), "61");
                EXPECT_EQ(t.Lb_Instrucao.Caption(), "Abatimento parcial");
                EXPECT_FALSE(t.B_Pesquisar.Enabled());
                ASSERT_EQ(t.Q_Titulo.RecordCount(), 1);
                ui->ExpectModal("TF_Instrucao_Titulo_Detalhe", [&](ui::Form& d) {
                    Click(static_cast<TF_Instrucao_Titulo_Detalhe&>(d).B_OK);
                });
                Click(t.B_Adiciona);
                ui->ExpectMessage("Operação confirmada !");
                Click(t.B_Confirmar);
                EXPECT_TRUE(t.Q_Titulo.IsEmpty());  // the instructed title leaves the list
                Click(t.B_Sair);
            });
            Click(w.B_Instrucao1);
            EXPECT_TRUE(w.B_Avancar1.Enabled());
            EXPECT_FALSE(w.B_Voltar1.Enabled());
            fim(w);
        });
        Click(tela->B_Assistente);
    }

    velta::testing::TestDatabase base_;
    TF_DevolucaoMercadoria* tela = nullptr;
};

TEST_F(InstrucaoDevolucaoTest, AConcludedPartialReturnKeepsItsInstructionWithTheRecord) {
    DevolveComInstrucao([](TF_DevolucaoMercadoriaAssistente& w) { Click(w.B_Avancar1); });
    EXPECT_TRUE(tela->contexto.concluido);
    EXPECT_FALSE(base_.Db().InTransaction());
    EXPECT_EQ(Conta("VELTA_VEN.DEVOLUCAO_PEDIDO"), 1);
    EXPECT_EQ(Conta("VELTA_VEN.ITEM_PEDIDO WHERE QUANTIDADE_DEVOLVIDA = 10"), 1);
    EXPECT_EQ(Conta("VELTA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 41"
                    " AND CODIGO_INSTRUCAO_COBRANCA = 61"),
              1);
    EXPECT_EQ(Conta("VELTA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO D JOIN VELTA_VEN.DEVOLUCAO_PEDIDO P"
                    " ON P.ID_DEVOLUCAO_PEDIDO = D.ID_DEVOLUCAO_PEDIDO"),
              1);
}

TEST_F(InstrucaoDevolucaoTest, ACancelAfterTheInstructionLeavesNothing) {
    DevolveComInstrucao([this](TF_DevolucaoMercadoriaAssistente& w) {
        ui->ExpectMessage(
              "Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ")
            .Answer(ui::mrYes);
        Click(w.B_Cancelar1);
    });
    EXPECT_FALSE(tela->contexto.concluido);
    EXPECT_FALSE(base_.Db().InTransaction());
    EXPECT_EQ(Conta("VELTA_VEN.DEVOLUCAO_PEDIDO"), 0);
    EXPECT_EQ(Conta("VELTA_VEN.ITEM_PEDIDO WHERE QUANTIDADE_DEVOLVIDA = 10"), 0);
    EXPECT_EQ(Conta("VELTA_FIN.INSTRUCAO_TITULO"), 0);
    EXPECT_EQ(Conta("VELTA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO"), 0);
}

// An integral return whose instruction does not match the return's discount:
// "No" withdraws what this screen gave the return and keeps it open.
TEST_F(InstrucaoDevolucaoTest, AnIntegralInstructionThatDoesNotMatchCanBeWithdrawn) {
    tela->rgOperacao.SetItemIndex(0);
    tela->rgAbrangencia.SetItemIndex(1);
    ASSERT_TRUE(tela->CarregaNota(500));
    ui->ExpectModal("TF_DevolucaoMercadoriaAssistente", [&](ui::Form& f) {
        auto& w = static_cast<TF_DevolucaoMercadoriaAssistente&>(f);
        w.edtMotivo.SetValue(1);
        w.edtMotivoExit(&w.edtMotivo);
        Click(w.B_Avancar6);
        ui->ExpectMessage("Confirma atualização do pedido? ").Answer(ui::mrYes);
        ui->ExpectMessage("Processamento Concluído!");
        Click(w.B_AtualizaPedido);
        Click(w.B_Avancar0);
        const double total =
            tela->contexto.itensDevolvidos->FieldByName("TOTAL_DESCONTO").AsFloat();
        ui->ExpectModal("TF_Instrucao_Titulo", [&](ui::Form& i) {
            auto& t = static_cast<TF_Instrucao_Titulo&>(i);
            EXPECT_EQ(t.Edit_Instrucao.Text(), "62");
            ui->ExpectModal("TF_Instrucao_Titulo_Detalhe", [&](ui::Form& d) {
                auto& detalhe = static_cast<TF_Instrucao_Titulo_Detalhe&>(d);
                Fill(detalhe.DBEdit1, "99");
                Click(detalhe.B_OK);
            });
            Click(t.B_Adiciona);
            ui->ExpectMessage("Operação confirmada !");
            Click(t.B_Confirmar);
            ASSERT_EQ(Conta("VELTA_FIN.INSTRUCAO_TITULO WHERE COMPLEMENTO = '99'"), 1);
            EXPECT_EQ(Conta("VELTA.CLAUSULA_IN WHERE CHAVE = 5"), 1);
            EXPECT_EQ(Conta("VELTA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE ID_DEVOLUCAO_PEDIDO = " +
                            std::to_string(static_cast<long>(tela->contexto.idDevolucaoPedido))),
                      1);
            ui->ExpectMessage(
                  "Valor da Instrução (R$ 99,00) não confere com o Valor Total da "
                  "Devolução (R$ " +
                  rtl::FormatFloat("###,###,##0.00", total) + "). Deseja Continuar!")
                .Answer(ui::mrNo);
            bool fecha = true;
            t.FormCloseQuery(&t, fecha);  // what closing the screen asks first
            EXPECT_FALSE(fecha);
            EXPECT_EQ(Conta("VELTA_FIN.INSTRUCAO_TITULO"), 0);
            EXPECT_EQ(Conta("VELTA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO"), 0);
            EXPECT_EQ(t.Q_Titulo.RecordCount(), 1);  // offered again
            if (total != 0)
                ui->ExpectMessage(
                      "Valor da Instrução (R$ 0,00) não confere com o Valor Total da "
                      "Devolução (R$ " +
                      rtl::FormatFloat("###,###,##0.00", total) + "). Deseja Continuar!")
                    .Answer(ui::mrYes);
            Click(t.B_Sair);
        });
        Click(w.B_Instrucao1);
        ui->ExpectMessage(
              "Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ")
            .Answer(ui::mrYes);
        Click(w.B_Cancelar1);
    });
    Click(tela->B_Assistente);
    EXPECT_EQ(Conta("VELTA_VEN.DEVOLUCAO_PEDIDO"), 0);
}

}  // namespace
