// A title's value fixed in another index ("Lucros e Perdas") and what the
// list makes of it, the values of a title in an index that is no currency,
// the correspondent panel, the origin choice and the cost-object search.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "framework/search/C_PesquisaGlobal5.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"
#include "receivables/LucrosPerdasTitulo.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

// Seeds five titles and a dated series of index values, opens the title list over them and drives
// it as a user would, through clicks, focus changes and scripted modals. Coluna reads one figure
// from a list row, and NoDetalhe opens the detail on a row. Both move the cursor of
// lista->Q_Titulo_Receber, the dataset that list and detail share, so a test can check an edit
// there before it is saved. A test that changes title rows by SQL or by a save has to click
// B_Pesquisa again before it relies on the list.
class LucroPerdaTest : public UiTest {
protected:
    LucroPerdaTest() {
        // Dates are relative to SYSDATE, so the rates keep their distance from today whatever the
        // day of the run. A rate holds from its day until the next one: a settlement five days ago
        // falls under 2, today under 2.2, a due date five days ahead under 2.5.
        for (const char* sql : {
                 "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE)"
                 " VALUES (1, 'Frigorifico Um', 1)",
                 "INSERT INTO VELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('TESTE', 1)",
                 "INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA)"
                 " VALUES (1, 'Real', 'R$')",
                 "INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA)"
                 " VALUES (2, 'Dolar', 'US$')",
                 "INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA)"
                 " VALUES (5, 'Arroba', '@')",
                 // The dollar: 2 ten days ago, 2.2 three days ago, 2.5 from
                 // the third day ahead; the arroba 300 since last month.
                 "INSERT INTO VELTA_FIN.VALOR_INDICE_DIA VALUES ('2', TRUNC(SYSDATE) - 10, 2)",
                 "INSERT INTO VELTA_FIN.VALOR_INDICE_DIA VALUES ('2', TRUNC(SYSDATE) - 3, 2.2)",
                 "INSERT INTO VELTA_FIN.VALOR_INDICE_DIA VALUES ('2', TRUNC(SYSDATE) + 3, 2.5)",
                 "INSERT INTO VELTA_FIN.VALOR_INDICE_DIA VALUES ('5', TRUNC(SYSDATE) - 30, 300)",
                 "UPDATE VELTA.CONFIG_VELTA SET MOEDA_NACIONAL = 1, MOEDA_ESTRANGEIRA1 = 2,"
                 " CONTROLA_LUCRO_PERDA = 1",
                 "INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, "
                 "DESCRICAO) VALUES (1, 'DM', 'Duplicata')",
                 "INSERT INTO VELTA_GER.GRUPO_EMPENHO VALUES (1, 'Receitas', 'R')",
                 "INSERT INTO VELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO)"
                 " VALUES (10, 'Vendas', 1)",
                 "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (600, 1)",
                 "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE)"
                 " VALUES (100, 'Cliente Um', 600)",
                 "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME,"
                 " VISUALIZAR_TITULO_RECEBER, ALTERAR_TITULO) VALUES (1, 'Teste', 'TESTE', 1, '1')",
                 // A bank that collects through a correspondent's account.
                 "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco Um')",
                 "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME, BANCO_CORRESPONDENTE)"
                 " VALUES (3, 'Banco Tres', 1)",
                 "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO,"
                 " NUMERO_CONTA, NOME) VALUES (21, 1, '777', 'Movimento')",
                 "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO,"
                 " NUMERO_CONTA, NOME, SEQ_CONTA_CORRESPONDENTE)"
                 " VALUES (31, 3, '888', 'Cobranca', 21)",
             })
            base_.Db().ExecSQL(sql);
        // 1 open; 2 settled five days ago with a value fixed in dollars;
        // 3 in arrobas, 40 of them received; 4 in dollars; 5 collected
        // through the correspondent.
        for (const char* valores :
             {"1, 1, 10, NULL, NULL, NULL, NULL, NULL",
              "2, 1, 10, TRUNC(SYSDATE) - 5, 2, 25, NULL, NULL",
              "3, 5, 100, NULL, NULL, NULL, NULL, NULL", "4, 2, 100, NULL, NULL, NULL, NULL, NULL",
              "5, 1, 10, NULL, NULL, NULL, 31, 3"})
            base_.Db().ExecSQL(
                std::string("INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER,"
                            " CODIGO_INDICE, VALOR, DATA_BAIXA, CODIGO_INDICE_LUCRO_PERDA,"
                            " VALOR_LUCRO_PERDA, SEQ_CONTA_CORRESPONDENTE, BANCO_CORRESPONDENTE)"
                            " VALUES (") +
                valores + ")");
        // No WHERE clause: all five titles get the same client, dates, bank 1 and account 21. The
        // due date lies two days past the start of the 2.5 dollar, which is what makes the
        // due-date rate differ from today's.
        base_.Db().ExecSQL(
            "UPDATE VELTA_FIN.TITULO_RECEBER SET CODIGO_EMPRESA = 1, CODIGO_EMPRESA_LOCAL = 1,"
            " NUMERO_TITULO = 'T' || SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE = 100,"
            " CODIGO_EMPENHO = 10, SEQUENCIAL_ESPECIE_TITULO = 1, ORIGEM = 'D',"
            " DATA_EMISSAO = TRUNC(SYSDATE) - 10, DATA_VENCIMENTO = TRUNC(SYSDATE) + 5,"
            " USUARIO_CRIACAO = 'TESTE', CODIGO_BANCO = 1, SEQUENCIAL_CONTA_CORRENTE = 21");
        // Title 3 is worth 100 arrobas, so this receipt of 40 leaves 60 open.
        base_.Db().ExecSQL(
            "INSERT INTO VELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO_TITULO,"
            " SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, VALOR_LIQUIDO)"
            " VALUES (1, 3, TRUNC(SYSDATE) - 1, 40, 40)");
        // The titles above were inserted with hand-picked keys 1 to 5; drawing five numbers moves
        // the sequence on, so that a key drawn later does not meet one of them.
        for (int i = 0; i < 5; ++i)
            base_.Db().Prepare("SELECT VELTA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL").Step();
        // The list is created after the rows exist, and the boxes are ticked before the search,
        // since the search reads the filters as they stand at the click. Without them the settled
        // title 2 could not be relied on to be listed.
        lista = ui::App().CreateForm<TF_Titulo_Receber_Novo>();
        lista->Show();
        // Every title, settled or not.
        for (ui::CheckBox* caixa : {&lista->CheckBox1, &lista->CheckBox2, &lista->CheckBox3})
            caixa->SetChecked(true);
        Click(lista->B_Pesquisa);
    }
    void TearDown() override {
        // The form goes first, while the UI base and the database member it works on still exist.
        ui::Free(lista);
        UiTest::TearDown();
    }
    // Leaves the list on the row of `chave`. A null column comes back as -1, which the expectation
    // tables use to say "must be null". The lookup uses EXPECT because gtest's ASSERT macros need
    // a function returning void.
    double Coluna(double chave, const char* coluna) {
        EXPECT_TRUE(lista->Q_Titulo_Receber.Locate("CHAVE", rtl::Variant(chave))) << chave;
        const db::Field& f = lista->Q_Titulo_Receber.FieldByName(coluna);
        return f.IsNull() ? -1 : f.AsFloat();
    }
    // The handler is registered before the click because B_Altera runs the modal before it
    // returns. With `grava` the detail is left through its save button; otherwise the edit is
    // cancelled first and the form closed after. A failed ASSERT inside `acao` leaves only that
    // lambda, so the detail is still closed.
    void NoDetalhe(double chave, const std::function<void(TF_Titulo_Receber_Novo_Detalhe&)>& acao,
                   bool grava = false) {
        ASSERT_TRUE(lista->Q_Titulo_Receber.Locate("CHAVE", rtl::Variant(chave)));
        ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            acao(d);
            if (grava) {
                Click(d.B_Grava);
                return;
            }
            d.Cancela();
            d.Close();
        });
        Click(lista->B_Altera);
    }

    // Built before the constructor body runs, which is why the body can already execute SQL on it.
    velta::testing::TestDatabase base_;
    TF_Titulo_Receber_Novo* lista = nullptr;
};

