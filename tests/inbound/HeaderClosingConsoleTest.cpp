// Closing with the purchasing department's divergence console and customer
// returns: an unfinished occurrence refuses the close; a complement invoice
// waits for its origin's approved request and then answers it; the return
// lots of the invoice's bulletins end with the close and start again with a
// reopening, never stamped by a close whose save fails. Reopening an invoice
// whose titles passed the financial approval follows the company's rule.

#include <gtest/gtest.h>

#include <string>

#include "InboundFixture.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "support/db/WriteRefusals.h"

using namespace velta;
using namespace velta::test;

namespace {

// The base fixture of both console test groups in this file. Each test gets its own instance, so
// the constructor runs before every test body and before any form is opened, which matters because
// the close depends on the settings made here.
class ClosingConsoleTest : public InboundTest {
protected:
    // The two occurrence types differ in both columns: 57001 is 'NO' with operation 'D', 57002 is
    // 'NF' with operation 'C'. The complement test needs the second pair, and the descriptions
    // come back word for word in the refusal messages, so a changed text here breaks those
    // expectations.
    ClosingConsoleTest() {
        Exec(
            "UPDATE VELTA_MAT.NOTA_ENTRADA_PARAMETROS SET UTILIZA_CONSOLE_DIVERGENCIA = 1"
            " WHERE CODIGO_EMPRESA = 1");
        Exec(
            "INSERT INTO VELTA_MAT.OCORRENCIAS_COMPRAS (ID_OCORRENCIAS_COMPRAS, DESCRICAO,"
            " TIPO_DIVERGENCIA, TIPO_OPERACAO) VALUES (57001, 'DEVOLVER AO FORNECEDOR', 'NO', 'D'),"
            " (57002, 'ACEITAR E SOLICITAR NF COMPLEMENTO', 'NF', 'C')");
    }
    // One divergence of the invoice taken up by the console.
    void Ocorrencia(int id, int nota, int tipo, const char* situacao, const char* aprovacao) {
        // One number serves as the id of all three rows, which chains them together:
        // Ocorrencia(57001, 42003, ...) gives divergence 57001, occurrence 57001 and item 57001. A
        // second call in the same test therefore needs another id.
        const std::string n = std::to_string(id);
        // The divergence is 'R' whatever the arguments say. What a caller varies is the
        // occurrence's situation, its type and its approval, so a refusal seen in a test comes
        // from those and not from this row.
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA,"
            " SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, TIPO, SITUACAO) VALUES (" +
            n + ", " + std::to_string(nota) + ", 'Peso recebido menor', 'O', 'R')");
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_ENTRADA_OCORRENCIA (ID_NOTA_ENTRADA_OCORRENCIA,"
            " SEQUENCIAL_NOTA_ENTRADA, SITUACAO) VALUES (" +
            n + ", " + std::to_string(nota) + ", '" + situacao + "')");
        // This row goes last because it names the other two by id. `aprovacao` is spliced in
        // without quotes, unlike `situacao`, so that a caller can pass an SQL expression such as
        // NULL.
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_ENTRADA_OCORR_ITEM (ID_NOTA_ENTRADA_OCORR_ITEM,"
            " ID_NOTA_ENTRADA_DIVERGENCIA, ID_NOTA_ENTRADA_OCORRENCIA, ID_OCORRENCIAS_COMPRAS,"
            " DATA_APROVACAO) VALUES (" +
            n + ", " + n + ", " + n + ", " + std::to_string(tipo) + ", " + aprovacao + ")");
    }
    // Reads the stored row instead of the form's dataset, so it tells what was really saved once
    // the form is gone.
    std::string Situacao(int nota) {
        return Scalar(
                   "SELECT SITUACAO FROM VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                   std::to_string(nota))
            .AsString();
    }
};

TEST_F(ClosingConsoleTest, AnUnfinishedOccurrenceRefusesTheClose) {
    // Situation 'P' is what the message spells out as "Pendente". The number in the message is the
    // occurrence's id, and the text after it is the description of its type, also 57001 here.
    Ocorrencia(57001, 42003, 57001, "P", "NULL");
    AbreNota(42003, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The expected message has to be registered before the click, because the dialog comes up
        // while the click is still running.
        ui->ExpectMessage(
            "Operação não Permitida!\rFalta a finalização da ocorrência Resolvida pelo Console de "
            "Divergência de Compras:\rOcorrência 57001 - DEVOLVER AO FORNECEDOR: Pendente");
        Click(d.b_conferir_nota);
        EXPECT_EQ(d.MainTable->FieldByName("SITUACAO").AsString(), "A");
    });
    EXPECT_EQ(Situacao(42003), "A");
    // Resolved by the console: the invoice closes.
    Exec("UPDATE VELTA_MAT.NOTA_ENTRADA_OCORRENCIA SET SITUACAO = 'R'");
    // The item's DATA_APROVACAO is still null at this point. An ordinary invoice closes as soon as
    // its occurrence is 'R'; the approval date counts for complements, as the next test shows.
    AbreNota(42003, [&](TF_Nota_Entrada_Detalhe_Novo& d) { Click(d.b_conferir_nota); });
    EXPECT_EQ(Situacao(42003), "F");
}

