// The divergence rules of the header beyond the situation: a weight-break
// return beyond the company's limit is not closed (the import closes it and
// marks it), a return of bulletins under the financial return rule names
// the rule first, warnings written off through the approval workflow lock
// the header while the request waits, a company may ask the login of a
// listed user, and advances that exceed the invoice become a reimbursement.

#include <gtest/gtest.h>

#include <string>

#include "InboundFixture.h"
#include "framework/U_Login_Confirmacao.h"
#include "framework/global/Lookups.h"
#include "inbound/header/U_Consulta_Divergencia_Baixar.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"

using namespace velta;
using namespace velta::test;

namespace {

// Wraps the steps these tests share. A form opened by a click is answered by a handler registered
// on ui beforehand, so a helper or expectation that prepares an answer has to come before the
// click that needs it.
class DivergenceRulesTest : public InboundTest {
protected:
    explicit DivergenceRulesTest(bool arquivo = false) : InboundTest(arquivo) {}
    // The column text goes into the SELECT as it stands, so an expression works too: "SITUACAO ||
    // REGRA_FINANCEIRA_DEVOLUCAO" comes back as one string such as "FC". It reads the stored row,
    // not the form's dataset, and so shows what was really saved.
    std::string Coluna(int nota, const char* coluna) {
        return Scalar(std::string("SELECT ") + coluna +
                      " FROM VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                      std::to_string(nota))
            .AsString();
    }
    // Invoice 42005 closed with its price warning.
    void FechaComAdvertencia(TF_Nota_Entrada_Detalhe_Novo& d) {
        // The close opens the divergence details by itself; the handler only shuts them, which
        // leaves the warning standing.
        ui->ExpectModal("TF_Consulta_Divergencia_Detalhe_Novo", [](ui::Form& f) { f.Close(); });
        Click(d.b_conferir_nota);
        // "V" is the state every write-off below starts from. A failed ASSERT leaves only this
        // helper, not the test that called it.
        ASSERT_EQ(d.MainTable->FieldByName("SITUACAO").AsString(), "V");
    }
    // Only queues the answer: nothing is typed until b_baixar opens the form, so call it before
    // that click. The handler keeps the pointer, not a copy of the text, so pass a literal or
    // something that lives as long.
    void Justifica(const char* texto) {
        ui->ExpectModal("TF_Consulta_Divergencia_Baixar", [texto](ui::Form& f) {
            auto& baixa = dynamic_cast<TF_Consulta_Divergencia_Baixar&>(f);
            Fill(baixa.Memo1, texto);
            Click(baixa.B_OK);
        });
    }
};

constexpr const char* kQuebraPeso =
    "Existe divergência, por favor verificar na aba conferência, detalhes da recepção física "
    "(Diferença)!";

// Three closes of the same invoice, each building on the one before: the first leaves it 'A', the
// second takes it to 'F', and so it is put back to 'A' by SQL for the third. The expected 8 is 30
// - 20 = 10 kg of difference less the 2 allowed.
TEST_F(DivergenceRulesTest, AWeightBreakBeyondTheLimitIsAdjustedBeforeClosing) {
    // 30 kg invoiced against the bulletin's 20 kg, 2 kg allowed.
    EXPECT_EQ(Scalar("SELECT DIFERENCA_AJUSTE_MANUAL FROM"
                     " TABLE(VELTA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(59401))")
                  .AsFloat(),
              8);
    AbreNota(59401, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.grbBoletimOcorrencia.Visible());
        ui->ExpectMessage(kQuebraPeso);
        Click(d.b_conferir_nota);
        EXPECT_EQ(d.MainTable->FieldByName("SITUACAO").AsString(), "A");
    });
    // Read again after the header has gone, to show that the refused close stored nothing either.
    EXPECT_EQ(Coluna(59401, "SITUACAO"), "A");
    // Unattended, the close goes on and the invoice is marked.
    AbreNota(59401, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The flag is not part of the header, so it outlives this form. It is put back straight
        // after the click, before the checks, or later closes would run as an import too.
        importacaoXMLEmAndamento = true;
        // Cleared first, so that the true expected below can only come from this close.
        d.encontrouDivergencia = false;
        d.SequenceNotaEntradaImportacao = 59401;
        d.b_conferir_notaClick(&d.b_conferir_nota);
        importacaoXMLEmAndamento = false;
        EXPECT_TRUE(d.encontrouDivergencia);
        EXPECT_EQ(d.MainTable->FieldByName("SITUACAO").AsString(), "F");
    });
    // Within the limit nothing stops the close.
    Exec("UPDATE VELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 59401");
    // The limit equals the difference exactly: 30 - 20 = 10 against 10. A break the size of the
    // limit is still within it; only more than that stops the close.
    Exec("UPDATE VELTA_VEN.PARAMETROS SET LIMITE_QUEBRA_PESO = 10 WHERE CODIGO_EMPRESA = 1");
    AbreNota(59401, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Click(d.b_conferir_nota);
        EXPECT_EQ(d.MainTable->FieldByName("SITUACAO").AsString(), "F");
    });
}