TEST_F(LucroPerdaTest, TheValueFixedInAnotherIndexFollowsThatIndexToTodayOrTheSettlementDay) {
    // Leaving the index: the open 10 at the dollar of the due date (2.5).
    NoDetalhe(
        1,
        [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            ASSERT_TRUE(d.LucrosPerdas->TabSheet7.TabVisible());
            d.PageControl1.SetActivePage(&d.LucrosPerdas->TabSheet7);
            // The lookup needs the focus first: the value is worked out when the focus leaves it
            // for the date field, not when the text is selected.
            Focus(d.LucrosPerdas->DBLookupComboBox_IndiceLucroPerda);
            d.LucrosPerdas->DBLookupComboBox_IndiceLucroPerda.SelectText("Dolar");
            Focus(d.LucrosPerdas->DBEdit_DataLucroPerda);
            // 10 reais times the due-date rate of 2.5 gives 25. It is read from the shared dataset
            // with the detail still open, so this checks the calculation apart from the save.
            EXPECT_DOUBLE_EQ(lista->Q_Titulo_Receber.FieldByName("VALOR_LUCRO_PERDA").AsFloat(),
                             25);
        },
        true);
    // Read straight from the table, so it proves what the save wrote and not what the dataset
    // still holds.
    auto gravado = base_.Db().Prepare(
        "SELECT CODIGO_INDICE_LUCRO_PERDA, VALOR_LUCRO_PERDA FROM VELTA_FIN.TITULO_RECEBER"
        " WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    ASSERT_TRUE(gravado.Step());
    EXPECT_EQ(gravado.AsDouble(0), 2);
    EXPECT_DOUBLE_EQ(gravado.AsDouble(1), 25);
    gravado.Reset();
    // The list was filled before the save; searching again brings in the fixed value and the
    // columns computed from it.
    Click(lista->B_Pesquisa);
    // Open: carried to today's dollar (2.2); settled: to the dollar of the
    // settlement day (2); a title without one keeps its value.
    struct Caso {
        double chave, total, convertido;
    };
    // Titles 1 and 2 both hold 25 fixed at 2.5, that is 10 at the due date. At today's 2.2 the
    // open one gives 10 x 2.2 = 22, and at the settlement day's 2 the other gives 10 x 2 = 20.
    // Title 5 has no second index and stays at 10.
    for (const Caso& c : {Caso{1, 22, 22}, Caso{2, 20, 20}, Caso{5, 10, 10}}) {
        EXPECT_NEAR(Coluna(c.chave, "VALOR_TOTAL_CONVERTIDO"), c.total, 1e-9) << c.chave;
        EXPECT_NEAR(Coluna(c.chave, "VALOR_CONVERTIDO"), c.convertido, 1e-9) << c.chave;
    }
    // Without the control the tab is not shown.
    base_.Db().ExecSQL("UPDATE VELTA.CONFIG_VELTA SET CONTROLA_LUCRO_PERDA = 0");
    // The list is neither recreated nor searched again here, so the changed setting has to take
    // effect when the detail opens.
    NoDetalhe(1, [](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_FALSE(d.LucrosPerdas->TabSheet7.TabVisible());
    });
}

TEST_F(LucroPerdaTest, ATitleInAnIndexThatIsNoCurrencyIsWorthItsOpenQuantityAtTodaysValue) {
    // Arrobas: 60 open at 300; dollars and reais through the package.
    struct Caso {
        double chave, atualizado, aberto, atualizadoIndice, abertoIndice;
    };
    // Title 3: 100 less 40 received is 60, times 300 is 18000, and the two index columns keep the
    // quantity 60. Title 4 does not follow that product: its expected figures are 100 and 50, not
    // 100 x 2.2. For title 1, in reais, -1 is Coluna's mark for null, so its index columns must be
    // empty.
    for (const Caso& c :
         {Caso{3, 18000, 18000, 60, 60}, Caso{4, 100, 100, 50, 50}, Caso{1, 10, 10, -1, -1}}) {
        EXPECT_NEAR(Coluna(c.chave, "VALOR_ATUALIZADO"), c.atualizado, 1e-9) << c.chave;
        EXPECT_NEAR(Coluna(c.chave, "VALOR_ABERTO"), c.aberto, 1e-9) << c.chave;
        EXPECT_NEAR(Coluna(c.chave, "VALOR_ATUALIZADO_DOLAR"), c.atualizadoIndice, 1e-9) << c.chave;
        EXPECT_NEAR(Coluna(c.chave, "VALOR_ABERTO_DOLAR"), c.abertoIndice, 1e-9) << c.chave;
    }
}

TEST_F(LucroPerdaTest, TheCorrespondentPanelShowsOnlyForATitleCollectedThroughOne) {
    // Title 5 also carries bank 1 and account 21 (number 777) like the others. Finding 3 and 888
    // therefore shows that the panel reads the correspondent columns and not the title's own bank
    // and account.
    for (double chave : {1.0, 5.0})
        NoDetalhe(chave, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            const bool correspondente = chave == 5;
            EXPECT_EQ(d.Panel8.Visible(), correspondente) << chave;
            // Leaves the lambda only; NoDetalhe still cancels and closes the detail.
            if (!correspondente)
                return;
            EXPECT_EQ(d.DBEdit_BancoCorrespondente.edit.Text(), "3");
            EXPECT_EQ(d.DBEdit_NomeBancoCorrespondente.Text(), "Banco Tres");
            EXPECT_EQ(d.DBEdit_ContaCorrespondente.edit.Text(), "888");
            EXPECT_EQ(d.DBEdit_NomeContaCorrespondente.Text(), "Cobranca");
            EXPECT_TRUE(d.DBEdit_ContaCorrespondente.edit.ReadOnly());
            EXPECT_TRUE(d.DBEdit_NomeBancoCorrespondente.ReadOnly());
        });
}

