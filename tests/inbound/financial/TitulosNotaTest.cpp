// The payable titles of an inbound invoice: the title prepared for the
// payables detail (advances applied, receivables offset, withheld taxes
// off), a carrier's freight instalments in one transaction, the refusals
// that write nothing, and changing and deleting titles from the grid.

#include <gtest/gtest.h>

#include <string>

#include "InboundFixture.h"
#include "inbound/financial/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"
#include "inbound/financial/U_Nota_Entrada_Detalhe_Titulos_Compensacao.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Routines.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::test;

namespace {

// Shared ground of the title tests. A test changes the seeded rows with Exec, opens an invoice
// with AbreNota and presses the title buttons inside the callback. Dialogs are announced through
// ui before the click that raises them, and the tables are read with plain SQL after the form has
// closed, so both the grid and the stored rows are checked.
class TitulosNotaTest : public InboundTest {
protected:
    // Runs before each test. The inserts are guarded by NOT EXISTS, so a row already there for
    // this user is kept and not duplicated. Names are compared trimmed and in upper case, as they
    // are stored here.
    TitulosNotaTest() {
        // The user running the tests uses the demo's species and sees every title.
        Exec(
            "INSERT INTO VELTA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO)"
            " SELECT 7801, UPPER(TRIM(USER)) FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM"
            " VELTA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = 7801 AND"
            " USUARIO = UPPER(TRIM(USER)))");
        Exec(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME,"
            " VISUALIZAR_TITULO_PAGAR) SELECT 50590, 'Teste', UPPER(TRIM(USER)), 1 FROM DUAL"
            " WHERE NOT EXISTS (SELECT 1 FROM VELTA_RH.FUNCIONARIO WHERE USERNAME = "
            "UPPER(TRIM(USER)))");
        // An employee row that already existed is skipped by the insert above, whatever its flag
        // holds, so the flag is set here for the whole table.
        Exec("UPDATE VELTA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_PAGAR = 1");
    }
    // A NULL or empty result reads as 0, so an expected 0 does not tell a stored zero from no
    // value. Checks that need the difference use Scalar and IsNullOrEmpty directly.
    double Numero(const std::string& sql) {
        const rtl::Variant v = Scalar(sql);
        return v.IsNullOrEmpty() ? 0 : v.AsFloat();
    }
    // The financial tab of the header, where the titles are.
    static void Financeiro(TF_Nota_Entrada_Detalhe_Novo& d) {
        // The page is set first and its OnChange handler is then called by hand, so the work done
        // on a tab change runs whether or not SetActivePage raises the event. With no handler
        // assigned only the page changes.
        d.PageControl1.SetActivePage(&d.TabSheetCusto);
        if (d.PageControl1.OnChange)
            d.PageControl1.OnChange(&d.PageControl1);
    }
    // Counts the titles that carry the invoice number in their own row. An advance linked through
    // VENCIMENTOS_NOTA counts only if its title row holds the number too.
    double Titulos(int nota) {
        return Numero(
            "SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = " +
            std::to_string(nota));
    }
};

// Compared as a whole text, including the carriage return before the title. The 300,00 is the part
// of the advance that lowers the purchase's own title from 1000 to 700.
const char* const kAdiantamentoAutomatico =
    "Atenção! Adiantamento gerado a partir da Ordem de Compra 2026/50501 incluído "
    "automaticamente.\rTítulo: AD-50501 Valor Compensado: 300,00";
const char* const kCompensar = "Existem Títulos a Receber abertos a compensar. Deseja utiliza-los?";

// The three rows are counted in the grid and the removal is checked twice: in the grid while the
// form is open, and in the table once it has closed.
TEST_F(TitulosNotaTest, AFreightInvoiceGetsTheCarriersInstalmentsAndLosesThemAllAtOnce) {
    AbreNota(50502, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Financeiro(d);
        Click(d.b_add_vencimento);
        EXPECT_EQ(d.Q_Titulo_Pagar.RecordCount(), 3);
        // Deleting one title of automatic freight titles removes them all.
        d.Q_Titulo_Pagar.First();
        // No confirmation is announced for this deletion, unlike that of the ordinary title 50503
        // further down, which asks first.
        Click(d.b_exclui_vencimento);
        EXPECT_TRUE(d.Q_Titulo_Pagar.IsEmpty());
    });
    EXPECT_EQ(Titulos(50502), 0);
}

