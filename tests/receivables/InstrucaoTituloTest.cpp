// The collection instructions of a title in its detail: an instruction
// saved with the title reloaded in the same transaction and nothing written
// to the title, the refusals of a save and of a deletion, the locks an
// instruction puts on the discount and the local company until the last one
// goes, and the consultation of collection parameters that leaves "Sair".

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "receivables/InstrucoesTitulo.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

// Drives the instructions tab of a title's detail and checks both the screen and the stored rows.
// AbreTitulo searches the list, opens title 1 on that tab and runs the test's action while the
// modal is open. Instructions come either from the dialog behind B_Adiciona or straight from the
// table insert in Instrucao, and Conta reads the result back from the database. Expected messages
// and modals must be queued before the click that raises them. Title 1 starts with a value of 100
// and no rebate, which the expected amounts build on.
class InstrucaoTituloTest : public UiTest {
protected:
    InstrucaoTituloTest() {
        // Later tests lean on these rows. The employee row ties user TESTE to the right to delete
        // instructions, and codes 1 to 4 differ in the letter of the field they change and in
        // whether they update the title. Code 2 alone asks for a date complement. Codes 98 and 99
        // are absent, which the refusal test needs.
        for (const char* sql : {
                 "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE)"
                 " VALUES (1, 'Frigorifico Um', 1)",
                 "INSERT INTO VELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('TESTE', 1)",
                 "INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA)"
                 " VALUES (1, 'Real', 'R$')",
                 "UPDATE VELTA.CONFIG_VELTA SET MOEDA_NACIONAL = 1",
                 "INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, "
                 "DESCRICAO) VALUES (1, 'DM', 'Duplicata')",
                 "INSERT INTO VELTA_GER.GRUPO_EMPENHO VALUES (1, 'Receitas', 'R')",
                 "INSERT INTO VELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO)"
                 " VALUES (10, 'Vendas', 1)",
                 "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (100, 'C')",
                 "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME,"
                 " VISUALIZAR_TITULO_RECEBER, PERMITE_EXCLUIR_INSTRUCOES)"
                 " VALUES (1, 'Teste', 'TESTE', 1, 1)",
                 "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
                 " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO,"
                 " SEQUENCIAL_ESPECIE_TITULO, VALOR, ABATIMENTO, DATA_EMISSAO, DATA_VENCIMENTO,"
                 " USUARIO_CRIACAO, ORIGEM, CODIGO_INDICE) VALUES (1, 1, 1, 'T1', 100, 10, 1, 100,"
                 " 0, TRUNC(SYSDATE), TRUNC(SYSDATE) + 10, 'TESTE', 'D', 1)",
                 // The catalogue: a discount and a local-company instruction
                 // that update the title, one that does not, one that changes
                 // the collection species.
                 "INSERT INTO VELTA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA,"
                 " CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, ATUALIZA_TITULO,"
                 " VISIVEL_TITULO_RECEBER) VALUES (501, 1, 'Abatimento', 'T', 1, 1)",
                 "INSERT INTO VELTA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA,"
                 " CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, ATUALIZA_TITULO,"
                 " VISIVEL_TITULO_RECEBER, TIPO_COMPLEMENTO)"
                 " VALUES (502, 2, 'Troca de local', 'L', 1, 1, 'D')",
                 "INSERT INTO VELTA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA,"
                 " CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, ATUALIZA_TITULO, VISIVEL_TITULO_RECEBER)"
                 " VALUES (503, 3, 'Protesto', 0, 1)",
                 "INSERT INTO VELTA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA,"
                 " CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, VISIVEL_TITULO_RECEBER)"
                 " VALUES (504, 4, 'Espécie', 'I', 1)",
                 "INSERT INTO VELTA_FIN.REMESSA (SEQUENCIAL_REMESSA, NUMERO_REMESSA) VALUES (1, 7)",
             })
            base_.Db().ExecSQL(sql);
        lista = ui::App().CreateForm<TF_Titulo_Receber_Novo>();
    }
    void TearDown() override {
        ui::Free(lista);
        UiTest::TearDown();
    }
    // An instruction row created `dias` days ago.
    void Instrucao(int chave, int codigo, int dias, const char* remessa = "NULL") {
        // The row goes straight into the table, past the dialog's checks. `chave` fills both key
        // columns, so Seleciona can find the row by the same number. `remessa` is pasted in as
        // SQL: the default "NULL" means not sent, "1" points to the seeded remittance.
        base_.Db().ExecSQL(
            "INSERT INTO VELTA_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO,"
            " SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA,"
            " DATA, DATA_CRIACAO, SEQUENCIAL_REMESSA) VALUES (" +
            std::to_string(chave) + ", " + std::to_string(chave) + ", 1, " +
            std::to_string(codigo) + ", SYSDATE - " + std::to_string(dias) + ", SYSDATE - " +
            std::to_string(dias) + ", " + remessa + ")");
    }
    double Conta(const std::string& sql) {
        auto s = base_.Db().Prepare(sql);
        // A query without a row gives -1, which no COUNT can return, so it cannot pass for an
        // expected 0.
        return s.Step() ? s.AsDouble(0) : -1;
    }
    // The detail of title 1, with `acao` run while it is shown.
    void AbreTitulo(const std::function<void(TF_Titulo_Receber_Novo_Detalhe&)>& acao) {
        lista->Show();
        Click(lista->CheckBox3);
        Click(lista->B_Pesquisa);
        // The search above has to run first, since Locate only looks through the rows it loaded.
        // If the title is missing, the ASSERT leaves this helper and `acao` never runs.
        ASSERT_TRUE(lista->Q_Titulo_Receber.Locate("CHAVE", rtl::Variant(1.0)));
        ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            d.PageControl1.ClickTab(&d.Instrucoes->TabSheet5);
            acao(d);
            // Cancela comes before Close because the detail holds the title in edit state, as the
            // first test checks after a save.
            d.Cancela();
            d.Close();
        });
        Click(lista->B_Altera);
    }
    // Selects the instruction row of `chave` in the tab.
    void Seleciona(TF_Titulo_Receber_Novo_Detalhe& d, int chave) {
        // Position matters here: B_Exclui acts on the current row, and its enabled state follows
        // that row too.
        ASSERT_TRUE(d.Instrucoes->Q_Instrucao.Locate("SEQUENCIAL_INSTRUCAO_RECEBER",
                                                     rtl::Variant(static_cast<double>(chave))));
    }

    velta::testing::TestDatabase base_;
    TF_Titulo_Receber_Novo* lista = nullptr;
};

