// The observation rows of a title in its detail: shown for a cooperative,
// written by the title's save in its transaction, a row without a day or a
// value dropped when posted, "Exclui" removing a row at once without a
// question.

#include <gtest/gtest.h>

#include "TituloReceberFixture.h"
#include "receivables/ObservacoesTitulo.h"

using namespace velta;
using namespace velta::test;

namespace {

class ObservacaoTituloTest : public TituloReceberFixture {
protected:
    double Observacoes() {
        return Valor(
            "SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER_OBSERVACAO"
            " WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    }
    // A new row typed in the grid and posted.
    void Digita(TF_Titulo_Receber_Novo_Detalhe& d, const char* dia, const char* valor) {
        db::Query& q = d.Observacoes->Q_Observacao;
        Click(d.Observacoes->B_AdicionaObservacao);
        if (dia != nullptr)
            q.FieldByName("DIA").SetAsString(dia);
        q.FieldByName("N_NOTA").SetAsString("123");
        if (valor != nullptr)
            q.FieldByName("VALOR").SetAsString(valor);
        q.Post();
    }
};

TEST_F(ObservacaoTituloTest, RowsAreSavedWithTheTitleAndIncompleteOnesVanish) {
    AbreTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_FALSE(d.Observacoes->TabObservacao.TabVisible());
    });
    Exec("UPDATE VELTA.CONFIG_VELTA SET CODIGO_COOPERATIVA = 7");
    AbreTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        ASSERT_TRUE(d.Observacoes->TabObservacao.TabVisible());
        d.PageControl1.ClickTab(&d.Observacoes->TabObservacao);
        Digita(d, "05", "10,50");
        Digita(d, "06", nullptr);  // no value
        Digita(d, nullptr, "3");   // no day
        EXPECT_EQ(d.Observacoes->Q_Observacao.RecordCount(), 1);
        // Nothing reaches the database before the title is saved.
        EXPECT_EQ(Observacoes(), 0);
        d.Grava();
        EXPECT_EQ(Observacoes(), 1);
        EXPECT_FALSE(d.Observacoes->Q_Observacao.UpdatesPending());
        EXPECT_FALSE(base_.Db().InTransaction());
    });
    EXPECT_EQ(Texto("SELECT OBSERVACAO1 || '|' || OBSERVACAO2 || '|' || OBSERVACAO4"
                    "  FROM VELTA_FIN.TITULO_RECEBER_OBSERVACAO"),
              "05|123|10,5");
    // "Exclui" asks nothing and deletes at once.
    AbreTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        ASSERT_EQ(d.Observacoes->Q_Observacao.RecordCount(), 1);
        d.PageControl1.ClickTab(&d.Observacoes->TabObservacao);
        Click(d.Observacoes->B_ExcluiObservacao);
        EXPECT_EQ(Observacoes(), 0);
    });
}

TEST_F(ObservacaoTituloTest, ARowThatCannotBeWrittenUndoesTheTitlesSave) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET CODIGO_COOPERATIVA = 7");
    AbreTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        d.PageControl1.ClickTab(&d.Observacoes->TabObservacao);
        Digita(d, "05", "10");
        Exec("DROP TABLE VELTA_FIN.TITULO_RECEBER_OBSERVACAO");
        lista->Q_Titulo_Receber.FieldByName("OBSERVACAO").SetAsString("mudou");
        EXPECT_ANY_THROW(d.Grava());
        EXPECT_TRUE(d.Observacoes->Q_Observacao.UpdatesPending());
        EXPECT_FALSE(base_.Db().InTransaction());
    });
    EXPECT_EQ(Texto("SELECT NVL(OBSERVACAO, '-') FROM VELTA_FIN.TITULO_RECEBER"), "-");
}

}  // namespace