TEST_F(TitulosNotaTest, InstalmentsAreThirtyThirtyFortyAndOnlyTheFirstIsApproved) {
    AbreNota(50502, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Financeiro(d);
        Click(d.b_add_vencimento);
    });
    EXPECT_EQ(Titulos(50502), 3);
    // Joins amount, approval and days until due into one text, so a single comparison covers the
    // three: "40,01/-/30" is 40,01 with no approval status, due 30 days from today. The offset
    // appended to the query picks the instalment by due date.
    const std::string sql =
        "SELECT VALOR || '/' || NVL(SITUACAO_APROVACAO, '-') || '/' ||"
        " (DATA_VENCIMENTO - TRUNC(SYSDATE)) FROM VELTA_FIN.TITULO_PAGAR"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = 50502 ORDER BY DATA_VENCIMENTO LIMIT 1 OFFSET ";
    EXPECT_EQ(Scalar(sql + "0").AsString(), "30/A/10");
    EXPECT_EQ(Scalar(sql + "1").AsString(), "30/-/20");
    // 30 % of 100,01 is 30,003 and rounds to 30,00 twice. The last instalment takes what remains,
    // 100,01 - 60,00 = 40,01, where a plain 40 % would give 40,00 and lose a cent.
    EXPECT_EQ(Scalar(sql + "2").AsString(), "40,01/-/30");
}

// The carrier's instalments of 100,05 are 30,02 + 30,02 + 40,01: the stored
// titles the payables side lists add up to the invoice to the cent.
TEST_F(TitulosNotaTest, TheInstalmentsAddUpToTheInvoiceToTheCent) {
    // 30 % of 100,05 is 30,015, half a cent that rounds up to 30,02. Two of them make 60,04 and
    // leave 40,01, while 40 % rounded on its own would be 40,02 and the sum 100,06.
    Exec(
        "UPDATE VELTA_MAT.NOTA_ENTRADA SET VALOR_SERVICO = 100.05, VALOR_TOTAL = 100.05"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = 50502");
    AbreNota(50502, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Financeiro(d);
        Click(d.b_add_vencimento);
    });
    const std::string sql =
        "SELECT VALOR FROM VELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 50502"
        " ORDER BY DATA_VENCIMENTO LIMIT 1 OFFSET ";
    EXPECT_EQ(Numero(sql + "0"), 30.02);
    EXPECT_EQ(Numero(sql + "1"), 30.02);
    EXPECT_EQ(Numero(sql + "2"), 40.01);
    // The sum goes through Currency and is rounded to cents before the comparison, so a tiny
    // binary remainder from the addition cannot decide the result.
    EXPECT_EQ(rtl::CurrencyOf(Scalar("SELECT SUM(VALOR) FROM VELTA_FIN.TITULO_PAGAR"
                                     " WHERE SEQUENCIAL_NOTA_ENTRADA = 50502"))
                  .RoundedTo(2),
              rtl::Currency::FromCents(10005));
}