TEST_F(ClosingConsoleTest, AComplementWaitsForItsOriginsApprovedRequestThenAnswersIt) {
    // Two things make 42003 a complement in this test: the flag on category 11001 and, in the next
    // statement, the origin's number and series on the invoice itself.
    Exec(
        "UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET NOTA_COMPLEMENTO = 1"
        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 11001");
    Exec(
        "UPDATE VELTA_MAT.NOTA_ENTRADA SET NOTA_COMPLEMENTO = 42004, SERIE_COMPLEMENTO = '1'"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = 42003");
    // The origin's request for a complement, resolved but not approved yet.
    Ocorrencia(57002, 42004, 57002, "R", "NULL");
    // The occurrence hangs on the origin 42004, not on the invoice being closed. It is already 'R'
    // and of the right type, so the missing approval date is the one condition left that can
    // refuse the close.
    AbreNota(42003, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui->ExpectMessage(
            "Operação não Permitida!\rEmpresas que utilizam o Console de Divergências de Compras "
            "de Suprimentos deverão possuir uma Ocorrência \rdo Tipo \"Nota Entrada x Físico\", e "
            "Operação igual a \"ACEITAR E SOLICITAR NF COMPLEMENTO\" Resolvida pelo Console \rde "
            "Divergência de Compras de Suprimento e que esteja Aprovada!");
        Click(d.b_conferir_nota);
    });
    EXPECT_EQ(Situacao(42003), "A");
    // The link to the complement must not be written by a refused close; otherwise the request
    // would look answered while 42003 is still open.
    EXPECT_TRUE(Scalar("SELECT SEQUENCIAL_NOTA_COMPLEMENTO FROM VELTA_MAT.NOTA_ENTRADA_OCORRENCIA"
                       " WHERE ID_NOTA_ENTRADA_OCORRENCIA = 57002")
                    .IsNull());
    // Nothing but the approval date changes between the refused close and the accepted one, which
    // pins the outcome on that column.
    Exec("UPDATE VELTA_MAT.NOTA_ENTRADA_OCORR_ITEM SET DATA_APROVACAO = SYSDATE");
    AbreNota(42003, [&](TF_Nota_Entrada_Detalhe_Novo& d) { Click(d.b_conferir_nota); });
    EXPECT_EQ(Situacao(42003), "F");
    // The close of 42003 writes to a row of another invoice: occurrence 57002 belongs to 42004 and
    // now holds the sequential of the complement that answered it.
    EXPECT_EQ(Scalar("SELECT SEQUENCIAL_NOTA_COMPLEMENTO FROM VELTA_MAT.NOTA_ENTRADA_OCORRENCIA"
                     " WHERE ID_NOTA_ENTRADA_OCORRENCIA = 57002")
                  .AsString(),
              "42003");
    // No longer a complement: reopened and closed again, the link is gone.
    Exec(
        "UPDATE VELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A', NOTA_COMPLEMENTO = NULL"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = 42003");
    // The invoice was put back to 'A' by SQL, not by the form's reopening, so it is this second
    // close that has to clear the link. The category still carries the complement flag; with no
    // origin number on the invoice the close asks for no approved request.
    AbreNota(42003, [&](TF_Nota_Entrada_Detalhe_Novo& d) { Click(d.b_conferir_nota); });
    EXPECT_EQ(Situacao(42003), "F");
    EXPECT_TRUE(Scalar("SELECT SEQUENCIAL_NOTA_COMPLEMENTO FROM VELTA_MAT.NOTA_ENTRADA_OCORRENCIA"
                       " WHERE ID_NOTA_ENTRADA_OCORRENCIA = 57002")
                    .IsNull());
}

TEST_F(ClosingConsoleTest, TheReturnLotsEndWithTheCloseAndStartAgainWithAReopening) {
    // The lots are reached from the invoice through the bulletin: invoice 42003, bulletin 57001,
    // then its lots. The outgoing note shares order 57001 with the bulletin.
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA,"
        " SEQUENCIAL_PEDIDO) VALUES (57001, 1, 57001, 57001)");
    Exec(
        "INSERT INTO VELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV,"
        " SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_ENTRADA) VALUES (57001, 57001, 42003)");
    // Lots 57001 and 57002 belong to the bulletin. Lot 57003 has none and serves as the control: a
    // close that stamped lots too broadly would give a count of 3 instead of 2.
    Exec(
        "INSERT INTO VELTA_VEN.LOTE_DEVOLUCAO (ID_LOTE_DEVOLUCAO, ID_BOLETIM_OCORRENCIA_DEV)"
        " VALUES (57001, 57001), (57002, 57001), (57003, NULL)");
    // Counts over the whole table and asks for both the end date and the end user, so a lot with
    // just one of the two stamps is not counted. USER is the database user of the session running
    // the query.
    const std::string marcados =
        "SELECT COUNT(1) FROM VELTA_VEN.LOTE_DEVOLUCAO WHERE DATA_FIM_PROCESSO IS NOT NULL"
        " AND USUARIO_FIM_PROCESSO = USER";
    // A save that fails (the database refuses the closed invoice) stamps none.
    const velta::testing::WriteRefusal recusa{"RECUSA_FECHAMENTO", "VELTA_MAT.NOTA_ENTRADA",
                                              "UPDATE", "NEW.SITUACAO = 'F'",
                                              "fechamento recusado"};
    // The refusal is conditioned on the new situation being 'F', so it strikes the closing update
    // and leaves other updates of the invoice alone.
    velta::testing::RefuseWrites(base_.Db(), recusa);
    AbreNota(42003, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui->ExpectMessageContaining("fechamento recusado");
        Click(d.b_conferir_nota);
        // A failed save must also take the form back: the dataset may not go on showing a closed
        // invoice that the database refused.
        EXPECT_EQ(d.MainTable->FieldByName("SITUACAO").AsString(), "A");
    });
    EXPECT_EQ(Situacao(42003), "A");
    EXPECT_EQ(Scalar(marcados).AsInteger(), 0);
    // Lifted with the same `recusa` that set it up. If it stayed in place, the second close would
    // fail like the first.
    velta::testing::AllowWrites(base_.Db(), recusa);
    AbreNota(42003, [&](TF_Nota_Entrada_Detalhe_Novo& d) { Click(d.b_conferir_nota); });
    EXPECT_EQ(Situacao(42003), "F");
    EXPECT_EQ(Scalar(marcados).AsInteger(), 2);
    AbreNota(42003, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // One button both closes and reopens, so the caption is checked before the click. A failed
        // ASSERT here leaves the lambda alone, and the checks after AbreNota still run.
        ASSERT_EQ(d.b_conferir_nota.Caption(), "&Reabrir Nota");
        Click(d.b_conferir_nota);
    });
    EXPECT_EQ(Situacao(42003), "A");
    // The expected 3 is the two lots whose stamps were removed plus lot 57003, which had none to
    // begin with.
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA_VEN.LOTE_DEVOLUCAO WHERE DATA_FIM_PROCESSO IS NULL"
                     " AND USUARIO_FIM_PROCESSO IS NULL")
                  .AsInteger(),
              3);
}

