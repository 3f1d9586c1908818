// The return detail view in order mode: the title's header and instructions,
// the discounted items once per reversal entry of the agent's account, the
// account's totals whichever row is current, and "&Pedido" disabled.

#include <gtest/gtest.h>

#include <string>

#include "logistics/returns/U_AprovacaoTituloPagarDetalhe.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

// Seeds a database of its own with one order and opens the detail view on that order's title. The
// rows hang together by order key 1: title 300 reaches it through its relationship row, while
// invoice 500, the two items and the three account entries carry it directly. The test hands its
// keys to the form through fields, then shows it modally. The checks run in the modal callback,
// because the form closes there and is freed right after.
class ReturnDetailViewTest : public UiTest {
protected:
    // Item 11 has a discount of 25 and item 12 a discount of 0, so the commission list has one
    // item to show and one to leave out. The account holds one 'C' entry and two 'D' entries,
    // which lets the tests tell credits from reversals.
    ReturnDetailViewTest() {
        for (const char* sql : {
                 "INSERT INTO VELTA_FIN.REPRESENTANTE (SEQUENCIAL_REPRESENTANTE,"
                 " CODIGO_REPRESENTANTE, NOME) VALUES (20, 20, 'Roberto Representações')",
                 "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO,"
                 " CODIGO_REPRESENTANTE, VALOR) VALUES (300, '7001-1', 20, 1000)",
                 "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER,"
                 " SEQUENCIAL_PEDIDO) VALUES (300, 1)",
                 "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA,"
                 " SEQUENCIAL_PEDIDO) VALUES (500, 7001, 1)",
                 "INSERT INTO VELTA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA,"
                 " CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (61, 61, 'Abatimento')",
                 "INSERT INTO VELTA_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO,"
                 " SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA, COMPLEMENTO, USUARIO_CRIACAO)"
                 " VALUES (1, 300, 61, 'Devolução parcial', 'FATURISTA')",
                 "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO)"
                 " VALUES (1, 'Costela Bovina')",
                 "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO)"
                 " VALUES (2, 'Picanha Resfriada')",
                 "INSERT INTO VELTA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA,"
                 " DESCRICAO) VALUES (1, 'Produto avariado')",
                 "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
                 " SEQUENCIAL_PRODUTO, QUANTIDADE_DEVOLVIDA, DESCONTO, CODIGO_MOTIVO_DEVOLUCAO,"
                 " TIPO_DEVOLUCAO) VALUES (11, 1, 1, 2, 25, 1, 'Q')",
                 "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
                 " SEQUENCIAL_PRODUTO, DESCONTO) VALUES (12, 1, 2, 0)",
                 "INSERT INTO VELTA_FIN.ESPECIE_COMISSAO (ID_ESPECIE_COMISSAO, DESCRICAO, OPERACAO)"
                 " VALUES (1, 'Estorno', 'D')",
                 "INSERT INTO VELTA_FIN.ESPECIE_COMISSAO (ID_ESPECIE_COMISSAO, DESCRICAO, OPERACAO)"
                 " VALUES (2, 'Venda', 'C')",
                 // One credit and two reversals of the order's commission.
                 "INSERT INTO VELTA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE,"
                 " SEQUENCIAL_PEDIDO, ID_ESPECIE_COMISSAO, TIPO_LIBERACAO, VALOR_BASE,"
                 " VALOR_COMISSAO, ALIQUOTA_COMISSAO) VALUES (1, 1, 2, 'C', 1000.10, 20.01, 2)",
                 "INSERT INTO VELTA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE,"
                 " SEQUENCIAL_PEDIDO, ID_ESPECIE_COMISSAO, TIPO_LIBERACAO, VALOR_BASE,"
                 " VALOR_COMISSAO, ALIQUOTA_COMISSAO) VALUES (2, 1, 1, 'D', 25, 0.5, 2)",
                 "INSERT INTO VELTA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE,"
                 " SEQUENCIAL_PEDIDO, ID_ESPECIE_COMISSAO, TIPO_LIBERACAO, VALOR_BASE,"
                 " VALOR_COMISSAO, ALIQUOTA_COMISSAO) VALUES (3, 1, 1, 'D', 10, 0.2, 2)",
             })
            base_.Db().ExecSQL(sql);
    }
    // Built before the constructor body, which already runs its inserts through it.
    velta::testing::TestDatabase base_;
};

TEST_F(ReturnDetailViewTest, OrderModeListsTheReturnOfTheHistorysTitle) {
    auto* tela = ui::App().CreateForm<TF_AprovacaoTituloPagarDetalhe>();
    // The view takes its mode and its two keys from these fields, so they are set before
    // ShowModal.
    tela->titulo_historico = true;
    tela->tituloReceber = 300;
    tela->pedido = 1;
    // Registered ahead of ShowModal, since the script must be waiting when the modal form appears.
    ui->ExpectModal("TF_AprovacaoTituloPagarDetalhe", [&](ui::Form& f) {
        auto& t = static_cast<TF_AprovacaoTituloPagarDetalhe&>(f);
        EXPECT_FALSE(t.B_Pedido.Enabled());
        EXPECT_EQ(t.PageControl1.ActivePage(), &t.tabInstrucoes);
        // The agent's code 20 is padded with zeros to eight digits and joined to the name.
        EXPECT_EQ(t.Q_Detalhes.FieldByName("REPRESENTANTE").AsString(),
                  "00000020 - Roberto Representações");
        // This is the invoice's number, 7001, not its key, 500.
        EXPECT_EQ(t.Q_Detalhes.FieldByName("NOTA_SAIDA").AsString(), "7001");
        EXPECT_EQ(t.Q_Instrucao.FieldByName("DESCRICAO").AsString(), "Abatimento");
        // The discounted item, once per reversal entry.
        EXPECT_EQ(t.Q_Comissao.RecordCount(), 2);
        // The item stores the letter 'Q'; the query turns it into this text. The column's name
        // carries the cedilla and tilde, so it must be spelled the same here.
        EXPECT_EQ(t.Q_Comissao.FieldByName("TIPO_DEVOLUÇÃO").AsString(), "Quebra de Peso");
        EXPECT_EQ(t.Q_Comissao.FieldByName("Motivo").AsString(), "Produto avariado");
        // The totals over every row, whichever is current.
        for (int linha = 0; linha < 3; ++linha) {
            // Going back to the first row each round makes the position depend on linha alone: 0,
            // 1 or 2 steps forward.
            t.Q_ContaCorrente.First();
            for (int i = 0; i < linha; ++i)
                t.Q_ContaCorrente.Next();
            // The credit's base alone: with the reversals' 25 and 10 added it would read 1.035,10.
            EXPECT_EQ(t.txtTotalBase.Caption(), "1.000,10");
            EXPECT_EQ(t.txtTotalComissao.Caption(), "20,01");
            // The two reversals added up, 0.5 + 0.2, apart from the credit's 20.01.
            EXPECT_EQ(t.txtExtorno.Caption(), "0,70");
        }
        // The fields hold the same totals as exact currency, so they are compared in cents:
        // 1000.10 is 100010.
        EXPECT_EQ(t.valor_pedido, velta::rtl::Currency::FromCents(100010));
        EXPECT_EQ(t.extorno_comissao, velta::rtl::Currency::FromCents(70));
        t.Close();
    });
    tela->ShowModal();
    // Freed only after ShowModal has returned, when the callback no longer uses the form.
    ui::Free(tela);
}

}  // namespace