// Replaces a registered database routine with one that fails at its third call, to show that the
// instalments are written together or not at all.
TEST_F(TitulosNotaTest, AFailedInstalmentLeavesNoInstalment) {
    auto& registro = db::RoutineRegistry::Instance();
    // A copy, not a reference: it must outlive the replacement registered under the same name,
    // because its body is still called and the routine is registered again at the end. The
    // registry is a shared instance, so a replacement left in place would reach later tests.
    const db::Routine original =
        *registro.Find("VELTA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR");
    int chamadas = 0;
    db::Routine falha = original;
    // The first two calls run the real body, so the failure comes when part of the work is already
    // done. The counter is captured by reference and must live as long as this routine stays
    // registered; the real body is held by value.
    falha.body = [&chamadas, corpo = original.body](db::RoutineCall& call) {
        if (++chamadas == 3)
            throw rtl::Exception("falha no rateio");
        return corpo(call);
    };
    registro.Register(falha);
    AbreNota(50502, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Financeiro(d);
        ui->ExpectMessageContaining("falha no rateio");
        Click(d.b_add_vencimento);
    });
    registro.Register(original);
    // Three calls show that the failure was really reached and that nothing went on after it.
    // Without this, the count of 0 below would also pass if the click had done nothing.
    EXPECT_EQ(chamadas, 3);
    EXPECT_EQ(Titulos(50502), 0);
}

