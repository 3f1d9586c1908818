// A title touched by a goods return: the list opens the return's detail
// view for its current title, and the view's "&Título Receber" shows that
// title read-only in the title detail; the list's rows stay as they were.

#include <gtest/gtest.h>

#include "TituloReceberFixture.h"
#include "logistics/returns/U_AprovacaoTituloPagarDetalhe.h"
#include "platform/ui/Menus.h"

namespace velta::test {
namespace {

class DetalhesDevolucaoTest : public TituloReceberFixture {
protected:
    DetalhesDevolucaoTest() {
        for (const char* sql : {
                 "INSERT INTO VELTA_FIN.REPRESENTANTE (SEQUENCIAL_REPRESENTANTE,"
                 " CODIGO_REPRESENTANTE, NOME) VALUES (20, 20, 'Roberto Representações')",
                 "UPDATE VELTA_FIN.TITULO_RECEBER SET CODIGO_REPRESENTANTE = 20",
                 "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER,"
                 " SEQUENCIAL_PEDIDO) VALUES (1, 1)",
                 "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO)"
                 " VALUES (1, 'Costela Bovina')",
                 "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
                 " SEQUENCIAL_PRODUTO, QUANTIDADE_DEVOLVIDA, DESCONTO, TIPO_DEVOLUCAO)"
                 " VALUES (11, 1, 1, 2, 25, 'D')",
             })
            Exec(sql);
    }
};

TEST_F(DetalhesDevolucaoTest, TheReturnOfTheCurrentTitleShowsTheTitleReadOnly) {
    MostraLista();
    int detalhes = 0;
    ui->ExpectModal("TF_AprovacaoTituloPagarDetalhe", [&](ui::Form& f) {
        auto& v = static_cast<TF_AprovacaoTituloPagarDetalhe&>(f);
        EXPECT_FALSE(v.titulo_historico);
        EXPECT_TRUE(v.B_Pedido.Enabled());
        ASSERT_TRUE(v.B_TituloReceber.Enabled());
        EXPECT_EQ(v.Q_Detalhes.FieldByName("NUMERO_TITULO").AsString(), "T1");
        EXPECT_EQ(v.Q_Comissao.FieldByName("TIPO_DEVOLUÇÃO").AsString(), "Devolução");
        // Twice: the list behind the title is made again for each click.
        for (int vez = 0; vez < 2; ++vez) {
            ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& d) {
                auto& detalhe = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(d);
                ++detalhes;
                EXPECT_EQ(detalhe.MainTable->FieldByName("NUMERO_TITULO").AsString(), "T1");
                EXPECT_TRUE(detalhe.B_Sair.Enabled());
                EXPECT_FALSE(detalhe.B_Grava.Enabled());
                EXPECT_FALSE(detalhe.Grava1.Visible());
                EXPECT_FALSE(detalhe.Novo1.Visible());
                EXPECT_FALSE(detalhe.B_GerarParcelas.Visible());
                detalhe.Close();
            });
            Click(v.B_TituloReceber);
        }
        v.Close();
    });
    lista->DetalhesDevolucao1.Click();
    EXPECT_EQ(detalhes, 2);
    EXPECT_EQ(F_AprovacaoTituloPagarDetalhe, nullptr);
    // The list keeps its rows and its own detail.
    EXPECT_TRUE(lista->Q_Titulo_Receber.Active());
    EXPECT_EQ(lista->Q_Titulo_Receber.FieldByName("CHAVE").AsFloat(), 1);
    EXPECT_EQ(F_Titulo_Receber_Novo, lista);
}

}  // namespace
}  // namespace velta::test