TEST_F(DivergenceRulesTest, AReturnUnderTheFinancialRuleNamesTheRuleFirst) {
    // Counted back from today, so the rule is already in force whenever the test runs.
    Exec("UPDATE VELTA.CONFIG_VELTA SET INICIO_NOVA_DEV_FINANCEIRA = TRUNC(SYSDATE) - 30");
    // The invoice still has its 10 kg of difference, yet the second close below reaches "F".
    // Reading the 0 as no tolerance at all would break this test.
    Exec("UPDATE VELTA_VEN.PARAMETROS SET LIMITE_QUEBRA_PESO = 0 WHERE CODIGO_EMPRESA = 1");
    Exec(
        "UPDATE VELTA_MAT.NOTA_ENTRADA SET REGRA_FINANCEIRA_DEVOLUCAO = NULL"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = 59401");
    AbreNota(59401, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.GRB_RegraFinanceira.Visible());
        ui->ExpectMessage("Atenção! Para continuar escolha a Regra Financeira na aba Dados!");
        Click(d.b_conferir_nota);
        EXPECT_EQ(d.MainTable->FieldByName("SITUACAO").AsString(), "A");
        // With the rule chosen in the field, the same click goes through. The check of ItemIndex
        // shows that the value reached the bound control: "C" is its second entry, counted from 0.
        d.MainTable->FieldByName("REGRA_FINANCEIRA_DEVOLUCAO").SetAsString("C");
        ASSERT_EQ(d.cxDB_RegraFinanceira.ItemIndex(), 1);
        Click(d.b_conferir_nota);
        EXPECT_EQ(d.MainTable->FieldByName("SITUACAO").AsString(), "F");
    });
    EXPECT_EQ(Coluna(59401, "SITUACAO || REGRA_FINANCEIRA_DEVOLUCAO"), "FC");
}