// The purchase: the advance of its delivered order is applied, two
// receivables are offset, and the title of the rest is stored at once and
// shown in the payables detail, which sees the header's add.
TEST_F(TitulosNotaTest, TheTitleTakesTheRestAndTheOffsetsAndASecondShares) {
    // With this setting at 1 the title is stored before its detail opens. That is why the test can
    // cancel the detail and still find the title in the table.
    Exec("UPDATE VELTA.CONFIG_VELTA SET INSERE_TITULO_AUTOMATICO_NF = 1");
    double titulo = 0;
    AbreNota(50501, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Financeiro(d);
        // The whole chain of dialogs runs inside the one click on b_add_vencimento, so the
        // expectations are laid down beforehand, in the order of the steps: advance, offsets,
        // title detail.
        ui->ExpectMessage(kAdiantamentoAutomatico);
        // The unsettled advance is still offered; nothing is chosen.
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Titulo_Adiantamento",
                        [](ui::Form& f) { f.Close(); });
        ui->ExpectMessage(kCompensar).Answer(ui::mrYes);
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Titulos_Compensacao", [](ui::Form& f) {
            // The cast is to a reference, so a form of another type throws std::bad_cast here
            // instead of giving a null pointer.
            auto& c = dynamic_cast<TF_Nota_Entrada_Detalhe_Titulos_Compensacao&>(f);
            EXPECT_EQ(c.Q_Titulo_Compensacao.RecordCount(), 2);
            Click(c.b_MarcarTodos);
            Click(c.btnAdiciona);
        });
        ui->ExpectModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
            auto& t = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(f);
            // A failed ASSERT returns from this lambda only, not from the test, so the checks and
            // the closing below it are skipped while the outer code goes on.
            ASSERT_NE(F_Nota_Entrada_Detalhe_Novo, nullptr);
            EXPECT_EQ(F_Nota_Entrada_Detalhe_Novo->flag, "Adiciona");
            EXPECT_FALSE(t.B_Novo.Visible());
            EXPECT_FALSE(t.RG_Origem.Enabled());
            db::Dataset& q = *t.MainTable;
            // 1000 less the 300 of the advance. The two receivables just offset do not lower the
            // title; they are recorded beside it in NOTA_ENTRADA_COMPENSACAO.
            EXPECT_EQ(q.FieldByName("VALOR").AsFloat(), 700);
            EXPECT_EQ(q.FieldByName("ORIGEM").AsString(), "M");
            EXPECT_EQ(q.FieldByName("CODIGO_FORNECEDOR").AsFloat(), 50501);
            // Kept in the outer variable because the key is needed after this form is gone, to
            // find the title's offsets and its row in the payables list.
            titulo = q.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsFloat();
            t.Cancela();
            t.Close();
        });
        Click(d.b_add_vencimento);
        EXPECT_EQ(d.Q_Titulo_Pagar.RecordCount(), 2);
        double soma = 0;
        for (d.Q_Titulo_Pagar.First(); !d.Q_Titulo_Pagar.Eof(); d.Q_Titulo_Pagar.Next())
            soma += d.Q_Titulo_Pagar.FieldByName("VALOR_TITULO").AsFloat();
        EXPECT_EQ(soma, 1000);  // the own title and the part of the advance
    });
    // The key stays 0 if the detail never opened, and the queries below would then search for a
    // title that does not exist.
    ASSERT_GT(titulo, 0);
    EXPECT_EQ(
        Numero("SELECT VALOR FROM VELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 50501"
               " AND ORIGEM = 'M'"),
        700);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA_COMPENSACAO WHERE"
                     " SEQUENCIAL_NOTA_ENTRADA = 50501 AND SEQUENCIAL_TITULO_PAGAR = " +
                     std::to_string(titulo)),
              2);
    // The payables list shows the title with its invoice.
    {
        // The list form is created for its query alone and never shown. CHAVE narrows the query to
        // the new title, and the form is freed by hand at the end of the block.
        TF_Titulo_Pagar* lista = ui::App().CreateForm<TF_Titulo_Pagar>();
        lista->Q_TituloPagar.ParamByName("CHAVE").SetAsFloat(titulo);
        lista->Q_TituloPagar.Open();
        EXPECT_EQ(lista->Q_TituloPagar.RecordCount(), 1);
        EXPECT_EQ(lista->Q_TituloPagar.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat(), 50501);
        ui::Free(lista);
    }
    // A second title: the unsettled advance is refused, no new offsets
    // chosen, and the title shares the invoice's offsets.
    AbreNota(50501, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Financeiro(d);
        // The message about the automatic advance is not expected this time, since the 300 were
        // applied with the first title. The one advance still offered is the unsettled AD-50502.
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Titulo_Adiantamento", [](ui::Form& f) {
            auto& a = dynamic_cast<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento&>(f);
            ASSERT_EQ(a.Q_Titulo_Adiantamento.RecordCount(), 1);
            a.DBGrid1.SetCurrentRowSelected(true);
            Click(a.SpeedButton1);
            a.Close();
        });
        ui->ExpectMessage(
            "O adiantamento não está liquidado! Efetue a liquidação deste título (AD-50502) para "
            "poder inclui-lo nos Vencimentos desta Nota!");
        ui->ExpectMessage(kCompensar).Answer(ui::mrNo);
        ui->ExpectModal("TF_Titulo_Pagar_Detalhe", [](ui::Form& f) {
            auto& t = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(f);
            t.Cancela();
            t.Close();
        });
        Click(d.b_add_vencimento);
    });
    // Two receivables times two titles: answering No adds no receivable, yet the second title gets
    // its own row for both of those already offset.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA_COMPENSACAO WHERE"
                     " SEQUENCIAL_NOTA_ENTRADA = 50501"),
              4);
    // The one row is the 300 advance applied with the first title. The refused advance left no
    // link.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_MAT.VENCIMENTOS_NOTA WHERE "
                     "SEQUENCIAL_NOTA_ENTRADA = 50501"),
              1);
}