// Invoice 42006 (closed, its ledger reopened) with one approved title of
// species 7801 (needs approval) or 7802 (does not).
TEST_F(ClosingConsoleTest, ApprovedTitlesHoldTheReopeningByTheCompanysRule) {
    // An open ledger is needed first: with a closed one, 42006 is refused for that reason and the
    // title rule would not be what the test sees.
    Exec("UPDATE VELTA_FIS.APURACAO_ICMS SET DATA_FECHAMENTO = NULL");
    Exec("UPDATE VELTA.CONFIG_VELTA SET APROVACAO_PAGAMENTO = 1");
    // Inserts the company's row just when it is missing. The loop sets its two rules with an
    // UPDATE, which would change nothing, without an error, if there were no row.
    Exec(
        "INSERT INTO VELTA_FIN.PARAMETROS (CODIGO_EMPRESA) SELECT 1 FROM DUAL WHERE NOT EXISTS"
        " (SELECT 1 FROM VELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 1)");
    Exec("INSERT INTO VELTA_GER.TIPO_ALCADA (ID_TIPO_ALCADA, DESCRICAO) VALUES (57001, 'Compras')");
    Exec("INSERT INTO VELTA_GER.ALCADA (ID_ALCADA, ID_TIPO_ALCADA) VALUES (57001, 57001)");
    // Tying 7801 to approval type 57001 is what sets it apart from 7802 in the cases below.
    Exec(
        "UPDATE VELTA_FIN.ESPECIE_TITULO SET ID_TIPO_ALCADA = 57001"
        " WHERE SEQUENCIAL_ESPECIE_TITULO = 7801");
    // The employee takes the session's own USER as USERNAME, so that the hierarchy row inserted
    // for employee 57001 speaks of the user who is working in the form.
    Exec(
        "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME)"
        " SELECT 57001, 'Aprovador', USER FROM DUAL");
    const char* const kRecusa =
        "Os títulos a pagar dessa nota já passaram por aprovação financeira! Por favor efetue o "
        "cancelamento da aprovação para depois reabrir a nota!";
    struct Caso {
        int aprovaNoFechamento, permiteCriador, especie;
        bool papel;  // the user endorses in the species' hierarchy
        bool recusa;
    };
    int titulo = 57000;
    // With approval at closing off, species 7802 refuses and 7801 reopens. Letting the creator
    // approve (second value 1) makes 7801 refuse too, unless the user has a role in the hierarchy.
    // With approval at closing on, even 7802 reopens, as in the last case.
    for (const Caso& c : {Caso{0, 0, 7802, false, true}, Caso{0, 0, 7801, false, false},
                          Caso{0, 1, 7801, false, true}, Caso{0, 1, 7801, true, false},
                          Caso{1, 0, 7802, false, false}}) {
        // Names the failing case, for example "0/1/7801/papel" for the fourth one.
        SCOPED_TRACE(std::to_string(c.aprovaNoFechamento) + "/" + std::to_string(c.permiteCriador) +
                     "/" + std::to_string(c.especie) + (c.papel ? "/papel" : ""));
        ++titulo;
        // A case that reopened the invoice leaves it at 'A', so each pass closes it again by SQL.
        // Without this the next click would close the invoice instead of reopening it.
        Exec(
            "UPDATE VELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = "
            "42006");
        Exec("UPDATE VELTA_FIN.PARAMETROS SET APROVA_TITULO_FECHAMENTO_NOTA = " +
             std::to_string(c.aprovaNoFechamento) + ", PERMITE_APROVACAO_CRIADOR = " +
             std::to_string(c.permiteCriador) + " WHERE CODIGO_EMPRESA = 1");
        // Leaves the invoice with exactly one title per case. A title of 7802 kept from the first
        // case would decide the second one, which is about 7801.
        Exec("DELETE FROM VELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 42006");
        Exec(
            "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
            " NUMERO_TITULO, VALOR, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_ESPECIE_TITULO, ORIGEM,"
            " SITUACAO_APROVACAO) VALUES (" +
            std::to_string(titulo) + ", 1, '42006/1', 50, 42006, " + std::to_string(c.especie) +
            ", 'N', 'A')");
        // Removes the role given in the fourth case, so that the fifth reopens because of the
        // closing rule and not because of the user.
        Exec("DELETE FROM VELTA_GER.ALCADA_HIERARQUIA");
        if (c.papel)
            Exec(
                "INSERT INTO VELTA_GER.ALCADA_HIERARQUIA (ID_ALCADA_HIERARQUIA, ID_ALCADA,"
                " CODIGO_FUNCIONARIO, TIPO) VALUES (57001, 57001, 57001, 'V')");
        AbreNota(42006, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            ASSERT_EQ(d.b_conferir_nota.Caption(), "&Reabrir Nota");
            if (c.recusa)
                ui->ExpectMessage(kRecusa);
            Click(d.b_conferir_nota);
        });
        EXPECT_EQ(Situacao(42006), c.recusa ? "F" : "A");
    }
}

}  // namespace