// The origin chosen on a new title: a forecast names no client, the issuer
// goes with the installation's use of issuers, the account with the bank; a
// billed title shows the invoice it came from.
TEST_F(LucroPerdaTest, TheOriginChoiceSetsClientIssuerAccountAndOriginDocument) {
    // Set before the detail opens. With issuers switched off, the issuer field is expected closed
    // under item 0 yet open under items 1 and 2.
    base_.Db().ExecSQL("UPDATE VELTA.CONFIG_VELTA SET UTILIZA_EMITENTE_TITULO = 0");
    db::Query& q = lista->Q_Titulo_Receber;
    ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        Fill(d.DBEdit2.edit, "100");
        // Moving the focus away makes the typed client reach the dataset. The ASSERT that follows
        // matters: without a client of 100 in place, the later check for null would prove nothing.
        Focus(d.DBEdit1.edit);
        ASSERT_EQ(q.FieldByName("CODIGO_CLIENTE").AsInteger(), 100);
        // Disabled by hand, so that the account field and its search button are seen to be enabled
        // by the forecast choice even in this state.
        d.DBEdit27.edit.SetEnabled(false);
        Focus(d.AdrockDBRadioGroup1);
        d.AdrockDBRadioGroup1.ClickItem(1);
        EXPECT_TRUE(q.FieldByName("CODIGO_CLIENTE").IsNull());
        EXPECT_TRUE(d.DBEdit14.edit.Enabled());
        EXPECT_TRUE(d.DBEdit_Conta.edit.Enabled());
        EXPECT_TRUE(d.B_PesquisaConta.Enabled());
        EXPECT_FALSE(d.DBEdit_Documento.edit.Visible());
        d.AdrockDBRadioGroup1.ClickItem(0);
        EXPECT_FALSE(d.DBEdit14.edit.Enabled());
        EXPECT_FALSE(d.B_PesquisaEmitente.Enabled());
        // A choice made in code is the lock rules' business; the handler
        // itself shows the document of a billed title.
        Focus(d.DBEdit1.edit);
        d.AdrockDBRadioGroup1.SetItemIndex(2);
        // Called directly so that the handler's own effect is checked, apart from whatever a click
        // on the group would bring with it.
        d.AdrockDBRadioGroup1Change(&d.AdrockDBRadioGroup1);
        EXPECT_TRUE(d.DBEdit_Documento.edit.Visible());
        EXPECT_TRUE(d.DBEdit14.edit.Enabled());
        // Item 0 had closed this field, so its colour is checked along with its enabled state: it
        // must look editable again.
        EXPECT_EQ(d.DBEdit14.edit.Color(), ui::clWindow);
        d.Cancela();
        d.Close();
    });
    Click(lista->B_Novo);
    // Title 4 is tied to invoice key 90, whose number is 4711; the detail must show the number and
    // not the key. Title 1 keeps origin 'D' and no invoice, as the counter-case.
    for (const char* sql :
         {"INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA) VALUES (90, 4711)",
          "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_RELACIONAMENTO,"
          " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 4, 90)",
          "UPDATE VELTA_FIN.TITULO_RECEBER SET ORIGEM = 'F' WHERE SEQUENCIAL_TITULO_RECEBER = 4"})
        base_.Db().ExecSQL(sql);
    // The origin was changed behind the list's back, so the rows are fetched again before the
    // details are opened.
    Click(lista->B_Pesquisa);
    for (double chave : {4.0, 1.0})
        NoDetalhe(chave, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            EXPECT_EQ(d.DBEdit_Documento.edit.Visible(), chave == 4) << chave;
            if (chave == 4) {
                EXPECT_EQ(d.DBEdit_Documento.edit.Text(), "4711");
            }
        });
}

