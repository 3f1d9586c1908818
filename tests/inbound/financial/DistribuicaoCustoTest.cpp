// The cost distribution of an inbound invoice: the share proposes what
// remains, a remainder keeps the instalment buttons off, generated shares
// stay as they are, and a share's commitment, cost object and account are
// checked on saving; under the unified chart an account with one cost
// object fills and locks it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "InboundFixture.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "inbound/financial/AlturaGrupoCusto.h"
#include "inbound/financial/U_Nota_Entrada_Detalhe_Custo_Novo.h"
#include "platform/db/Routines.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"

using namespace velta;
using namespace velta::test;

namespace {

// Drives the cost distribution of an inbound invoice through its forms, and in several tests reads
// the tables afterwards to see what was stored. The constructor prepares settings and rights,
// AbreNota opens an invoice for a callback, Financeiro brings up the tab, and NovaParcela opens
// the share dialog for the test to fill. Expected messages and dialogs are announced before the
// click or focus change that raises them. Changes to the configuration likewise come before the
// invoice is opened.
class DistribuicaoCustoTest : public InboundTest {
protected:
    // Runs before each test body, so a test that needs other rights or settings overrides them in
    // its own first statements.
    DistribuicaoCustoTest() {
        // The date is relative, midnight thirty days back, so the tests do not depend on the day
        // they run.
        Exec("UPDATE VELTA.CONFIG_VELTA SET DATA_SISTEMA_CUSTO_NE = TRUNC(SYSDATE) - 30");
        // The employee is added only when the database user has none. The update that follows then
        // grants the right whether the row was just added or already there.
        Exec(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME,"
            " PERMITE_EXCLUIR_DISTRIB_FIN) SELECT 50591, 'Teste', UPPER(TRIM(USER)), 1 FROM DUAL"
            " WHERE NOT EXISTS (SELECT 1 FROM VELTA_RH.FUNCIONARIO WHERE USERNAME = "
            "UPPER(TRIM(USER)))");
        Exec("UPDATE VELTA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1");
        // Links the user to cost objects 50501 and 50502, skipping links that exist. The key
        // follows from the object: 50590 + 50501 - 50500 = 50591, and 50592 for the other.
        Exec(
            "INSERT INTO VELTA_GER.OBJETO_CUSTO_FUNCIONARIO (ID_OBJETO_CUSTO_FUNCIONARIO,"
            " CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) SELECT 50590 + O.CODIGO_OBJETO_CUSTO - "
            "50500,"
            " O.CODIGO_OBJETO_CUSTO, F.CODIGO_FUNCIONARIO FROM VELTA_GER.OBJETO_CUSTO O,"
            " VELTA_RH.FUNCIONARIO F WHERE O.CODIGO_OBJETO_CUSTO IN (50501, 50502)"
            " AND F.USERNAME = UPPER(TRIM(USER)) AND NOT EXISTS (SELECT 1 FROM"
            " VELTA_GER.OBJETO_CUSTO_FUNCIONARIO X WHERE X.CODIGO_FUNCIONARIO = "
            "F.CODIGO_FUNCIONARIO"
            " AND X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO)");
    }
    // The page's OnChange is called explicitly after the page is set, so the tab's own handling
    // has run before a test reads its totals or buttons.
    static void Financeiro(TF_Nota_Entrada_Detalhe_Novo& d) {
        d.PageControl1.SetActivePage(&d.TabSheetCusto);
        d.PageControl1.OnChange(&d.PageControl1);
    }
    // Adds a share: `preenche` fills the dialog, which is then saved.
    void NovaParcela(TF_Nota_Entrada_Detalhe_Novo& d,
                     const std::function<void(TF_Nota_Entrada_Detalhe_Custo_Novo&)>& preenche) {
        // The helper presses nothing inside the dialog: `preenche` must click B_Grava, or cancel
        // and close. The cast is to a reference, so a form of another class throws instead of
        // giving a null pointer.
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Custo_Novo", [&](ui::Form& f) {
            preenche(dynamic_cast<TF_Nota_Entrada_Detalhe_Custo_Novo&>(f));
        });
        // Comes after the expectation, because this click is what opens the dialog.
        Click(d.b_AdicionaCusto);
    }
};

