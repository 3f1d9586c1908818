// The follow-up comments of a title in its detail: changed only by their
// author, a long comment keeping its whole text after a change, dated by
// the workstation's clock; deleted as the company's sales parameters allow.
// "G&erar Parcelas" without a value refuses, with 0 goes on.

#include <gtest/gtest.h>

#include <string>

#include "TituloReceberFixture.h"
#include "platform/rtl/DateTime.h"
#include "receivables/ComentariosTitulo.h"
#include "receivables/settlement/U_GerarParcelasContasReceber.h"
#include "receivables/slips/U_Acompanhamento_Titulo_Receber.h"

using namespace velta;
using namespace velta::test;

namespace {

// Writes follow-up comments straight into the table, opens the detail of title 1 through the base
// fixture, and works the comment tab and the instalment dialog by clicks. Results are read back
// from the form or, once the detail has closed, from the database. Messages and dialogs are
// announced before the click that raises them, and a dialog's callback runs while that dialog is
// shown. Comment ids are small numbers shifted by 900 in the table, so inserting and selecting
// must keep the same offset.
class ComentarioTituloTest : public TituloReceberFixture {
protected:
    // The id also sets the age: comment 2 gets key 902 and a date two days back, so higher ids are
    // older. The text goes into the SQL as it is and must hold no apostrophe.
    void Comentario(int id, const std::string& usuario, const std::string& texto) {
        Exec(
            "INSERT INTO VELTA_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER,"
            " SEQUENCIAL_TITULO_RECEBER, COMENTARIO, DATA_OCORRENCIA, USUARIO) VALUES (" +
            std::to_string(900 + id) + ", 1, '" + texto + "', SYSDATE - " + std::to_string(id) +
            ", '" + usuario + "')");
    }
    // Counts the whole table, so a test that relies on the number has to empty it first.
    double Comentarios() {
        return Valor("SELECT COUNT(*) FROM VELTA_FIN.COMENTARIO_TITULO_RECEBER");
    }
    // Selects the comment `id` on the tab.
    void Seleciona(TF_Titulo_Receber_Novo_Detalhe& d, int id) {
        d.PageControl1.ClickTab(&d.Comentarios->TabComentario);
        // A failed ASSERT leaves this helper and not the test, which would go on with whatever row
        // is current.
        ASSERT_TRUE(d.Q_Comentario.Locate("ID_COMENTARIO_TITULO_RECEBER",
                                          rtl::Variant(static_cast<double>(900 + id))));
    }
};

TEST_F(ComentarioTituloTest, OnlyTheAuthorChangesAndALongCommentKeepsItsText) {
    // Three times the 200 characters the grid column carries, so a change that started from the
    // grid's text would lose 400 of them.
    const std::string longo(600, 'x');
    Comentario(1, "TESTE", longo);
    Comentario(2, "OUTRO", "de outro usuário");
    AbreTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        Seleciona(d, 2);
        ui->ExpectMessage(
            "Não foi possível alterar o comentário. Apenas o usuário de criação "
            "poderá altera-lo!");
        Click(d.Comentarios->btnModificaComentario);
        Seleciona(d, 1);
        // The grid reads a shortened copy in its own column, while the editor opened below must
        // get the full 600 characters.
        EXPECT_EQ(d.Q_Comentario.FieldByName("COMENTARIO_GRID").AsString().size(), 200u);
        ui->ExpectModal("TF_Acompanhamento_Titulo_Receber", [&](ui::Form& f) {
            auto& a = static_cast<TF_Acompanhamento_Titulo_Receber&>(f);
            EXPECT_EQ(a.DBRichEdit1.Text().size(), 600u);
            Fill(a.DBRichEdit1, longo + "y");
            Click(a.B_Grava);
        });
        DblClick(d.Comentarios->DBGrid_Comentario);
        // A new comment: the workstation's clock, the user.
        const double antes = rtl::Now();
        ui->ExpectModal("TF_Acompanhamento_Titulo_Receber", [&](ui::Form& f) {
            auto& a = static_cast<TF_Acompanhamento_Titulo_Receber&>(f);
            Fill(a.DBRichEdit1, "Cliente promete pagar sexta");
            Click(a.B_Grava);
        });
        Click(d.Comentarios->btnAdicionaComentario);
        // The new comment is the current row after saving. The margin of 1e-5 day is about 0.86
        // seconds, for the rounding of the stored time.
        EXPECT_GE(d.Q_Comentario.FieldByName("DATA_OCORRENCIA").AsDateTime(), antes - 1e-5);
    });
    // Key 901 is comment 1; all 601 characters must have reached the table.
    EXPECT_EQ(Texto("SELECT COMENTARIO FROM VELTA_FIN.COMENTARIO_TITULO_RECEBER"
                    " WHERE ID_COMENTARIO_TITULO_RECEBER = 901"),
              longo + "y");
    // The new comment's key is not known here, so the row is found by its text.
    EXPECT_EQ(Texto("SELECT USUARIO FROM VELTA_FIN.COMENTARIO_TITULO_RECEBER"
                    " WHERE COMENTARIO = 'Cliente promete pagar sexta'"),
              "TESTE");
}