// The cost-object search lists the active objects, under a unified chart
// those of the title's account when it has several; the chosen one is
// filled in with its description.
TEST_F(LucroPerdaTest, TheCostObjectSearchListsTheActiveObjectsOfTheAccount) {
    // Four objects cover the cases: 70 and 73 are active and linked to account 500, 71 is active
    // but not linked, and 72 is linked but inactive. The account's CONTA is 10, the same number as
    // the titles' CODIGO_EMPENHO.
    for (const char* sql :
         {"INSERT INTO VELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (70, "
          "'Abate')",
          "INSERT INTO VELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (71, "
          "'Desossa')",
          "INSERT INTO VELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (73, "
          "'Charqueada')",
          "INSERT INTO VELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO)"
          " VALUES (72, 'Graxaria', 0)",
          "INSERT INTO VELTA_FIN.PARAMETROS (CODIGO_EMPRESA, OBRIGATORIO_OBJETO_CUSTO) VALUES (1, "
          "1)",
          "INSERT INTO VELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA,"
          " POSSUI_CENTRO_CUSTO) VALUES (500, 1, 10, 1)",
          "INSERT INTO VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (1, 500, 70)",
          "INSERT INTO VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (2, 500, 72)",
          "INSERT INTO VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (3, 500, 73)"})
        base_.Db().ExecSQL(sql);
    ui::Owned<TF_PesquisaGlobal5> pesquisa(ui::Create<TF_PesquisaGlobal5>(nullptr));
    // The detail reaches the search screen through this global, so it must point at the form
    // before the button is clicked.
    F_PesquisaGlobal5 = pesquisa.get();
    // The set sorts the names and drops repeats, so the comparison does not depend on row order. A
    // space follows each name, hence the trailing space in the expected strings. The walk leaves
    // the query at its end.
    const auto objetos = [&] {
        std::set<std::string> nomes;
        for (pesquisa->Query.First(); !pesquisa->Query.Eof(); pesquisa->Query.Next())
            nomes.insert(pesquisa->Query.Fields(0).AsString());
        std::string s;
        for (const std::string& n : nomes)
            s += n + " ";
        return s;
    };
    // With "0" the active objects 70, 71 and 73 are expected; with "1" only those also linked to
    // the account, so 71 drops out. Neither pass saves the title.
    for (const char* unificado : {"0", "1"}) {
        base_.Db().ExecSQL(std::string("UPDATE VELTA.CONFIG_VELTA SET PLANO_CONTAS_UNIFICADO = ") +
                           unificado);
        NoDetalhe(1, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            // The company requires cost objects: the field shows.
            Focus(d.DBEdit30.edit);
            // Leaving DBEdit30 comes before the visibility check, so that the field's exit
            // handling has run.
            Focus(d.DBEdit1.edit);
            ASSERT_TRUE(d.B_PesquisaObjetoCusto.Visible());
            ui->ExpectModal("TF_PesquisaGlobal5", [&](ui::Form&) {
                EXPECT_EQ(objetos(),
                          *unificado == '0' ? "Abate Charqueada Desossa " : "Abate Charqueada ")
                    << unificado;
                // objetos() ran the cursor to the end, so the row to be chosen has to be located
                // again before OK.
                ASSERT_TRUE(pesquisa->Query.Locate("Código", rtl::Variant(73.0)));
                Click(pesquisa->B_OK);
            });
            Click(d.B_PesquisaObjetoCusto);
            db::Query& q = lista->Q_Titulo_Receber;
            // The search has closed by now, and its choice must be in the title's dataset as both
            // code and description.
            EXPECT_EQ(q.FieldByName("CODIGO_OBJETO_CUSTO").AsInteger(), 73);
            EXPECT_EQ(q.FieldByName("DESCRICAO_OBJETO_CUSTO").AsString(), "Charqueada");
        });
    }
    // Cleared while `pesquisa` still owns the form, so the global never points at a destroyed one.
    F_PesquisaGlobal5 = nullptr;
}

}  // namespace