// Each case breaks one condition of invoice 50503, expects the matching refusal and then puts the
// data back, so that the next case fails for its own reason alone.
TEST_F(TitulosNotaTest, RefusalsWriteNothing) {
    struct Caso {
        const char* preparo;
        const char* mensagem;
    };
    // In the second case a linked payment of 600 is more than the invoice's 500, so the titles
    // already exceed the total before a new one is added.
    const Caso casos[] = {
        {"UPDATE VELTA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 0, TOTAL_PRODUTOS = 0,"
         " VALOR_SERVICO = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = 50503",
         "Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!"},
        {"INSERT INTO VELTA_MAT.VENCIMENTOS_NOTA (ID_VENCIMENTO_NOTA, SEQUENCIAL_NOTA_ENTRADA,"
         " SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (50590, 50503, 50502, 600)",
         "Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao "
         "valor total da nota!"},
        {"DELETE FROM VELTA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = 7801",
         "Espécie de Título não permitida para o usuário! Verifique!"},
        {"DELETE FROM VELTA_FIS.TIPO_IMPOSTO_TITULO WHERE ID_TIPO_IMPOSTO_TITULO = 50501",
         "Configure os parâmetros para Geração do Título a Pagar Em Detalhes do Cadastro Tipo "
         "Imposto!\rTipo Imposto: \r40-IRRF RETIDO NA FONTE"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        Exec(c.preparo);
        // Counts the whole table and not just this invoice's titles, so a row written under
        // another invoice, or under none, would show as well.
        const double antes = Numero("SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR");
        AbreNota(50503, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            Financeiro(d);
            ui->ExpectMessage(c.mensagem);
            Click(d.b_add_vencimento);
        });
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR"), antes);
        // The whole list runs after each case, whichever condition it broke. This works because
        // the statements can be repeated: the update sets fixed values, the delete may find no
        // row, and the inserts are guarded by NOT EXISTS.
        for (const char* desfaz :
             {"UPDATE VELTA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 500, VALOR_SERVICO = 500,"
              " CODIGO_FORNECEDOR = 50503, CODIGO_CLIENTE = NULL, DEVOLUCAO = 0"
              " WHERE SEQUENCIAL_NOTA_ENTRADA = 50503",
              "DELETE FROM VELTA_MAT.VENCIMENTOS_NOTA WHERE ID_VENCIMENTO_NOTA = 50590",
              "INSERT INTO VELTA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO)"
              " SELECT DISTINCT 7801, UPPER(USERNAME) FROM VELTA_RH.FUNCIONARIO WHERE USERNAME"
              " IS NOT NULL AND NOT EXISTS (SELECT 1 FROM VELTA_FIN.ESPECIE_TITULO_USUARIO E"
              " WHERE E.ID_ESPECIE_TITULO = 7801 AND E.USUARIO = UPPER(USERNAME))",
              "INSERT INTO VELTA_FIS.TIPO_IMPOSTO_TITULO (ID_TIPO_IMPOSTO_TITULO, CODIGO_EMPRESA,"
              " CODIGO_TIPO_IMPOSTO) SELECT 50501, 1, 40 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM"
              " VELTA_FIS.TIPO_IMPOSTO_TITULO WHERE ID_TIPO_IMPOSTO_TITULO = 50501)"})
            Exec(desfaz);
    }
}

TEST_F(TitulosNotaTest, AWithheldTaxTitleChangesButStaysAndAnAdvanceAsksFirst) {
    AbreNota(50503, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Financeiro(d);
        // The buttons follow the row the cursor is on, so the row is located before they are read.
        // The check is an ASSERT because a failed Locate would leave the next steps acting on some
        // other title.
        ASSERT_TRUE(d.Q_Titulo_Pagar.Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(50504.0)));
        EXPECT_TRUE(d.b_modifica_vencimento.Enabled());
        EXPECT_FALSE(d.b_exclui_vencimento.Enabled());
        ASSERT_TRUE(d.Q_Titulo_Pagar.Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(50503.0)));
        ASSERT_TRUE(d.b_exclui_vencimento.Enabled());
        ui->ExpectMessage("Deseja excluir registro?").Answer(ui::mrYes);
        Click(d.b_exclui_vencimento);
        EXPECT_EQ(d.Q_Titulo_Pagar.RecordCount(), 1);
    });
    EXPECT_EQ(Titulos(50503), 1);
    // An applied advance is unlinked only after the question.
    Exec(
        "UPDATE VELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 50503 WHERE"
        " SEQUENCIAL_TITULO_PAGAR = 50501");
    // The advance is tied to the invoice in two places, the number on the title and this link. The
    // grid shows the linked 100 as VALOR_TITULO, not the title's full amount.
    Exec(
        "INSERT INTO VELTA_MAT.VENCIMENTOS_NOTA (ID_VENCIMENTO_NOTA, SEQUENCIAL_NOTA_ENTRADA,"
        " SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (50591, 50503, 50501, 100)");
    // No has to come before Yes: the second round locates the advance again, which proves that the
    // first answer left it linked. In the reverse order the Locate would fail.
    for (const ui::ModalResult resposta : {ui::mrNo, ui::mrYes}) {
        AbreNota(50503, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            Financeiro(d);
            ASSERT_TRUE(d.Q_Titulo_Pagar.Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(50501.0)));
            EXPECT_EQ(d.Q_Titulo_Pagar.FieldByName("VALOR_TITULO").AsFloat(), 100);
            ui->ExpectMessage("Deseja DESVINCULAR o título de adiantamento da Nota?")
                .Answer(resposta);
            Click(d.b_exclui_vencimento);
        });
    }
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_MAT.VENCIMENTOS_NOTA WHERE "
                     "SEQUENCIAL_NOTA_ENTRADA = 50503"),
              0);
    // Unlinking clears the number on the advance as well as the row in VENCIMENTOS_NOTA.
    EXPECT_TRUE(Scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM VELTA_FIN.TITULO_PAGAR WHERE"
                       " SEQUENCIAL_TITULO_PAGAR = 50501")
                    .IsNullOrEmpty());
}