// Invoice 50504 starts with 300 still to distribute. One typed share takes all of it, which turns
// the instalment button on and leaves nothing for a further share.
TEST_F(DistribuicaoCustoTest, TheRemainderIsProposedAndLocksTheInstalmentsUntilItIsZero) {
    AbreNota(50504, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Financeiro(d);
        ASSERT_TRUE(d.GrCusto.Visible());
        EXPECT_EQ(d.Q_Total_Custo.FieldByName("A_DISTRIBUIR").AsFloat(), 300);
        EXPECT_FALSE(d.b_add_vencimento.Enabled());
        // A generated share cannot change nor go.
        ASSERT_TRUE(d.Q_DistribuicaoCusto.Locate("ID_NOTA_ENTRADA_CUSTO", rtl::Variant(50501.0)));
        EXPECT_FALSE(d.b_ExcluiCusto.Enabled());
        // Deletion is barred by a disabled button, but the change button still answers, with a
        // message that gives the reason.
        ui->ExpectMessageContaining("pois ela é proveniente da distribuição do item");
        Click(d.b_ModificaCusto);
        NovaParcela(d, [&](TF_Nota_Entrada_Detalhe_Custo_Novo& c) {
            // The value is not typed anywhere in this test, so the 300 found in the table at the
            // end is the proposed one.
            EXPECT_EQ(c.MainTable->FieldByName("VALOR").AsFloat(), 300);
            Fill(c.DBEdit2, "50503");
            // Moving the focus leaves the commitment edit, so its exit handling runs before the
            // cost object is typed.
            Focus(c.DBEdit1);
            Fill(c.DBEdit1, "50502");
            Focus(c.DBEdit4);
            Click(c.B_Grava);
        });
        EXPECT_EQ(d.Q_Total_Custo.FieldByName("A_DISTRIBUIR").AsFloat(), 0);
        EXPECT_TRUE(d.b_add_vencimento.Enabled());
        // With 0 remaining, the same button that opened the dialog only shows this message; no
        // dialog is expected here.
        ui->ExpectMessage("Não há mais Saldo a ser Distribuído!!!");
        Click(d.b_AdicionaCusto);
    });
    // Joins three columns to compare them at once: value 300, commitment 50503, cost object 50502.
    // The filter on 'M' leaves the generated share out.
    EXPECT_EQ(Scalar("SELECT VALOR || '/' || CODIGO_EMPENHO || '/' || CODIGO_OBJETO_CUSTO FROM"
                     " VELTA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 50504 AND"
                     " ORIGEM = 'M'")
                  .AsString(),
              "300/50503/50502");
}

// Every case opens invoice 50503 again and must leave it without shares, so the next case is again
// offered the whole 500.
TEST_F(DistribuicaoCustoTest, ASharesRulesRefuseItAndWriteNothing) {
    struct Caso {
        const char* empenho;
        const char* conta;
        const char* mensagem;
    };
    // The first case gives no account, so the commitment's group alone is at fault. The other two
    // use commitment 50501 and vary only the account.
    const Caso casos[] = {
        {"50502", "",
         "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' "
         "!"},
        {"50501", "50500", "Conta Contábil não é do último nível !"},
        {"50501", "50599", "Conta Contábil inválida !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        AbreNota(50503, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            Financeiro(d);
            NovaParcela(d, [&](TF_Nota_Entrada_Detalhe_Custo_Novo& f) {
                // The first share proposes the whole value.
                EXPECT_EQ(f.MainTable->FieldByName("VALOR").AsFloat(), 500);
                // Written to the dataset instead of typed into the edits, so the refusal has to
                // come from saving and not from leaving a field.
                f.MainTable->FieldByName("CODIGO_EMPENHO").SetAsString(c.empenho);
                // An empty string means that the case leaves the account as the dialog set it.
                if (*c.conta != 0)
                    f.MainTable->FieldByName("CONTA").SetAsString(c.conta);
                ui->ExpectMessage(c.mensagem);
                Click(f.B_Grava);
                // The refused share is still pending in the open dialog: it is cancelled first,
                // then the dialog is closed so that the click that opened it can return.
                f.Cancela();
                f.Close();
            });
        });
    }
    // One count covers the three cases, since they all use the same invoice.
    EXPECT_TRUE(Scalar("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA_CUSTO WHERE"
                       " SEQUENCIAL_NOTA_ENTRADA = 50503")
                    .AsFloat() == 0);
}