// The letters differ between the two tables. In the invoice 'V' is closed with a warning and 'A'
// is open; in the request 'V' is still waiting, 'A' is approved and 'R' is rejected.
TEST_F(DivergenceRulesTest, AWorkflowRequestLocksTheHeaderUntilItIsRejected) {
    Exec(
        "UPDATE VELTA_MAT.NOTA_ENTRADA_PARAMETROS SET FORMA_BAIXAR_DIVERGENCIA = 1"
        " WHERE CODIGO_EMPRESA = 1");
    AbreNota(42005, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // With FORMA_BAIXAR_DIVERGENCIA at 1 the workflow panel shows and Panel36 does not.
        EXPECT_TRUE(d.pnlWorkflow.Visible());
        EXPECT_FALSE(d.Panel36.Visible());
        EXPECT_TRUE(d.b_reabrir.Visible());
        FechaComAdvertencia(d);
        Justifica("Preço combinado");
        Click(d.b_baixar);
        // The request waits: the header is locked, only the reopening acts.
        EXPECT_EQ(d.MainTable->FieldByName("SITUACAO").AsString(), "V");
        // The query gives the state as a word, not as the stored letter; below, a stored 'R' reads
        // as "Reprovado".
        EXPECT_EQ(d.qryWorkflow.FieldByName("SITUACAO").AsString(), "Pendente");
        EXPECT_FALSE(d.FecharNota1.Enabled());
        EXPECT_FALSE(d.b_conferir_nota.Enabled());
        EXPECT_FALSE(d.DBEdit8.Enabled());
        EXPECT_TRUE(d.B_Grava.Enabled());
        EXPECT_TRUE(d.b_reabrir.Enabled());
        EXPECT_TRUE(d.ReabrirDivergncias1.Enabled());
        // Rejected outside the header: the reopening opens it again.
        Exec(
            "UPDATE VELTA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW SET SITUACAO = 'R',"
            " JUSTIFICATIVA = 'Preço fora da tabela'");
        // The row was changed by SQL behind the open form, so this click has to read the request
        // again; what the header held still said pending.
        Click(d.b_reabrir);
        EXPECT_EQ(d.qryWorkflow.FieldByName("SITUACAO").AsString(), "Reprovado");
        EXPECT_TRUE(d.FecharNota1.Enabled());
        EXPECT_TRUE(d.b_conferir_nota.Enabled());
        EXPECT_TRUE(d.DBEdit8.Enabled());
        // After a rejection the two buttons change places: there is nothing left to reopen, and
        // the write-off can be asked again.
        EXPECT_FALSE(d.b_reabrir.Enabled());
        EXPECT_TRUE(d.b_baixar.Enabled());
    });
    // One string checks three things: a single request, in state 'R', under the database user.
    // Reopening neither deletes the request nor adds another.
    EXPECT_EQ(Scalar("SELECT COUNT(1) || SITUACAO || USUARIO FROM"
                     " VELTA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW WHERE SEQUENCIAL_NOTA_ENTRADA ="
                     " 42005 GROUP BY SITUACAO, USUARIO")
                  .AsString(),
              "1R" + UsuarioBanco());
    // The rejection leaves the invoice at 'V' and keeps the justification typed for the refused
    // request.
    EXPECT_EQ(Coluna(42005, "SITUACAO || JUSTIFICATIVA_BAIXA_DIVERGEN"), "VPreço combinado");
    // Shown again with a pending request, the header opens locked; an
    // approved one leaves it as it is.
    Exec("UPDATE VELTA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW SET SITUACAO = 'V'");
    AbreNota(42005, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_FALSE(d.FecharNota1.Enabled());
        EXPECT_FALSE(d.DBEdit8.Enabled());
        EXPECT_TRUE(d.b_reabrir.Enabled());
    });
    Exec("UPDATE VELTA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW SET SITUACAO = 'A'");
    AbreNota(42005, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_TRUE(d.DBEdit8.Enabled());
        EXPECT_TRUE(d.b_conferir_nota.Enabled());
    });
}

// TEST_F builds its fixture without arguments, so a test that needs the base made with true must
// have a class of its own.
class DivergenceLoginTest : public DivergenceRulesTest {
protected:
    DivergenceLoginTest() : DivergenceRulesTest(true) {}
};

TEST_F(DivergenceLoginTest, AWriteOffAsksTheLoginOfAListedUser) {
    // The row is added only when the company has none; without it the UPDATE that follows would
    // change nothing and raise no error.
    Exec(
        "INSERT INTO VELTA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA) SELECT 1 FROM DUAL"
        " WHERE NOT EXISTS (SELECT 1 FROM VELTA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = 1)");
    Exec("UPDATE VELTA_MAT.PARAMETRO_MATERIAIS SET PERMITE_BAIXAR_DIVERGENCIA_NE = 1");
    const std::string usuario = rtl::LowerCase(UsuarioBanco());
    // Queues one login, so it is called again before each attempt. The user name is held by
    // reference and must outlive the form.
    const auto confirma = [&]() {
        ui->ExpectModal("TF_Login_Confirmacao", [&](ui::Form& f) {
            auto& l = dynamic_cast<TF_Login_Confirmacao&>(f);
            Fill(l.Usuario, usuario);
            Fill(l.Senha, "teste");
            Click(l.B_OK);
        });
    };
    AbreNota(42005, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        FechaComAdvertencia(d);
        // Cancelled, or a user nobody listed: nothing is written off.
        ui->ExpectModal("TF_Login_Confirmacao", [](ui::Form& f) {
            Click(dynamic_cast<TF_Login_Confirmacao&>(f).B_Cancela);
        });
        // A cancelled login leaves the handler as EAbort, before any justification is asked. The
        // unlisted user below ends the same way, but with a box first.
        EXPECT_THROW(d.b_baixarClick(&d.b_baixar), rtl::EAbort);
        confirma();
        ui->ExpectMessage(
            "ATENÇÃO! Usuário sem permissão para Baixar Divergência!\rVerifique em Parâmetros "
            "de Materiais, aba Compras, sub-aba Usuários!");
        EXPECT_THROW(d.b_baixarClick(&d.b_baixar), rtl::EAbort);
        EXPECT_EQ(d.MainTable->FieldByName("SITUACAO").AsString(), "V");
        // Listed in upper case, typed in lower case.
        Exec(
            "INSERT INTO VELTA_MAT.PARAMETRO_MATERIAIS_USUARIO_CP (CODIGO_EMPRESA, USUARIO)"
            " VALUES (1, '" +
            UsuarioBanco() + "')");
        // The login comes before the justification, so the answers are queued in that order.
        confirma();
        Justifica("Aprovado pelo comprador");
        Click(d.b_baixar);
        // Without the workflow the write-off closes the invoice at once, from "V" to "F".
        EXPECT_EQ(d.MainTable->FieldByName("SITUACAO").AsString(), "F");
    });
    EXPECT_EQ(Coluna(42005, "SITUACAO"), "F");
}