// 1 000,10 less 0,30 withheld: the proposed title is 999,80, that amount
// itself in the detail and in the database (not 999,8000000000001).
TEST_F(TitulosNotaTest, TheProposedTitleIsTheExactRest) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET INSERE_TITULO_AUTOMATICO_NF = 1");
    // The invoice's ordinary title goes first, so that the proposed one covers the full amount
    // less the tax.
    Exec("DELETE FROM VELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 50503");
    Exec(
        "UPDATE VELTA_MAT.NOTA_ENTRADA SET VALOR_SERVICO = 1000.10, VALOR_TOTAL = 1000.10"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = 50503");
    Exec(
        "UPDATE VELTA_MAT.TRIBUTACAO_ENTRADA SET IMPOSTO_CREDITADO = 0.30, VALOR_IMPOSTO = 0.30"
        " WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = 50501");
    AbreNota(50503, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Financeiro(d);
        ui->ExpectModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
            auto& t = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(f);
            // Compared for equality and not within a tolerance, since a tolerance would accept the
            // very remainder this test guards against.
            EXPECT_EQ(t.MainTable->FieldByName("VALOR").AsFloat(), 999.8);
            t.Cancela();
            t.Close();
        });
        Click(d.b_add_vencimento);
    });
    // The withheld tax has a title of its own on the same invoice, and the NULL condition leaves
    // it out.
    EXPECT_EQ(Numero("SELECT VALOR FROM VELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA ="
                     " 50503 AND SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL"),
              999.8);
}

TEST_F(TitulosNotaTest, ATitleTheUserMayNotSeeIsNotOpened) {
    Exec(
        "UPDATE VELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_ESPECIE_TITULO = 7803 WHERE"
        " SEQUENCIAL_TITULO_PAGAR = 50504");
    // VISUALIZAR_TITULO_PAGAR stays at 1, so the refusal shows that this flag does not replace the
    // right to the title's species.
    Exec("DELETE FROM VELTA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = 7803");
    AbreNota(50503, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Financeiro(d);
        ASSERT_TRUE(d.Q_Titulo_Pagar.Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(50504.0)));
        ui->ExpectMessage("Usuário não possui direitos para alterar este vencimento !");
        Click(d.b_modifica_vencimento);
    });
}