// Here the edit that takes the commitment elsewhere is labelled as the account, and the share's
// cost object follows from what is typed in it.
TEST_F(DistribuicaoCustoTest, UnderTheUnifiedChartAnAccountWithOneCostObjectFillsAndLocksIt) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET PLANO_CONTAS_UNIFICADO = 1");
    AbreNota(50503, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Financeiro(d);
        NovaParcela(d, [&](TF_Nota_Entrada_Detalhe_Custo_Novo& c) {
            EXPECT_EQ(c.Label2.Caption(), "Conta Contábil");
            EXPECT_FALSE(c.Panel1.Visible());
            // Only this code is typed. Leaving the edit must fill the cost object, which happens
            // to carry the same number, 50501, and make its edit read-only.
            Fill(c.DBEdit2, "50501");
            Focus(c.DBEdit4);
            EXPECT_EQ(c.MainTable->FieldByName("CODIGO_OBJETO_CUSTO").AsFloat(), 50501);
            EXPECT_TRUE(c.DBEdit1.ReadOnly());
            Click(c.B_Grava);
        });
    });
    // No filter on origin is needed, because the invoice had no share before this one.
    EXPECT_EQ(Scalar("SELECT CODIGO_OBJETO_CUSTO FROM VELTA_MAT.NOTA_ENTRADA_CUSTO WHERE"
                     " SEQUENCIAL_NOTA_ENTRADA = 50503")
                  .AsFloat(),
              50501);
}

// An invoice that refers to others takes only the accounts of their cost
// distributions (the restriction the header reads from the database).
TEST_F(DistribuicaoCustoTest, AReferringInvoiceTakesOnlyTheAccountsOfTheInvoicesItRefersTo) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET PLANO_CONTAS_UNIFICADO = 1");
    // The registry is shared through Instance(), so a routine replaced here stays replaced until
    // it is registered again.
    auto& registro = db::RoutineRegistry::Instance();
    // Taken by value: the copy has to outlast the replacement below, as it is what gets restored
    // at the end.
    const db::Routine original =
        *registro.Find("VELTA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA");
    // Keeps everything of the routine but its body, which now answers 1 on each call.
    db::Routine referenciada = original;
    referenciada.body = [](db::RoutineCall&) { return rtl::Variant(1.0); };
    registro.Register(referenciada);
    const char* const recusa =
        "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada "
        "como visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!";
    // The order matters. The first pass runs with no related invoice; the second adds the
    // relation, and its rows are not taken out again.
    for (const bool refere : {false, true}) {
        SCOPED_TRACE(refere);
        // Makes 50503 refer to 50504 and gives the shares of 50504 the account 50501, which
        // becomes the one account allowed.
        if (refere) {
            Exec(
                "INSERT INTO VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS,"
                " SEQUENCIAL_NOTA_ENTRADA, TIPO, NOTA_ENTRADA_RELACIONADA)"
                " VALUES (59700, 50503, 'E', 50504)");
            Exec(
                "UPDATE VELTA_MAT.NOTA_ENTRADA_CUSTO SET CODIGO_CONTA_CONTABIL = 50501"
                " WHERE SEQUENCIAL_NOTA_ENTRADA = 50504");
        }
        AbreNota(50503, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            Financeiro(d);
            // It is 1 in both passes because of the replaced routine, so only the related rows can
            // make the results differ.
            EXPECT_EQ(d.referenciada(), 1);
            NovaParcela(d, [&](TF_Nota_Entrada_Detalhe_Custo_Novo& c) {
                std::vector<std::string> contas;
                ui->ExpectModal("TF_PesquisaGlobal2", [&](ui::Form& f) {
                    db::Query& q = F_PesquisaGlobal2->Query;
                    // The rows are copied out while the search form is open; the comparison is
                    // made after it has closed.
                    for (q.First(); !q.Eof(); q.Next())
                        contas.push_back(q.Fields(1).AsString());
                    f.Close();
                });
                Click(c.b_empenho);
                EXPECT_EQ(contas,
                          refere ? std::vector<std::string>{"50501"} : std::vector<std::string>{});
                // Without a related invoice the list of allowed accounts is empty, so even 50501
                // is refused on leaving the edit.
                if (!refere)
                    ui->ExpectMessage(recusa);
                Fill(c.DBEdit2, "50501");
                Focus(c.DBEdit4);
                // The description is empty exactly when the account was refused: empty in the
                // first pass, filled in the second.
                EXPECT_EQ(c.DBText2.Caption().empty(), !refere);
                // Cancelled in both passes, so the first leaves no share behind for the second.
                c.Cancela();
                c.Close();
            });
        });
    }
    // Puts the original routine back, since other tests in the same process use the same registry.
    registro.Register(original);
}