namespace {

// Invoice 42004 with a divergence the console took up, still pending.
class AnaliseConsoleTest : public ClosingConsoleTest {
protected:
    // The base constructor has already switched the console on and created type 57001, which the
    // item below uses. The rows are written out because Ocorrencia would make the divergence 'R',
    // and this test needs it at 'P'.
    AnaliseConsoleTest() {
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA,"
            " SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, TIPO, SITUACAO) VALUES (59451, 42004,"
            " 'Quantidade maior que a ordem', 'O', 'P')");
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_ENTRADA_OCORRENCIA (ID_NOTA_ENTRADA_OCORRENCIA,"
            " SEQUENCIAL_NOTA_ENTRADA, SITUACAO) VALUES (59451, 42004, 'P')");
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_ENTRADA_OCORR_ITEM (ID_NOTA_ENTRADA_OCORR_ITEM,"
            " ID_NOTA_ENTRADA_DIVERGENCIA, ID_NOTA_ENTRADA_OCORRENCIA, ID_OCORRENCIAS_COMPRAS)"
            " VALUES (59451, 59451, 59451, 57001)");
    }
};

TEST_F(AnaliseConsoleTest, DivergencesSentToAnalysisComeBackOnlyWhileNoneIsResolved) {
    AbreNota(42004, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.PageControl1.SetActivePage(&d.TabSheetConferencia);
        ASSERT_TRUE(d.tbsDivergenciaCompra.TabVisible());
        EXPECT_TRUE(d.tbsDivergenciaResolvida.TabVisible());
        // After the page is set, its change handler is called directly, before the query behind
        // the page is read.
        d.pgcConferencia.SetActivePage(&d.tbsDivergenciaCompra);
        d.pgcConferenciaChange();
        ASSERT_EQ(d.Q_DivergenciaCompra.RecordCount(), 1);
        EXPECT_EQ(d.Q_DivergenciaCompra.FieldByName("SITUACAO_OCORRENCIA").AsString(), "Pendente");
        ASSERT_EQ(d.b_EnviarAnalise.Caption(), "Enviar para Análise");
        ui->ExpectMessage(
              "Confirma o envio das divergências da Nota Fiscal de Entrada para Análise?")
            .Answer(ui::mrYes);
        Click(d.b_EnviarAnalise);
        EXPECT_EQ(d.b_EnviarAnalise.Caption(), "Desfazer Envio");
        // While the divergences are with the analysis the button keeps its closing caption but is
        // disabled, so the invoice cannot be closed in the meantime.
        EXPECT_EQ(d.b_conferir_nota.Caption(), "&Fechar Nota");
        EXPECT_FALSE(d.b_conferir_nota.Enabled());
        // The console resolved the divergence: it cannot come back.
        Exec(
            "UPDATE VELTA_MAT.NOTA_ENTRADA_DIVERGENCIA SET SITUACAO = 'R'"
            " WHERE ID_NOTA_ENTRADA_DIVERGENCIA = 59451");
        // Undoing asks first and checks afterwards, so two messages are queued in that order: the
        // question, answered yes, and then the refusal.
        ui->ExpectMessage(
              "Deseja \"desfazer\" o envio das divergências da Nota Fiscal de Entrada para "
              "Análise?")
            .Answer(ui::mrYes);
        ui->ExpectMessage(
            "É necessário desfazer a Resolução no Console de Divergências Compras Suprimentos "
            "antes de Desfazer o Envio!");
        // The handler is called directly so that the abort it raises reaches EXPECT_THROW. The
        // situation 'O' read next shows that the refused undo left the stored invoice as sent.
        EXPECT_THROW(d.b_EnviarAnaliseClick(&d.b_EnviarAnalise), rtl::EAbort);
        EXPECT_EQ(Situacao(42004), "O");
        Exec(
            "UPDATE VELTA_MAT.NOTA_ENTRADA_DIVERGENCIA SET SITUACAO = 'P'"
            " WHERE ID_NOTA_ENTRADA_DIVERGENCIA = 59451");
        ui->ExpectMessage(
              "Deseja \"desfazer\" o envio das divergências da Nota Fiscal de Entrada para "
              "Análise?")
            .Answer(ui::mrYes);
        // The same button now undoes the sending. It goes through because the divergence is back
        // at 'P', the one thing changed since the refusal.
        Click(d.b_EnviarAnalise);
        EXPECT_EQ(d.b_EnviarAnalise.Caption(), "Enviar para Análise");
        EXPECT_TRUE(d.b_conferir_nota.Enabled());
    });
    EXPECT_EQ(Situacao(42004), "A");
    // The undo must also empty the remembered earlier situation. NVL turns the null into '-',
    // which makes the expected value explicit.
    EXPECT_EQ(Scalar("SELECT NVL(SITUACAO_ANTERIOR, '-') FROM VELTA_MAT.NOTA_ENTRADA WHERE"
                     " SEQUENCIAL_NOTA_ENTRADA = 42004")
                  .AsString(),
              "-");
}

}  // namespace