TEST_F(InstrucaoTituloTest, AnInstructionIsSavedWithTheTitleReloadedAndNothingWrittenToIt) {
    AbreTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        // The discount must be open at this point, or finding it locked after the save would prove
        // nothing. The UPDATE then changes the table behind the detail, which still holds a rebate
        // of 0, so a 30 seen later can only come from a reload.
        EXPECT_TRUE(d.DBEdit7.edit.Enabled());
        // What the database changes on the title because of the instruction.
        base_.Db().ExecSQL(
            "UPDATE VELTA_FIN.TITULO_RECEBER SET ABATIMENTO = 30 WHERE SEQUENCIAL_TITULO_RECEBER = "
            "1");
        ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe_Instrucao", [&](ui::Form& f) {
            auto& i = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f);
            EXPECT_FALSE(i.DBEdit_Data.Enabled());
            Fill(i.DBEdit1, "1");
            Fill(i.DBMemo1, "Abatimento combinado");
            // The description is filled from the typed code 1 before anything is saved.
            EXPECT_EQ(d.Instrucoes->Q_Instrucao.FieldByName("DESCRICAO").AsString(), "Abatimento");
            Click(i.B_Grava);
        });
        Click(d.Instrucoes->B_Adiciona);
        db::Query& titulo = lista->Q_Titulo_Receber;
        EXPECT_EQ(titulo.FieldByName("ABATIMENTO").AsFloat(), 30);
        // The value of 100 less the reloaded rebate of 30.
        EXPECT_EQ(titulo.FieldByName("VALOR_ATUALIZADO").AsFloat(), 70);
        // The reload must not count as a change by the user: the title is back in edit state with
        // nothing pending, and the transaction of the save has ended.
        EXPECT_FALSE(titulo.UpdatesPending());
        EXPECT_EQ(titulo.State(), db::DatasetState::Edit);
        EXPECT_FALSE(base_.Db().InTransaction());
        // A discount instruction locks the discount and its date.
        EXPECT_FALSE(d.DBEdit7.edit.Enabled());
        EXPECT_FALSE(d.DBEdit_DataDesconto.edit.Enabled());
        // Code 1 carries the letter "T", which locks the discount; the local company answers to
        // "L" and stays open.
        EXPECT_TRUE(d.DBEdit11.edit.Enabled());
        EXPECT_EQ(d.Instrucoes->Q_Instrucao.RecordCount(), 1);
    });
    // The user typed code 1, but the row must also carry the catalogue's own key, 501.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_FIN.INSTRUCAO_TITULO WHERE"
                    " ID_INSTRUCAO_COBRANCA = 501 AND OBSERVACAO = 'Abatimento combinado'"
                    " AND USUARIO_CRIACAO = 'TESTE'"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 43"), 0);
}