TEST_F(DistribuicaoCustoTest, AUserWithoutTheRightChangesNoShare) {
    // Turns the generated share into a typed one, because a generated share is refused for its
    // origin and would hide the check of the user's right.
    Exec(
        "UPDATE VELTA_MAT.NOTA_ENTRADA_CUSTO SET ORIGEM = 'M', CODIGO_EMPENHO = 50503 WHERE"
        " ID_NOTA_ENTRADA_CUSTO = 50501");
    // Takes back the right that the constructor granted, before the form opens.
    Exec("UPDATE VELTA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 0");
    AbreNota(50504, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Financeiro(d);
        ui->ExpectMessage("Usuário não possui permissão para alterar a Distribuição Financeira !");
        Click(d.b_ModificaCusto);
        ui->ExpectMessage("Usuário não possui permissão para excluir a Distribuição Financeira !");
        Click(d.b_ExcluiCusto);
    });
}

TEST_F(DistribuicaoCustoTest, TheShareSearchesFillItAndTheGroupGrowsWithItsShares) {
    using velta::inbound::AlturaGrupoCusto;
    velta::inbound::MedidasGrupoCusto m;
    // Only the tab height and the row count vary; the other measures keep their defaults. With no
    // rows a tab of 400 gives 200, while tabs of 200 and of 0 both give 115. With rows the height
    // follows their number: 155 for 3, 288 for 15.
    for (const auto& [aba, linhas, altura] :
         {std::tuple{400, 0, 200}, std::tuple{200, 0, 115}, std::tuple{400, 3, 155},
          std::tuple{400, 15, 288}, std::tuple{0, 0, 115}}) {
        m.alturaAba = aba;
        EXPECT_EQ(AlturaGrupoCusto(m, linhas), altura) << aba << " " << linhas;
    }
    AbreNota(50504, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Financeiro(d);
        ASSERT_GT(d.Q_DistribuicaoCusto.RecordCount(), 0);
        // The form's own measures replace the defaults, so the function must give the very height
        // the form has set for its group.
        m.alturaAba = d.TabSheetCusto.Height();
        m.painelTotais = d.PanelTotalCusto.Height();
        m.painelBotoes = d.PanelCustoBotoes.Height();
        EXPECT_EQ(d.GrCusto.Height(), AlturaGrupoCusto(m, d.Q_DistribuicaoCusto.RecordCount()));
        NovaParcela(d, [&](TF_Nota_Entrada_Detalhe_Custo_Novo& c) {
            // F3 in the commitment lists those of the user's cost objects.
            ui->ExpectModal("TF_PesquisaGlobal2", [&](ui::Form&) {
                db::Query& q = F_PesquisaGlobal2->Query;
                ASSERT_TRUE(q.Locate("Código Empenho", rtl::Variant(50503.0)));
                Click(F_PesquisaGlobal2->B_OK);
            });
            // The key is sent to the form, so the focused edit decides which search opens.
            Focus(c.DBEdit2);
            PressKey(c, 114);
            EXPECT_EQ(c.MainTable->FieldByName("CODIGO_EMPENHO").AsString(), "50503");
            // The cost objects the commitment takes in the company.
            std::vector<std::string> objetos;
            ui->ExpectModal("TF_PesquisaGlobal2", [&](ui::Form&) {
                db::Query& q = F_PesquisaGlobal2->Query;
                // The walk ends past the last row, so the wanted row has to be located again
                // before it is confirmed.
                for (q.First(); !q.Eof(); q.Next())
                    objetos.push_back(q.FieldByName("Código").AsString());
                ASSERT_TRUE(q.Locate("Código", rtl::Variant(50502.0)));
                Click(F_PesquisaGlobal2->B_OK);
            });
            Click(c.b_ObjetoCusto);
            EXPECT_EQ(c.MainTable->FieldByName("CODIGO_OBJETO_CUSTO").AsString(), "50502");
            EXPECT_FALSE(objetos.empty());
            Focus(c.DBEdit4);
            Click(c.B_Grava);
        });
    });
}