TEST_F(ComentarioTituloTest, DeletionFollowsTheSalesParameters) {
    struct Caso {
        // The two values of the inserted row in column order: may users delete their own comments,
        // may others' comments be deleted.
        const char* parametros;  // "" without a row
        bool cobranca;           // the user is a collection user of the company
        int comentario;          // 1 own, 2 another user's
        bool exclui;
    };
    // Deleting another user's comment takes both the second parameter and a collection user: "0,
    // 1" refuses comment 2 for a plain user and allows it for a collection user. Being a
    // collection user alone does not even allow deleting one's own.
    const Caso casos[] = {
        {"", true, 1, false},      {"1, 0", false, 1, true}, {"1, 0", false, 2, false},
        {"0, 1", false, 2, false}, {"0, 1", true, 2, true},  {"0, 0", true, 1, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.parametros) + " " + std::to_string(c.comentario));
        // The cases share one database, so each starts from empty tables and its own two comments.
        Exec("DELETE FROM VELTA_FIN.COMENTARIO_TITULO_RECEBER");
        Exec("DELETE FROM VELTA_VEN.PARAMETROS");
        Exec("DELETE FROM VELTA_VEN.PARAMETROS_USUARIO_COBRANCA");
        Comentario(1, "TESTE", "meu");
        Comentario(2, "OUTRO", "de outro");
        if (*c.parametros)
            Exec(
                std::string("INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA,"
                            " BO_PERMITE_USUARIO_EXCLUIR, BO_PERMITE_OUTROS_EXCLUIR) VALUES (1, ") +
                c.parametros + ")");
        if (c.cobranca)
            Exec("INSERT INTO VELTA_VEN.PARAMETROS_USUARIO_COBRANCA VALUES (1, 'TESTE')");
        AbreTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d) {
            Seleciona(d, c.comentario);
            if (c.exclui)
                ui->ExpectMessage("Deseja excluir registro?").Answer(ui::mrYes);
            else
                ui->ExpectMessageContaining("Não foi possível excluir o comentário.");
            Click(d.Comentarios->btnExcluiComentario);
        });
        // Two comments were inserted, so one remains after a deletion and two after a refusal.
        EXPECT_EQ(Comentarios(), c.exclui ? 1 : 2);
    }
}

TEST_F(ComentarioTituloTest, InstalmentsNeedATypedValue) {
    AbreTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        // An empty value and a value of 0 are different cases: the first stops at the message, the
        // second reaches the dialog.
        lista->Q_Titulo_Receber.FieldByName("VALOR").Clear();
        ui->ExpectMessage("Valor deve ser digitado !");
        Click(d.B_GerarParcelas);
        // 0 is a value: the title is saved and the dialog shown; closed
        // without a run, the list shows the title itself, in edit.
        lista->Q_Titulo_Receber.FieldByName("VALOR").SetAsFloat(0);
        ui->ExpectModal("TF_GerarParcelasContasReceber", [&](ui::Form& f) {
            auto& g = static_cast<TF_GerarParcelasContasReceber&>(f);
            EXPECT_EQ(g.Edit1.Text(), "1");
            EXPECT_EQ(g.lblValor.Caption(), "0,00");
            EXPECT_EQ(g.rgModo.ItemIndex(), 1);
            g.Close();
        });
        Click(d.B_GerarParcelas);
        EXPECT_EQ(lista->Q_Titulo_Receber.FieldByName("CHAVE").AsFloat(), 1);
        EXPECT_EQ(lista->Q_Titulo_Receber.State(), db::DatasetState::Edit);
        EXPECT_EQ(d.PageControl1.ActivePage(), &d.TabSheet1);
    });
}

TEST_F(ComentarioTituloTest, InstalmentsShowTheLastOneMade) {
    // The fixture's title took key 1 by hand.
    Valor("SELECT VELTA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL");
    // One sequence value was drawn above so that the keys of the generated instalments stay clear
    // of key 1.
    AbreTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        ui->ExpectModal("TF_GerarParcelasContasReceber", [&](ui::Form& f) {
            auto& g = static_cast<TF_GerarParcelasContasReceber&>(f);
            g.Edit1.SetText("2");
            ui->ExpectMessage("Confirma a criação das parcelas?").Answer(ui::mrYes);
            ui->ExpectMessage("Parcelas geradas com sucesso !");
            Click(g.B_OK);
            g.Close();
        });
        Click(d.B_GerarParcelas);
        const double ultima =
            Valor("SELECT MAX(SEQUENCIAL_TITULO_RECEBER) FROM VELTA_FIN.TITULO_RECEBER");
        EXPECT_GT(ultima, 1);
        EXPECT_EQ(lista->Q_Titulo_Receber.FieldByName("CHAVE").AsFloat(), ultima);
    });
    // The original title stays beside the two instalments: 1 + 2 = 3.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER"), 3);
}

}  // namespace