// What a title-updating instruction changes in its title, by the letter of
// the field and the complement, stands or falls with the instruction row,
// and its deletion gives the field back.
TEST_F(InstrucaoTituloTest, ATitleUpdatingInstructionChangesItsTitleUntilItIsDeleted) {
    // C supplies both code and key, so code 5 gets key 505. L is the letter of the changed field,
    // T the kind of complement ("D" for a date) and M the direction for the rebate, "A" to add and
    // "S" to subtract. Company 2 is there as the target of code 10, and the rebate of 10 sets the
    // starting balance at 100 - 10 = 90.
    for (const char* sql : {
             "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE)"
             " VALUES (2, 'Filial', 1)",
             "UPDATE VELTA_FIN.TITULO_RECEBER SET ABATIMENTO = 10, DESCONTO = 0",
             "INSERT INTO VELTA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA,"
             " CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO,"
             " TIPO_MODIFICACAO, ATUALIZA_TITULO, VISIVEL_TITULO_RECEBER)"
             " SELECT 500 + C, C, D, L, T, M, 1, 1 FROM ("
             "  SELECT 5 C, 'Alteração de valor' D, 'V' L, 'N' T, NULL M FROM DUAL UNION ALL"
             "  SELECT 6, 'Abatimento', 'A', 'N', 'A' FROM DUAL UNION ALL"
             "  SELECT 7, 'Cancela abatimento', 'A', 'N', 'S' FROM DUAL UNION ALL"
             "  SELECT 8, 'Desconto', 'T', 'N', NULL FROM DUAL UNION ALL"
             "  SELECT 9, 'Desconto até', 'T', 'D', NULL FROM DUAL UNION ALL"
             "  SELECT 10, 'Local de cobrança', 'L', 'N', NULL FROM DUAL)",
         })
        base_.Db().ExecSQL(sql);
    // Reads the table directly, so a value that changed only in the list's query would not pass. A
    // null comes back as an empty string, the starting state of the discount date, while "?" means
    // the title was not found.
    const auto campo = [&](const std::string& expressao) {
        auto s = base_.Db().Prepare("SELECT " + expressao +
                                    " FROM VELTA_FIN.TITULO_RECEBER"
                                    " WHERE SEQUENCIAL_TITULO_RECEBER = 1");
        return s.Step() ? rtl::VarToStr(s.Value(0)) : std::string("?");
    };
    struct Caso {
        const char* codigo;
        const char* complemento;
        const char* expressao;  // the changed field, as read back
        const char* antes;
        const char* depois;
        double atualizado;  // the reloaded title's VALOR_ATUALIZADO
    };
    // Code 5 sets the value: 80.5 - 10 = 70.5. Code 6 adds to the rebate: 10 + 30.25 = 40.25,
    // leaving 59.75. Code 7 subtracts: 10 - 4 = 6, leaving 94. The discount, its date and the
    // local company do not enter the balance, which stays at 90. The first complement has a
    // decimal point and others a comma, so both must be accepted.
    for (const Caso& c :
         {Caso{"5", "80.50", "VALOR", "100", "80,5", 70.5},
          Caso{"6", "30,25", "ABATIMENTO", "10", "40,25", 59.75},
          Caso{"7", "4", "ABATIMENTO", "10", "6", 94},
          Caso{"8", "12,5", "DESCONTO", "0", "12,5", 90},
          Caso{"9", "31/12/2026", "TO_CHAR(DATA_DESCONTO, 'DD/MM/YYYY')", "", "31/12/2026", 90},
          Caso{"10", "2", "CODIGO_EMPRESA_LOCAL", "1", "2", 90}}) {
        AbreTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d) {
            ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe_Instrucao", [&](ui::Form& f) {
                auto& i = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f);
                Fill(i.DBEdit1, c.codigo);
                // Leaving the code edit is what looks the instruction up and opens the complement.
                Focus(i.DBMemo1);
                ASSERT_TRUE(i.DBEdit2.Enabled()) << c.codigo;
                // A complement the field cannot take: nothing is stored.
                Fill(i.DBEdit2, "12/x");
                ui->ExpectMessageContaining("Complemento inválido para a instrução de cobrança");
                Click(i.B_Grava);
                // After the refusal the row is still being edited, so the same dialog can be
                // corrected and saved again below.
                EXPECT_NE(d.Instrucoes->Q_Instrucao.State(), db::DatasetState::Browse);
                EXPECT_EQ(campo(c.expressao), c.antes) << c.codigo;
                Fill(i.DBEdit2, c.complemento);
                Click(i.B_Grava);
            });
            Click(d.Instrucoes->B_Adiciona);
            EXPECT_EQ(campo(c.expressao), c.depois) << c.codigo;
            // One row both in the tab and in the table shows that the refused first attempt left
            // nothing behind.
            EXPECT_EQ(d.Instrucoes->Q_Instrucao.RecordCount(), 1) << c.codigo;
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_FIN.INSTRUCAO_TITULO"), 1) << c.codigo;
            EXPECT_EQ(lista->Q_Titulo_Receber.FieldByName("VALOR_ATUALIZADO").AsFloat(),
                      c.atualizado)
                << c.codigo;
            // The deletion gives the field back.
            d.Instrucoes->Q_Instrucao.First();
            ui->ExpectMessage("Deseja excluir registro?").Answer(ui::mrYes);
            Click(d.Instrucoes->B_Exclui);
            // Code 6, for example, must go from 40,25 back to 10. The next case relies on this,
            // since its expected balance starts from the original title.
            EXPECT_EQ(campo(c.expressao), c.antes) << c.codigo;
        });
    }
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_FIN.INSTRUCAO_TITULO"), 0);
}