TEST_F(TitulosNotaTest, InApprovalModeNoTitleIsChangedOrDeleted) {
    // The mode is set on the list before the invoice opens. Title 50503 can be deleted outside the
    // mode, so the disabled buttons are the mode's doing.
    Lista().v_AprovacaoTituloPagar = true;
    AbreNota(50503, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Financeiro(d);
        ASSERT_TRUE(d.Q_Titulo_Pagar.Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(50503.0)));
        EXPECT_FALSE(d.b_modifica_vencimento.Enabled());
        EXPECT_FALSE(d.b_exclui_vencimento.Enabled());
    });
    // Every showing of the list starts outside the mode.
    Lista().FormShow(&Lista());
    // FormShow clears the mode, so code that wants it must set it after the list has been shown.
    EXPECT_FALSE(Lista().v_AprovacaoTituloPagar);
}

// The offset tab's "Valor Compensado": the net of the receivable's receipts
// in the offset's own settlement that paid with payables, each receipt once.
TEST_F(TitulosNotaTest, TheOffsetTabShowsWhatTheOffsetsSettlementNetted) {
    // Of the receipts 70, 20 and 5 only the 70 counts. The repeated offset of receivable 50501 and
    // the two transaction rows of 90 are there on purpose: a plain join over them would count the
    // 70 several times.
    for (const char* sql :
         {"INSERT INTO VELTA_MAT.NOTA_ENTRADA_COMPENSACAO (ID_NOTA_ENTRADA_COMPENSACAO,"
          " SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_TITULO_PAGAR,"
          " ID_TRANSACAO_LIQUIDACAO) VALUES (59700, 50501, 50501, NULL, 59700),"
          " (59701, 50501, 50501, 59799, 59700), (59702, 50501, 50502, NULL, NULL)",
          "INSERT INTO VELTA_FIN.RECEBIMENTO_FATURA (ID_RECEBIMENTO_FATURA,"
          " SEQUENCIAL_TITULO_RECEBER, VALOR_LIQUIDO, ID_TRANSACAO_LIQUIDACAO) VALUES"
          " (59700, 50501, 70, 59700), (59701, 50501, 20, 59700), (59702, 50501, 5, 59701)",
          "INSERT INTO VELTA_FIN.TRANSACAO_TITULO_RECEBER (ID_TRANSACAO_TITULO_RECEBER,"
          " ID_TRANSACAO_LIQUIDACAO, SEQUENCIAL_TITULO_RECEBER, VALOR) VALUES"
          " (59700, 59700, 50501, 90), (59701, 59700, 50501, 90), (59702, 59701, 50501, 5)",
          // The receipt of 20 was paid otherwise; the 5 is another settlement.
          "INSERT INTO VELTA_FIN.TRANSACAO_RECEBER_PAGAR (ID_TRANSACAO_RECEBER_PAGAR,"
          " ID_TRANSACAO_LIQUIDACAO, SEQUENCIAL_RECEBIMENTO_FATURA, ID_TRANSACAO_PAGAMENTO)"
          " VALUES (59700, 59700, 59700, 59700), (59701, 59701, 59702, 59701)"})
        Exec(sql);
    AbreNota(50501, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.TabSheetCompensacao.TabVisible());
        db::Dataset& q = d.Q_Titulo_Compensacao;
        // Three offset rows but two receivables: the tab shows a receivable once, however many
        // titles share its offset.
        ASSERT_EQ(q.RecordCount(), 2);
        ASSERT_TRUE(q.Locate("SEQUENCIAL_TITULO_RECEBER", rtl::Variant(50501.0)));
        EXPECT_EQ(q.FieldByName("VALOR_COMPENSADO").AsFloat(), 70);
        EXPECT_EQ(q.FieldByName("VALOR_COMPENSADO").DisplayText(), "70,00");
        ASSERT_TRUE(q.Locate("SEQUENCIAL_TITULO_RECEBER", rtl::Variant(50502.0)));
        // This offset has no settlement yet, so its amount reads as 0 and its row still appears.
        EXPECT_EQ(q.FieldByName("VALOR_COMPENSADO").AsFloat(), 0);
    });
}

}  // namespace
