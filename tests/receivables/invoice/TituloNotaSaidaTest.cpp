// An invoice's titles added and changed one by one from its editor: the new
// title takes the invoice's data with origin "F", is saved with its link to
// the invoice in one transaction, and the editor lists it.

#include <gtest/gtest.h>

#include "NotasFixture.h"
#include "billing/invoice_editor/U_Faturamento_Nota_Saida.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "platform/db/dataset/Field.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

using namespace velta;
using namespace velta::test;

namespace {

class TituloNotaSaidaTest : public NotasTest {
protected:
    void SetUp() override {
        NotasTest::SetUp();
        // The title screens are part of this program (the editor finds them
        // among the registered forms).
        ASSERT_EQ(F_Titulo_Receber_Novo, nullptr);
        Exec("UPDATE VELTA.CONFIG_VELTA SET FATURAMENTO_MANUAL = 1, ATIVA_LOG_AUDITORIA = 0");
        Exec(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
            "ALTERAR_NOTA_SAIDA, VISUALIZAR_TITULO_RECEBER) VALUES (77, 'Faturista', USER, 1, 1)");
        Exec("INSERT INTO VELTA_GER.GRUPO_EMPENHO VALUES (1, 'Receitas', 'R')");
        Exec(
            "INSERT INTO VELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO)"
            " VALUES (40, 'Vendas', 1)");
        Exec(
            "INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, "
            "DESCRICAO) VALUES (6, 'DM', 'Duplicata')");
        Exec(
            "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO,"
            " SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO) VALUES (3, 'CARTEIRA', 'CA', 6, 40)");
        Exec(
            "INSERT INTO VELTA_FIN.REPRESENTANTE (SEQUENCIAL_REPRESENTANTE, CODIGO_REPRESENTANTE,"
            " NOME) VALUES (8, 8, 'Agente Sul')");
    }
    TF_Faturamento_Nota_Saida& Editor() { return *F_Faturamento_Nota_Saida; }
    template <class F>
    void NoEditor(int nota, F acao) {
        TF_Nota_Faturada& f = *F_Nota_Faturada;
        ASSERT_TRUE(f.Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(nota)));
        ui->ExpectModal("TF_Faturamento_Nota_Saida", [&](ui::Form&) {
            acao();
            if (f.Q_Nota_Fiscal.State() != db::DatasetState::Browse)
                f.Q_Nota_Fiscal.Cancel();
            f.Q_Nota_Fiscal.CancelUpdates();
            Click(Editor().B_Sair);
        });
        Click(f.b_modifica);
    }
};

TEST_F(TituloNotaSaidaTest, ATitleAddedInTheEditorIsSavedWithItsLinkAndListed) {
    NotaGerada(1500, 3001, 2);
    Exec("DELETE FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER");
    Exec("DELETE FROM VELTA_FIN.TITULO_RECEBER");
    AbreNotas();
    NoEditor(1500, [&] {
        TF_Faturamento_Nota_Saida& e = Editor();
        e.PageControl1.SetActivePage(&e.TabTitulos);
        ASSERT_TRUE(e.b_adicionartitulo.Visible());
        e.Edit2.SetValue(8);
        e.Edit1.SetValue(3);
        ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            db::Query& q = *d.MainTable;
            EXPECT_FALSE(d.B_Novo.Visible());
            EXPECT_FALSE(d.AdrockDBRadioGroup1.Enabled());
            EXPECT_EQ(q.FieldByName("ORIGEM").AsString(), "F");
            EXPECT_EQ(q.FieldByName("CODIGO_ESPECIE").AsString(), "DM");
            EXPECT_EQ(q.FieldByName("CODIGO_EMPENHO").AsInteger(), 40);
            EXPECT_EQ(q.FieldByName("NUMERO_TITULO").AsString(),
                      Scalar("SELECT NOTA_SAIDA FROM VELTA_MAT.NOTA_SAIDA"
                             " WHERE SEQUENCIAL_NOTA_SAIDA = 1500")
                              .AsString() +
                          "-1");
            // The value of a billed title stays editable in the editor.
            EXPECT_FALSE(d.DBEdit4.edit.ReadOnly());
            Fill(d.DBEdit4.edit, "321,45");
            Fill(d.DBEdit_Vencimento.edit, "22/12/2026");
            Click(d.B_Grava);
        });
        Click(e.b_adicionartitulo);
        EXPECT_EQ(e.Q_Titulos.RecordCount(), 1);
        EXPECT_EQ(e.Q_Titulos.FieldByName("VALOR").AsFloat(), 321.45);
    });
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R,"
                     " VELTA_FIN.TITULO_RECEBER T"
                     " WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
                     "   AND R.SEQUENCIAL_NOTA_SAIDA = 1500 AND R.SEQUENCIAL_PEDIDO = 3001"
                     "   AND T.ORIGEM = 'F' AND T.MANUAL = 0")
                  .AsFloat(),
              1);
}

}  // namespace