TEST_F(InstrucaoTituloTest, RefusedSavesKeepTheDialogOpenAndStoreNothing) {
    AbreTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe_Instrucao", [&](ui::Form& f) {
            auto& i = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f);
            db::Query& q = d.Instrucoes->Q_Instrucao;
            struct Caso {
                const char* codigo;  // set without leaving the edit
                const char* mensagem;
            };
            // The three cases are no code at all, a code missing from the catalogue, which is why
            // the message quotes an empty description, and code 4, whose letter "I" changes the
            // collection species and is refused in this dialog.
            for (const Caso& c :
                 {Caso{nullptr,
                       "É necessário informar uma instrução de cobrança! Por Favor "
                       "verifique! ."},
                  Caso{"99",
                       "Operação não permitida! Usuário: \"TESTE\", não tem permissão na "
                       "instrução de cobrança: \"\".  Por favor, verifique"},
                  Caso{"4",
                       "ATENÇÃO: Instrução que altera a espécie de cobrança do titulo "
                       "deverá ser cadastrada a partir do programa específico para "
                       "inclusão de instruções -> \"Cadastro de Instruções\""}}) {
                // With the focus already on the memo, the code is written to the field itself, so
                // the check made on leaving the edit does not step in and the save has to refuse
                // it.
                Focus(i.DBMemo1);
                if (c.codigo == nullptr)
                    q.FieldByName("CODIGO_INSTRUCAO_COBRANCA").Clear();
                else
                    q.FieldByName("CODIGO_INSTRUCAO_COBRANCA").SetAsString(c.codigo);
                ui->ExpectMessage(c.mensagem);
                Click(i.B_Grava);
                EXPECT_EQ(q.State(), db::DatasetState::Insert) << c.mensagem;
            }
            // An unknown code typed is refused as it is left; a date
            // complement must be filled.
            ui->ExpectMessage("A instrução de cobrança informada não é válida.");
            Fill(i.DBEdit1, "98");
            Focus(i.DBMemo1);
            // Code 2 has complement type "D", so leaving the edit opens the complement with a date
            // mask; saving it empty is then refused.
            Fill(i.DBEdit1, "2");
            Focus(i.DBMemo1);
            EXPECT_TRUE(i.DBEdit2.Enabled());
            EXPECT_EQ(i.DBEdit2.EditMask(), "99/99/0000");
            ui->ExpectMessage(
                "É necessário preencher o complemento para esta instrução! Por Favor verifique! .");
            Click(i.B_Grava);
            // The insert is dropped before closing, as none of the saves went through.
            d.Instrucoes->Q_Instrucao.Cancel();
            i.Close();
        });
        Click(d.Instrucoes->B_Adiciona);
    });
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_FIN.INSTRUCAO_TITULO"), 0);
}