// Leaving an edit checks its code, and the two edits differ: an unknown commitment passes
// silently, while the same number as a cost object brings a message.
TEST_F(DistribuicaoCustoTest, TheAccountingTabChecksTheInvoicesCommitmentAndCostObject) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET UTILIZA_OBJETO_CUSTO_ENTRADA = 1");
    // Copies the group of commitment 50503 and sets ATIVO to 0, so being inactive is what the
    // check meets.
    Exec(
        "INSERT INTO VELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO,"
        " TIPO_EMPENHO_FINANCEIRO) SELECT 57550, 'ANTIGO', CODIGO_GRUPO_EMPENHO, 0, 1"
        " FROM VELTA_GER.EMPENHO WHERE CODIGO_EMPENHO = 50503");
    AbreNota(50503, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.tbsContabil.TabVisible());
        d.PageControl2.SetActivePage(&d.tbsContabil);
        // Edit is called only from Browse; a record that is already being edited or inserted keeps
        // its state.
        if (d.MainTable->State() == db::DatasetState::Browse)
            d.MainTable->Edit();
        ui->ExpectMessage("Empenho Desativado!!");
        Fill(d.DBEdit23, "57550");
        Focus(d.DBEdit24);
        // A code outside the register passes with no description.
        Fill(d.DBEdit23, "57599");
        Focus(d.DBEdit24);
        EXPECT_TRUE(d.MainTable->FieldByName("DESCRICAO_EMPENHO").IsNull());
        Fill(d.DBEdit23, "50503");
        Focus(d.DBEdit24);
        EXPECT_FALSE(d.DBText4.Caption().empty());
        ui->ExpectModal("TF_PesquisaGlobal", [&](ui::Form&) {
            db::Query& q = F_PesquisaGlobal->Query;
            ASSERT_TRUE(q.Locate("Código", rtl::Variant(50502.0)));
            Click(F_PesquisaGlobal->B_OK);
        });
        // The focus is still in DBEdit24, so the key opens the cost object search.
        PressKey(d, 114);
        EXPECT_EQ(d.MainTable->FieldByName("CODIGO_OBJETO_CUSTO").AsString(), "50502");
        ui->ExpectMessage("Objeto de Custo não esta Ativo!!");
        Fill(d.DBEdit24, "57599");
        Focus(d.DBEdit23);
        d.Cancela();
    });
}

// The strip needs both conditions: the unified chart and a hidden items tab. Each setting is tried
// with the tab shown and then hidden.
TEST_F(DistribuicaoCustoTest, UnderTheUnifiedChartTheTopStripShowsOnlyWithoutTheItemsTab) {
    for (const int unificado : {0, 1}) {
        SCOPED_TRACE(unificado);
        Exec("UPDATE VELTA.CONFIG_VELTA SET PLANO_CONTAS_UNIFICADO = " + std::to_string(unificado));
        AbreNota(50503, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            const char* const empenho = unificado == 1 ? "Conta Contábil" : "Empenho";
            EXPECT_EQ(d.plano_contas_unificado, unificado);
            EXPECT_EQ(d.L_Empenho.Caption(), empenho);
            EXPECT_EQ(d.view_DistribuicaoCusto.Columns(1).TitleCaption, empenho);
            // Under the unified chart these two grid columns disappear, and column 1 changes its
            // title.
            EXPECT_EQ(d.view_DistribuicaoCusto.Columns(4).Visible, unificado == 0);
            EXPECT_EQ(d.view_DistribuicaoCusto.Columns(5).Visible, unificado == 0);
            EXPECT_FALSE(d.pnDistribuicaoFinanceiraTopo.Visible()) << "the items tab is shown";
            d.TabSheetItens.SetTabVisible(false);
            // Called again because hiding the tab is followed by no other step that would
            // recompute the strip.
            d.configuraPlanoContasUnificado();
            EXPECT_EQ(d.pnDistribuicaoFinanceiraTopo.Visible(), unificado == 1);
            d.TabSheetItens.SetTabVisible(true);
            // Leaving the unchanged invoice asks nothing.
        });
    }
}

}  // namespace
