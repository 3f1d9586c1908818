// The older list base driven headless on the real bank table: restrictions,
// the criteria filter with values that try to change the statement, the
// title-click order, the row refresh and the audit rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListScreens.h"
#include "framework/search/C_FiltroGlobal.h"
#include "platform/db/dataset/Query.h"

using namespace velta::ui;
using velta::test::Click;
using velta::test::Fill;

namespace entrygrid {
namespace {

// Fixture for the list screen over four banks with codes 1 to 4. The flag is set in the
// constructor because googletest runs that before SetUp.
class EntryGrid2Test : public basesupport::BancosTest {
protected:
    EntryGrid2Test() { comQuatroBancos = true; }
    Owned<TF_Banco> Tela() { return Make<TF_Banco>(*lista); }
    // The codes of the listed banks, in order.
    std::vector<int> Codigos() {
        // Walking the rows leaves the query at its end, so a test that needs a certain row has to
        // move to it afterwards.
        std::vector<int> codigos;
        velta::db::Query& q = lista->Q_Banco;
        for (q.First(); !q.Eof(); q.Next())
            codigos.push_back(static_cast<int>(q.FieldByName("CODIGO_BANCO").AsInteger()));
        return codigos;
    }
    int LinhasAuditoria() {
        // A query of its own keeps the count from moving or reopening the list on the screen.
        velta::db::Query q;
        q.SQL().Add("SELECT COUNT(*) N FROM VELTA.LOG_VELTA WHERE FORM = 'F_Banco'");
        q.Open();
        return static_cast<int>(q.FieldByName("N").AsInteger());
    }
    // In the filter dialog: the field chosen, a criterion button clicked and
    // the value typed into its input box.
    // `recusa`: the message the dialog answers the value with.
    void Criterio(TF_FiltroGlobal& f, const std::string& campo, SpeedButton& botao,
                  const std::string& valor, const std::string& recusa = {}) {
        f.ListFieldWhere.ClickItem(f.ListFieldWhere.Items().IndexOf(campo));
        // The input box is titled with the button's hint, or its caption when there is no hint. It
        // opens inside the click, so the answer must be scripted before it.
        ui->ExpectInput(botao.Hint().empty() ? botao.Caption() : botao.Hint()).Answer(valor);
        if (!recusa.empty())
            ui->ExpectMessage(recusa);
        Click(botao);
    }
};

TEST_F(EntryGrid2Test, TheButtonsFollowTheUsersRestrictions) {
    struct Case {
        int noInsert, noUpdate, noDelete;
        bool novo;
        const char* altera;
        bool exclui;
    };
    for (const Case& c :
         {Case{0, 0, 0, true, "&Altera", true}, Case{1, 1, 1, false, "&Visualiza", false},
          Case{0, 1, 0, true, "&Visualiza", true}}) {
        // Emptied on each pass so that the restrictions of the previous case do not carry over to
        // the next.
        banco.Db().ExecSQL("DELETE FROM VELTA_RH.FUNCIONARIO");
        Restringe(c.noInsert, c.noUpdate, c.noDelete);
        auto tela = Tela();
        tela->Show();
        EXPECT_EQ(tela->B_Novo.Enabled(), c.novo);
        // A user who may not change records keeps this button, but under the caption for viewing.
        // Insert and delete are restricted by disabling their buttons.
        EXPECT_EQ(tela->B_Altera.Caption(), c.altera);
        EXPECT_EQ(tela->B_Exclui.Enabled(), c.exclui);
        EXPECT_EQ(tela->Novo1.Enabled(), c.novo);
        EXPECT_EQ(tela->Exclui1.Enabled(), c.exclui);
        // Showing the screen keeps the statement as it stands; later filters are built around this
        // text.
        EXPECT_EQ(tela->SQL_INICIAL_Filtro, lista->Q_Banco.SQL().Text());
    }
}

TEST_F(EntryGrid2Test, AFilterValueWithQuotesAndCommentMarkersIsSearchedLiterally) {
    auto tela = Tela();
    tela->Show();
    ui->ExpectModal("F_FiltroGlobal", [&](Form& f) {
        auto& filtro = static_cast<TF_FiltroGlobal&>(f);
        EXPECT_EQ(filtro.Caption(), "Filtro");
        // The quote is doubled, and each comment marker is cut in two and joined again with ||.
        // The database then compares with the typed text, while the statement itself gains no
        // comment.
        Criterio(filtro, "NOME", filtro.SpeedButton11, "O'BRIEN /* BANCO */ --");
        Click(filtro.SpeedButton8);  // OU
        // The field is numeric, so this text is refused and adds nothing: the criteria checked
        // below hold the name and the 4 entered next.
        Criterio(filtro, "CODIGO_BANCO", filtro.SpeedButton3, "1) OR (1=1",
                 "Valor numérico inválido!");
        Criterio(filtro, "CODIGO_BANCO", filtro.SpeedButton3, "4");
        Click(filtro.B_OK);
    });
    Click(tela->B_Filtro);
    // Bank 3 is found by its name and bank 4 by its code, so OU has joined the two criteria.
    EXPECT_EQ(Codigos(), (std::vector<int>{3, 4}));
    EXPECT_EQ(tela->ULTIMO_CRITERIO_Filtro,
              " \"NOME\" like '%O''BRIEN /' || '* BANCO *' || '/ --%' OR  \"CODIGO_BANCO\" = 4");
    // The marker lines stay the statement's only comments.
    const std::string sql = lista->Q_Banco.SQL().Text();
    int comentarios = 0;
    // The search goes on one character after each hit until nothing is found. The single hit is
    // the screen's own marker line.
    for (std::size_t at = sql.find("/*"); at != std::string::npos; at = sql.find("/*", at + 1))
        ++comentarios;
    EXPECT_EQ(comentarios, 1);
}

TEST_F(EntryGrid2Test, TheOrderAndTheCriteriaAreRememberedForTheNextFilter) {
    auto tela = Tela();
    tela->Show();
    ui->ExpectModal("F_FiltroGlobal", [&](Form& f) {
        auto& filtro = static_cast<TF_FiltroGlobal&>(f);
        Criterio(filtro, "CODIGO_BANCO", filtro.SpeedButton16, "1");  // >
        filtro.PageControl1.ClickTab(&filtro.TabSheet2);
        filtro.ListFieldOrder.ClickItem(filtro.ListFieldOrder.Items().IndexOf("NOME"));
        // The box is ticked before the field is added, because the direction becomes part of the
        // entry: NOME desc.
        Click(filtro.ckDesc);
        Click(filtro.B_adiciona);
        Click(filtro.B_OK);
    });
    Click(tela->B_Filtro);
    EXPECT_EQ(Codigos(), (std::vector<int>{3, 4, 2}));
    // The remembered order is the list entry in quotes, direction included. In the statement the
    // quotes enclose the field name and desc follows them.
    EXPECT_EQ(tela->ULTIMO_ORDER_BY_Filtro, "\"NOME desc\"");
    EXPECT_NE(lista->Q_Banco.SQL().Text().find("order by \"NOME\" desc"), std::string::npos);

    ui->ExpectModal("F_FiltroGlobal", [&](Form& f) {
        auto& filtro = static_cast<TF_FiltroGlobal&>(f);
        EXPECT_EQ(filtro.MemoWhere.Text(), " \"CODIGO_BANCO\" > 1");
        EXPECT_EQ(filtro.ListFieldOrderSelect.Items().Strings(),
                  std::vector<std::string>{"NOME desc"});
        // A field chosen for the order is taken out of the list of available ones, also when the
        // choice comes from the remembered filter.
        EXPECT_EQ(filtro.ListFieldOrder.Items().IndexOf("NOME"), -1);
        // Criteria and order are cleared separately: this button empties the first, and the order
        // entry is removed on its own tab.
        Click(filtro.SpeedButton1);  // &Limpar
        filtro.PageControl1.ClickTab(&filtro.TabSheet2);
        filtro.ListFieldOrderSelect.ClickItem(0);
        Click(filtro.B_Remove);
        Click(filtro.B_OK);
    });
    Click(tela->B_Filtro);
    EXPECT_EQ(Codigos(), (std::vector<int>{1, 2, 3, 4}));
    // An empty filter still wraps the starting statement as X, with no where or order clause after
    // it.
    EXPECT_EQ(lista->Q_Banco.SQL().Text(),
              "SELECT * FROM ( " + tela->SQL_INICIAL_Filtro + ") X\r\n");
}

TEST_F(EntryGrid2Test, ADateCriterionTakesOnlyAReadableDate) {
    banco.Db().ExecSQL(
        "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, DATA_VENCIMENTO) "
        "VALUES (7, TO_DATE('10/03/2024', 'DD/MM/YYYY'))");
    velta::db::Query titulos("Q_Titulo");
    titulos.SQL().Add(
        "SELECT SEQUENCIAL_TITULO_RECEBER, DATA_VENCIMENTO FROM VELTA_FIN.TITULO_RECEBER");
    titulos.Open();
    auto filtro = Make<TF_FiltroGlobal>();
    // The dialog is used without a list screen here, so the test hands it the statement to filter.
    filtro->SQL_MAINTABLE = titulos.SQL().Text();
    ui->ExpectModal("F_FiltroGlobal", [&](Form&) {
        // February has no 31st day, so the value is refused although it has the right shape, and
        // the criteria stay empty.
        Criterio(*filtro, "DATA_VENCIMENTO", filtro->SpeedButton3, "31/02/2024",
                 "Data Inválida!\n\rEstilo válido : DD/MM/AAAA");
        EXPECT_TRUE(filtro->MemoWhere.Text().empty());
        Criterio(*filtro, "DATA_VENCIMENTO", filtro->SpeedButton3, "10/03/2024");
        Click(filtro->B_OK);
    });
    // Filtro opens the dialog and returns the new statement; the test puts it into the query and
    // opens it itself.
    const std::string sql = filtro->Filtro(titulos, false);
    EXPECT_EQ(filtro->MemoWhere.Text(),
              " \"DATA_VENCIMENTO\" = TO_DATE('10/03/2024', 'DD-MM-YYYY')");
    titulos.SQL().SetText(sql);
    titulos.Open();
    EXPECT_EQ(titulos.RecordCount(), 1);
}

TEST_F(EntryGrid2Test, ACriterionWithAnErrorKeepsTheDialogOpenWithTheDatabasesMessage) {
    auto tela = Tela();
    tela->Show();
    const std::string antes = lista->Q_Banco.SQL().Text();
    ui->ExpectModal("F_FiltroGlobal", [&](Form& f) {
        auto& filtro = static_cast<TF_FiltroGlobal&>(f);
        // The first criterion is bad SQL that the database rejects. The second closes the bracket
        // around the criteria early to add a select of its own, and is refused as an invalid
        // criterion.
        for (const char* criterio :
             {"\"NOME\" = = 'X'", "1 = 1) UNION SELECT 1, 'X' FROM DUAL --"}) {
            filtro.MemoWhere.SetText(criterio);
            Click(filtro.B_OK);
            EXPECT_TRUE(f.Visible());
            // The result must be back at mrNone, or the modal dialog would close and the second
            // criterion could not be tried.
            EXPECT_EQ(f.ModalResult(), mrNone);
        }
        Click(filtro.B_Cancela);
    });
    const std::string prefixo =
        "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r";
    // The two messages are scripted in the order of the criteria above.
    ui->ExpectMessageContaining(prefixo + "ORA-00900");
    ui->ExpectMessageContaining(prefixo + "Critério inválido: ");
    Click(tela->B_Filtro);
    // After Cancel the list must keep the statement it had, although two others were tried.
    EXPECT_EQ(lista->Q_Banco.SQL().Text(), antes);
    EXPECT_EQ(Codigos(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(EntryGrid2Test, TheSameSqlAgainNeitherReopensNorChangesTheRememberedCriteria) {
    auto tela = Tela();
    tela->Show();
    tela->AplicaFiltro("\"CODIGO_BANCO\" <= 2");
    EXPECT_EQ(Codigos(), (std::vector<int>{1, 2}));
    EXPECT_EQ(tela->ULTIMA_CONDICAO_EXTRA, "\"CODIGO_BANCO\" <= 2");
    int aberturas = 0;
    // Attached after the first filter, so that it counts openings caused by the second call alone.
    lista->Q_Banco.AfterOpen = [&](velta::db::Dataset&) { ++aberturas; };
    tela->ULTIMO_CRITERIO_Filtro = "";
    tela->AplicaFiltro("\"codigo_banco\" <= 2");  // the same text but for letter case
    EXPECT_EQ(aberturas, 0);
    // The remembered condition keeps its capitals, which shows that the second text was not stored
    // over it.
    EXPECT_EQ(tela->ULTIMA_CONDICAO_EXTRA, "\"CODIGO_BANCO\" <= 2");
}

TEST_F(EntryGrid2Test, TitleClicksOrderAscendingThenDescending) {
    auto tela = Tela();
    tela->Show();
    tela->Grade.ClickTitle(1);
    // Ascending by name: the three names that begin with BANCO come first, DOIS, QUATRO and UM,
    // and bank 3 follows them.
    EXPECT_EQ(Codigos(), (std::vector<int>{2, 4, 1, 3}));
    tela->Grade.ClickTitle(1);
    EXPECT_EQ(Codigos(), (std::vector<int>{3, 1, 4, 2}));
    // The remembered order holds the column without a direction, even though the list is now
    // descending.
    EXPECT_EQ(tela->ULTIMO_ORDER_BY_Filtro, "\"NOME\"");
    tela->Grade.ClickTitle(0);
    // Another column starts ascending again; the descending state of the name column does not pass
    // to it.
    EXPECT_EQ(Codigos(), (std::vector<int>{1, 2, 3, 4}));

    OrdenaGridPorColuna(tela->Grade, tela->Grade.Columns(1));
    EXPECT_EQ(Codigos(), (std::vector<int>{2, 4, 1, 3}));
}

TEST_F(EntryGrid2Test, EnterLeavesTheGridOnTheOlderBaseAndWalksItsColumnsOnGeneration5) {
    auto tela = Tela();
    // A second tab stop on the form, so that leaving the grid with Enter has somewhere to go.
    Edit depois(tela.get(), "Depois");
    depois.SetParent(tela.get());
    depois.SetTabStop(true);
    tela->Show();
    velta::test::Focus(tela->Grade);
    velta::test::PressKey(*tela, VK_RETURN);
    EXPECT_EQ(tela->ActiveControl(), &depois);

    auto tela5 = Make<TF_Banco5>();
    tela5->Show();
    velta::test::Focus(tela5->Grade);
    velta::test::PressKey(*tela5, VK_RETURN);
    EXPECT_EQ(tela5->ActiveControl(), &tela5->Grade);
    // Generation 5 keeps the focus in the grid and moves from the first column to the second.
    EXPECT_EQ(tela5->Grade.SelectedIndex(), 1);
}

TEST_F(EntryGrid2Test, AtualizaValueFieldsShowsTheRowAsTheDatabaseHoldsItWithoutWriting) {
    auto tela = Tela();
    tela->Show();
    lista->Q_Banco.First();
    // The row is changed directly in the database, so the open query still holds the old name
    // until the refresh.
    banco.Db().ExecSQL("UPDATE VELTA_FIN.BANCO SET NOME = 'NOVO NOME' WHERE CODIGO_BANCO = 1");
    tela->AtualizaValueFields("CODIGO_BANCO");
    EXPECT_EQ(lista->Q_Banco.FieldByName("NOME").AsString(), "NOVO NOME");
    // The fetched values must not count as a change by the user, or the next save would write them
    // back.
    EXPECT_FALSE(lista->Q_Banco.UpdatesPending());
    // The update statement must be in place after the refresh, a single line for the bank table,
    // so that later saves work as before.
    EXPECT_EQ(lista->UPD_Banco.ModifySQL().Count(), 1);
    EXPECT_NE(lista->UPD_Banco.ModifySQL()[0].find("UPDATE VELTA_FIN.BANCO"), std::string::npos);
    banco.Db().ExecSQL("UPDATE VELTA_FIN.BANCO SET NOME = 'DE NOVO' WHERE CODIGO_BANCO = 1");
    EXPECT_EQ(Nome(1), "DE NOVO");  // nothing written over it
}

TEST_F(EntryGrid2Test, AnInsertIsAuditedOnlyUnderTheConfigurationRule) {
    // A 1 in the configuration means no audit row and a 0 means one. With 1 first, the count for
    // the second pass starts from zero.
    for (int regra : {1, 0}) {
        banco.Db().ExecSQL("UPDATE VELTA.CONFIG_VELTA SET ATIVA_LOG_AUDITORIA = " +
                           std::to_string(regra));
        auto tela = Tela();
        tela->Show();
        ui->ExpectModal("F_Banco_Detalhe", [&](Form& f) {
            auto& d = static_cast<detailgrid::TF_Banco_Detalhe<TF_DetailGrid2>&>(f);
            // The codes are 11 and then 10, so the second insert does not collide with the first.
            Fill(d.E_Codigo, std::to_string(10 + regra));
            Fill(d.E_Nome, "BANCO NOVO");
            Click(d.B_Grava);
        });
        Click(tela->B_Novo);
        EXPECT_EQ(LinhasAuditoria(), regra == 0 ? 1 : 0);
    }
}

TEST(EntryGrid2AuditSwitch, NothingIsAuditedBeforeAListScreenIsCreated) {
    velta::testing::TestDatabase banco;
    banco.Db().ExecSQL("UPDATE VELTA.CONFIG_VELTA SET ATIVA_LOG_AUDITORIA = 0");
    // The configuration holds the value that gave an audit row in the test above, yet auditing is
    // off until a list screen has been created in the process.
    ASSERT_FALSE(AuditoriaAtiva());  // this test runs in a process of its own
    std::string texto = "antes";
    GravaLogAuditoria(texto, "insert", "F_Banco");
    velta::db::Query q;
    // Counted over the whole table, without a form name, so a row written under another name would
    // show as well.
    q.SQL().Add("SELECT COUNT(*) N FROM VELTA.LOG_VELTA");
    q.Open();
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 0);
}

}  // namespace
}  // namespace entrygrid