TEST_F(InstrucaoTituloTest, DeletionsFollowTheRightsTheBankAndTheOrderOfCreation) {
    Instrucao(11, 1, 3);       // discount, created first
    Instrucao(12, 2, 2);       // local company, created last
    Instrucao(13, 3, 1, "1");  // sent to the bank
    AbreTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        TInstrucoesTitulo& t = *d.Instrucoes;
        // Both locks come from stored rows as the detail opens: row 11 (code 1, letter "T") locks
        // the discount and row 12 (code 2, letter "L") the local company.
        EXPECT_FALSE(d.DBEdit7.edit.Enabled());
        EXPECT_FALSE(d.DBEdit11.edit.Enabled());
        Seleciona(d, 13);
        // Row 13 belongs to a remittance, so both the button and the menu item are off, whatever
        // rights the user has.
        EXPECT_FALSE(t.B_Exclui.Enabled());
        EXPECT_FALSE(t.Exclui2.Enabled());
        // Not the last title-updating instruction.
        Seleciona(d, 11);
        ASSERT_TRUE(t.B_Exclui.Enabled());
        // The question is answered with yes first; the refusal comes only after it, because row 12
        // was created later and must be deleted before row 11.
        ui->ExpectMessage("Deseja excluir registro?").Answer(ui::mrYes);
        ui->ExpectMessageContaining("Exclusão Não Permitida! As instruções que estão");
        Click(t.B_Exclui);
        EXPECT_EQ(t.Q_Instrucao.RecordCount(), 3);
        // Without an employee row nobody deletes.
        base_.Db().ExecSQL("UPDATE VELTA_RH.FUNCIONARIO SET USERNAME = 'OUTRO'");
        Seleciona(d, 12);
        // No confirmation is queued here, since the right is checked before the question is asked.
        // Renaming the employee's user leaves TESTE without a row, and the right is read at the
        // click, so the open detail notices the change.
        ui->ExpectMessage("Usuário não possui permissão para excluir a Instrução !");
        Click(t.B_Exclui);
        base_.Db().ExecSQL("UPDATE VELTA_RH.FUNCIONARIO SET USERNAME = 'TESTE'");
        // The last one goes, and the local company is free again.
        Seleciona(d, 12);
        // Row 13 is newer than row 12, but its code 3 does not update the title, so it does not
        // stand in the way of this deletion.
        ui->ExpectMessage("Deseja excluir registro?").Answer(ui::mrYes);
        Click(t.B_Exclui);
        EXPECT_EQ(t.Q_Instrucao.RecordCount(), 2);
        EXPECT_TRUE(d.DBEdit11.edit.Enabled());
        // Row 11 is still there, so the discount stays locked: a lock ends with the last
        // instruction on its own field.
        EXPECT_FALSE(d.DBEdit7.edit.Enabled());
    });
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_FIN.INSTRUCAO_TITULO"), 2);
}

TEST_F(InstrucaoTituloTest, ConsultingCollectionParametersLeavesOnlySair) {
    // Set on the list before the detail is opened, as the detail is expected to come up already
    // restricted.
    lista->ConsultaParametrosCobranca = true;
    AbreTitulo([&](TF_Titulo_Receber_Novo_Detalhe& d) {
        // The second pass repeats the checks after a tab click, because a tab change must not
        // enable the controls again. `passo` in the failure text tells which pass broke.
        for (int passo = 0; passo < 2; ++passo) {
            const std::vector<ui::Control*> controles = {
                &d.DBEdit1.edit, &d.DBEdit11.edit,          &d.DBEdit7.edit,
                &d.B_Grava,      &d.B_PesquisaEmpresaLocal, &d.Instrucoes->B_Adiciona};
            for (ui::Control* c : controles)
                EXPECT_FALSE(c->Enabled()) << c->Name() << " " << passo;
            EXPECT_TRUE(d.B_Sair.Enabled());
            d.PageControl1.ClickTab(&d.Instrucoes->TabSheet5);
        }
    });
}

}  // namespace