TEST_F(DivergenceRulesTest, AdvancesBeyondTheInvoiceBecomeAReimbursement) {
    // An advance of 1000,00 of the invoice's supplier, 600,00 of it used by
    // invoice 42003.
    Exec(
        "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
        " CODIGO_FORNECEDOR, ORIGEM, VALOR) SELECT 59401, 1, CODIGO_FORNECEDOR, 'A', 1000"
        " FROM VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 42003");
    // The advance points to the title, and the due entry below ties the same title to invoice
    // 42003. That leaves 1000 - 600 = 400 to compensate, the amount expected in the cases.
    Exec(
        "INSERT INTO VELTA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR,"
        " SEQUENCIAL_TITULO_PAGAR, VALOR_ADIANTAMENTO) VALUES (59401, 59401, 1000)");
    Exec(
        "INSERT INTO VELTA_MAT.VENCIMENTOS_NOTA (ID_VENCIMENTO_NOTA, SEQUENCIAL_TITULO_PAGAR,"
        " SEQUENCIAL_NOTA_ENTRADA, VALOR_PAGO) VALUES (59401, 59401, 42003, 600)");
    Exec(
        "INSERT INTO VELTA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA) SELECT 1 FROM DUAL"
        " WHERE NOT EXISTS (SELECT 1 FROM VELTA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = 1)");
    struct Caso {
        const char* modo;
        int resposta;  // to the question of mode "P"; 0: none asked
        double ressarcimento;
    };
    // "S" creates the reimbursement unasked, "P" leaves it to the answer, and "N" neither asks nor
    // creates it.
    for (const Caso& c :
         {Caso{"S", 0, 400}, Caso{"P", ui::mrNo, 0}, Caso{"P", ui::mrYes, 400}, Caso{"N", 0, 0}}) {
        SCOPED_TRACE(std::string(c.modo) + std::to_string(c.resposta));
        Exec(std::string("UPDATE VELTA_MAT.PARAMETRO_MATERIAIS SET RESSARCIMENTO_AUTOMATICO = '") +
             c.modo + "'");
        // Each round starts open and at zero; otherwise the 400 left by "S" would still be there
        // when "P" answered with No expects 0.
        Exec(
            "UPDATE VELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A', VALOR_RESSARCIMENTO = 0"
            " WHERE SEQUENCIAL_NOTA_ENTRADA = 42003");
        AbreNota(42003, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The total is taken from the open invoice, so the expected text follows the demo
            // data.
            const std::string total =
                rtl::FormatFloat("#,###,##0.00", d.MainTable->FieldByName("VALOR_TOTAL").AsFloat());
            if (c.resposta != 0)
                ui->ExpectMessage(
                      "O(s) adiantamentos(s) selecionados(s) de (R$ 1.000,00)"
                      " ultrapassam o Valor do Acerto (R$ " +
                      total +
                      "), restando um Saldo a Compensar de (R$ 400,00).  Deseja "
                      "gerar um ressarcimento neste valor?")
                    .Answer(c.resposta);
            // The answer decides only the reimbursement: the invoice closes after No as well.
            Click(d.b_conferir_nota);
            EXPECT_EQ(d.MainTable->FieldByName("SITUACAO").AsString(), "F");
        });
        EXPECT_EQ(Scalar("SELECT VALOR_RESSARCIMENTO FROM VELTA_MAT.NOTA_ENTRADA WHERE"
                         " SEQUENCIAL_NOTA_ENTRADA = 42003")
                      .AsFloat(),
                  c.ressarcimento);
    }
}

}  // namespace
