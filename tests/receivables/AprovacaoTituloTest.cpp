// The approval of a manual title in its detail: the panel and the button by
// situation, the send that stores the report with the new situation in one
// transaction and locks the fields, the returns, the refusals, and a failed
// send that changes nothing.

#include <gtest/gtest.h>

#include <string>

#include "TituloReceberFixture.h"
#include "platform/ui/Types.h"

using namespace velta;
using namespace velta::test;

namespace {

// The tests put title 1 into a situation by SQL, open its detail through the base fixture's
// AbreTitulo, press the approval button and read the stored row back. Situacao writes the starting
// point and SituacaoGravada reads the outcome, so both must stay on the same title.
class AprovacaoTituloTest : public TituloReceberFixture {
protected:
    // Approval of manual titles is switched on for company 1 in every test; the last test turns it
    // off again to see the controls disappear.
    AprovacaoTituloTest() {
        Exec(
            "INSERT INTO VELTA_FIN.PARAMETROS (CODIGO_EMPRESA, OBRIG_APROV_RECEBER_MANUAIS)"
            " VALUES (1, 1)");
    }
    // valor is pasted in as SQL, so a text value brings its own quotes ("'P'") and NULL goes
    // without. The approver is always set to CHEFE, which lets a step that clears it be told from
    // one that leaves it alone.
    void Situacao(const std::string& valor) {
        Exec("UPDATE VELTA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = " + valor +
             ", USUARIO_APROVACAO = 'CHEFE', DATA_APROVACAO = SYSDATE"
             " WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    }
    // Joins situation and approver, with "-" for a null: a title just sent reads "N/-", an
    // untouched pending one "P/CHEFE".
    std::string SituacaoGravada() {
        return Texto(
            "SELECT NVL(SITUACAO_APROVACAO, '-') || '/' || NVL(USUARIO_APROVACAO, '-')"
            "  FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    }
    // Counts the attachments of title 1, which is where sending stores the report.
    double Anexos() {
        return Valor(
            "SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER_ANEXO"
            " WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    }
};

// One row of the table: the situation to start from, what the form must show for it, the question
// the button asks, and the state after answering yes.
struct CasoAprovacao {
    const char* situacao;  // SQL value
    const char* legenda;   // the button's caption when shown
    // Background of the situation panel, compared before the button is pressed.
    ui::Color fundo;
    const char* rotulo;
    // Expected in the list's DESCRICAO_SITUACAO_APROVACAO, not in a control of the form.
    const char* descricao;
    const char* pergunta;   // "" when refused
    const char* resultado;  // situation/approver stored afterwards
    const char* legendaDepois;
};

// Every case starts from the same title, reset by Situacao. The attachments are not reset, so the
// count at the end sums up all the cases.
TEST_F(AprovacaoTituloTest, EachSituationShowsItsPanelAndTakesItsStep) {
    // 'P' is the only situation that sends; 'A', 'R' and NULL go back to 'P' with the approver
    // cleared, and 'N' is refused and keeps CHEFE. NULL mixes two others: it reads "Aprovado" like
    // 'A' but has the colour of 'P' and the question of 'R'.
    const CasoAprovacao casos[] = {
        {"'P'", "Enviar Aprovação", ui::RGB(43, 120, 228), "Aprovação", "Pendente",
         "Deseja Enviar para Aprovação o Título à Receber?", "N/-", "Retornar Edição"},
        {"'N'", "Retornar Edição", ui::RGB(255, 255, 0), "Aprovação", "Aguardando Aprovação", "",
         "N/CHEFE", "Retornar Edição"},
        {"'A'", "Retornar Edição", ui::RGB(0, 158, 15), "Aprovação", "Aprovado",
         "Título a Receber já Aprovado! Deseja Deseja remover a aprovação?", "P/-",
         "Enviar Aprovação"},
        {"'R'", "Retornar Edição", ui::RGB(255, 0, 0), "Reprovação", "Reprovado",
         "Deseja Retornar para Edição o Título à Receber?", "P/-", "Enviar Aprovação"},
        {"NULL", "Retornar Edição", ui::RGB(43, 120, 228), "Aprovação", "Aprovado",
         "Deseja Retornar para Edição o Título à Receber?", "P/-", "Enviar Aprovação"},
    };
    for (const CasoAprovacao& c : casos) {
        SCOPED_TRACE(c.situacao);
        // Written before the detail is opened, because the form is expected to show this situation
        // from the start.
        Situacao(c.situacao);
        AbreTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d) {
            // A failing ASSERT leaves only this callback; the loop then goes on to the checks
            // below.
            ASSERT_TRUE(d.B_EnviarAprovacao.Visible());
            EXPECT_TRUE(d.pnlSituacaoAprovacao.Visible());
            EXPECT_EQ(d.B_EnviarAprovacao.Caption(), c.legenda);
            EXPECT_EQ(d.pnlSituacaoAprovacao.Color(), c.fundo);
            EXPECT_EQ(d.Label36.Caption(), c.rotulo);
            EXPECT_EQ(
                lista->Q_Titulo_Receber.FieldByName("DESCRICAO_SITUACAO_APROVACAO").AsString(),
                c.descricao);
            // The message has to be queued before the click, since the click is what raises it.
            if (std::string(c.pergunta).empty())
                ui->ExpectMessageContaining(
                    "Existem Solicitações Pendentes de Aprovação para este "
                    "Título!");
            else
                ui->ExpectMessage(c.pergunta).Answer(ui::mrYes);
            Click(d.B_EnviarAprovacao);
            EXPECT_EQ(d.B_EnviarAprovacao.Caption(), c.legendaDepois);
            // Only the send ends in "N/-". The refused case also ends in 'N' but with its approver
            // kept, "N/CHEFE", so the first letter alone decides the lock while the whole text
            // tells a send.
            const bool enviado = std::string(c.resultado) == "N/-";
            // Sent: locked, the yellow panel and the list's record without a write.
            EXPECT_EQ(d.DBEdit1.edit.ReadOnly(), std::string(c.resultado).front() == 'N');
            if (enviado) {
                EXPECT_EQ(d.pnlSituacaoAprovacao.Color(), ui::RGB(255, 255, 0));
                EXPECT_EQ(
                    lista->Q_Titulo_Receber.FieldByName("DESCRICAO_SITUACAO_APROVACAO").AsString(),
                    "Aguardando Aprovação");
                EXPECT_FALSE(lista->Q_Titulo_Receber.UpdatesPending());
            }
        });
        // Read from the table after the detail has closed, so it proves what was stored and not
        // just what the form showed.
        EXPECT_EQ(SituacaoGravada(), c.resultado);
        EXPECT_FALSE(base_.Db().InTransaction());
    }
    // Only the send stored the report.
    EXPECT_EQ(Anexos(), 1);
}

// Two ways to get nowhere: a title already settled is refused before any question, and a send that
// fails midway must be undone.
TEST_F(AprovacaoTituloTest, ASettledTitleOrAFailedSendChangesNothing) {
    Situacao("'P'");
    // There is no WHERE, so every title is settled, title 1 among them.
    Exec("UPDATE VELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE)");
    AbreTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        ui->ExpectMessage("Operação não permitida! O Título já foi baixado.");
        Click(d.B_EnviarAprovacao);
    });
    EXPECT_EQ(SituacaoGravada(), "P/CHEFE");
    // The report cannot be stored: the situation stays as it was.
    Exec("UPDATE VELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL");
    // Without its table the report cannot be inserted, which makes the send fail after the
    // question has been answered.
    Exec("DROP TABLE VELTA_FIN.TITULO_RECEBER_ANEXO");
    AbreTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        ui->ExpectMessage("Deseja Enviar para Aprovação o Título à Receber?").Answer(ui::mrYes);
        // Only the fixed start is compared, because the error text that follows comes from the
        // failure itself.
        ui->ExpectMessageContaining("Falha ao enviar o Título à Receber para Aprovação. Erro: ");
        Click(d.B_EnviarAprovacao);
        // The button still offers the send, so the form did not move on ahead of the database.
        EXPECT_EQ(d.B_EnviarAprovacao.Caption(), "Enviar Aprovação");
    });
    EXPECT_EQ(SituacaoGravada(), "P/CHEFE");
    // The failed send must not leave its transaction open.
    EXPECT_FALSE(base_.Db().InTransaction());
}

// Two separate conditions hide the approval controls: the company's parameter, and the origin
// chosen in the radio group.
TEST_F(AprovacaoTituloTest, NoApprovalWithoutTheParameterOrAwayFromDiversos) {
    Exec("UPDATE VELTA_FIN.PARAMETROS SET OBRIG_APROV_RECEBER_MANUAIS = 0");
    AbreTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_FALSE(d.B_EnviarAprovacao.Visible());
        EXPECT_FALSE(d.pnlSituacaoAprovacao.Visible());
    });
    Exec("UPDATE VELTA_FIN.PARAMETROS SET OBRIG_APROV_RECEBER_MANUAIS = 1");
    AbreTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_TRUE(d.B_EnviarAprovacao.Visible());
        d.AdrockDBRadioGroup1.SetItemIndex(1);
        // The handler is called directly, so the check does not depend on whether SetItemIndex
        // raises the change event.
        d.AdrockDBRadioGroup1Change(&d.AdrockDBRadioGroup1);
        EXPECT_FALSE(d.B_EnviarAprovacao.Visible());
        EXPECT_FALSE(d.pnlSituacaoAprovacao.Visible());
    });
}

}  // namespace
