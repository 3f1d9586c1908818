// Generation 5's list base driven headless on the real bank and receivable
// title tables: the buttons that follow the current record, the criteria-grid
// filter with every value bound, the remembered criteria and the title
// clicks that keep the filter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListScreens.h"
#include "framework/search/C_FiltroGlobal2.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/KitGrid.h"

using namespace velta::ui;
using velta::test::Click;
using velta::test::Fill;

namespace entrygrid {
namespace {

// Opens list screens over the test database, drives them by clicks and reads back button states,
// rows and SQL text. Filtra queues a script for the modal filter dialog and clicks B_Filtro; while
// that click is still running, the script types its rows through Digita and presses OK. Dialogs
// and messages must therefore be queued on ui before the click that raises them. Codigos walks the
// query to its end and returns the codes in row order, so comparisons check the order too.
class EntryGrid5Test : public basesupport::BancosTest {
protected:
    EntryGrid5Test() { comQuatroBancos = true; }
    std::vector<int> Codigos(velta::db::Query& q, const char* campo = "CODIGO_BANCO") {
        std::vector<int> codigos;
        for (q.First(); !q.Eof(); q.Next())
            codigos.push_back(static_cast<int>(q.FieldByName(campo).AsInteger()));
        return codigos;
    }
    // A criteria row typed into the filter dialog.
    struct Linha {
        // An empty conector or value means the control is not touched, so a new row keeps the
        // dialog's own default, such as E for the connector.
        std::string conector, campo, operador, valor1, valor2;
    };
    static void Digita(TF_FiltroGlobal2& f, const Linha& l) {
        f.DBNavigator1.BtnClick(nbInsert);
        if (!l.conector.empty())
            f.DBComboBox3.Select(l.conector);
        f.DBComboBox1.Select(l.campo);
        // The operator goes in before the values because it decides which edits accept them:
        // DBEdit2 is read-only until ENTRE is chosen, and NULO clears both.
        f.DBComboBox2.Select(l.operador);
        if (!l.valor1.empty())
            Fill(f.DBEdit1, l.valor1);
        if (!l.valor2.empty())
            Fill(f.DBEdit2, l.valor2);
        f.Q_Criterio.Post();
    }
    // Filters the screen's list with the rows typed in the dialog, then OK.
    // The navigator inserts a row in front of the current one, so the last
    // row is typed first.
    void Filtra(TF_EntryGrid5& tela, const std::vector<Linha>& linhas) {
        ui->ExpectModal("F_FiltroGlobal2", [&](Form& f) {
            auto& filtro = static_cast<TF_FiltroGlobal2&>(f);
            // For the rows NOME and CODIGO_BANCO, CODIGO_BANCO is typed first and NOME is then
            // inserted in front of it, which leaves NOME as the first criterion.
            for (auto l = linhas.rbegin(); l != linhas.rend(); ++l)
                Digita(filtro, *l);
            Click(filtro.B_OK);
        });
        Click(tela.B_Filtro);
    }
};

TEST_F(EntryGrid5Test, AnEmptyListDisablesItsRecordButtonsAndNoDeleteRightNeverEnablesExclui) {
    // Leaves bank 1 alone, so a single delete takes the list from one row to none and the same
    // buttons are checked before and after.
    banco.Db().ExecSQL("DELETE FROM VELTA_FIN.BANCO WHERE CODIGO_BANCO > 1");
    auto tela = Make<TF_Banco5>();
    tela->Show();
    for (Control* c :
         std::initializer_list<Control*>{&tela->B_Altera, &tela->B_Exclui, &tela->B_Print})
        EXPECT_TRUE(c->Enabled()) << c->Name();
    Click(tela->B_Exclui);
    EXPECT_TRUE(tela->MainTable.IsEmpty());
    EXPECT_EQ(Bancos(), 0);
    for (Control* c :
         std::initializer_list<Control*>{&tela->B_Altera, &tela->B_Exclui, &tela->B_Print})
        EXPECT_FALSE(c->Enabled()) << c->Name();
    for (MenuItem* m : {&tela->Altera1, &tela->Exclui1, &tela->Imprime1})
        EXPECT_FALSE(m->Enabled()) << m->Name();

    // Called before the second screen is made. That screen gets a row of its own, so an empty list
    // cannot be what turns B_Exclui off.
    Restringe(0, 0, 1);
    banco.Db().ExecSQL("INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (9, 'NOVE')");
    auto outra = Make<TF_Banco5>();
    outra->Show();
    EXPECT_TRUE(outra->B_Altera.Enabled());
    EXPECT_FALSE(outra->B_Exclui.Enabled());
    EXPECT_FALSE(outra->Exclui1.Enabled());
}

TEST_F(EntryGrid5Test, EveryCriterionValueIsBoundAndTheCriteriaAreRemembered) {
    auto tela = Make<TF_Banco5>();
    tela->Show();
    // The quote and comment marks would break the statement if they were pasted into it. Bank 3
    // comes from this criterion, banks 1 and 2 from the IN list, joined by OU.
    Filtra(*tela, {{"", "NOME", "CONTENDO", "O'BRIEN /* BANCO */ --", ""},
                   {"OU", "CODIGO_BANCO", "DENTRO", "1,2", ""}});
    EXPECT_EQ(Codigos(tela->MainTable), (std::vector<int>{1, 2, 3}));
    const std::string sql = tela->MainTable.SQL().Text();
    EXPECT_EQ(sql.find("BRIEN"), std::string::npos);  // the values are parameters
    EXPECT_NE(sql.find("/* Clausula WHERE */\r\nWHERE \r\n  \"NOME\" LIKE :"), std::string::npos);
    EXPECT_NE(sql.find("OR  \"CODIGO_BANCO\" IN (:"), std::string::npos);
    // The WHERE clause has to go in before the list's ORDER BY, so the order is still the last
    // line.
    EXPECT_EQ(tela->MainTable.SQL()[tela->MainTable.SQL().Count() - 1], "ORDER BY CODIGO_BANCO");

    ui->ExpectModal("F_FiltroGlobal2", [](Form& f) {
        auto& filtro = static_cast<TF_FiltroGlobal2&>(f);
        EXPECT_EQ(filtro.Q_Criterio.RecordCount(), 2);
        EXPECT_EQ(filtro.CampoDefault, "CODIGO_BANCO");
        // Rows count from zero: deleting row 1 removes the CODIGO_BANCO criterion and keeps the
        // NOME one, which is why only bank 3 is left after OK.
        filtro.DBCtrlGrid1.ClickRow(1);
        filtro.DBNavigator1.BtnClick(nbDelete);
        Click(filtro.B_OK);
    });
    Click(tela->B_Filtro);
    EXPECT_EQ(Codigos(tela->MainTable), (std::vector<int>{3}));

    tela->Grade.ClickTitle(1);  // the order replaces the list's own; the filter stays
    // The second click rewrites a statement that the first one has already changed, so a clause
    // added twice or an old ORDER BY left at the end would show up.
    tela->Grade.ClickTitle(1);
    EXPECT_EQ(Codigos(tela->MainTable), (std::vector<int>{3}));
    // Adds one for each line holding the marker: 0 would mean the title click dropped the filter,
    // 2 that it was inserted again.
    int marcadores = 0;
    for (const std::string& linha : tela->MainTable.SQL())
        marcadores += linha.find("/* Clausula WHERE */") != std::string::npos;
    EXPECT_EQ(marcadores, 1);
    EXPECT_EQ(tela->MainTable.SQL()[tela->MainTable.SQL().Count() - 1], "ORDER BY \"NOME\"");

    ui->ExpectModal("F_FiltroGlobal2", [](Form& f) {
        auto& filtro = static_cast<TF_FiltroGlobal2&>(f);
        filtro.DBNavigator1.BtnClick(nbDelete);
        Click(filtro.B_OK);  // no rows: the filter is removed
    });
    Click(tela->B_Filtro);
    EXPECT_EQ(Codigos(tela->MainTable).size(), 4u);

    tela->Close();  // closing the screen forgets the criteria
    EXPECT_FALSE(tela->Q_Criterio_Filtro2.Active());
}

TEST_F(EntryGrid5Test, TheOperatorsGiveTheirConditions) {
    // Bank 5 has no NOME, which gives NULO exactly one row to find.
    banco.Db().ExecSQL("INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO) VALUES (5)");
    struct Case {
        Linha linha;
        std::vector<int> codigos;
    };
    // ENTRE includes both ends, so 2 to 4 gives three banks, and DENTRO accepts blanks after the
    // commas. Results are listed in CODIGO_BANCO order, as the screen's query sorts them.
    const std::vector<Case> casos = {
        {{"", "NOME", "NULO", "", ""}, {5}},
        {{"", "CODIGO_BANCO", "ENTRE", "2", "4"}, {2, 3, 4}},
        {{"", "NOME", "INICIADO", "BANCO D", ""}, {2}},
        {{"", "NOME", "FINALIZADO", "UM", ""}, {1}},
        {{"", "CODIGO_BANCO", "MAIOR IGUAL", "4", ""}, {4, 5}},
        {{"", "CODIGO_BANCO", "DIFERENTE", "1", ""}, {2, 3, 4, 5}},
        {{"", "CODIGO_BANCO", "DENTRO", "1, 2, 3", ""}, {1, 2, 3}},
    };
    for (const Case& c : casos) {
        // A screen remembers its criteria, so each case gets a new one; otherwise the previous
        // case's row would still be in the dialog.
        auto tela = Make<TF_Banco5>();
        tela->Show();
        Filtra(*tela, {c.linha});
        EXPECT_EQ(Codigos(tela->MainTable), c.codigos) << c.linha.operador;
    }
}

TEST_F(EntryGrid5Test, AFilterThatFindsNoRowLeavesAnEmptyListWithItsButtonsOff) {
    auto tela = Make<TF_Banco5>();
    tela->Show();
    Filtra(*tela, {{"", "NOME", "IGUAL", "NENHUM BANCO", ""}});
    EXPECT_TRUE(tela->MainTable.IsEmpty());
    for (Control* c :
         std::initializer_list<Control*>{&tela->B_Altera, &tela->B_Exclui, &tela->B_Print})
        EXPECT_FALSE(c->Enabled()) << c->Name();
    // Novo needs no current record, so it stays on where the three record buttons go off.
    EXPECT_TRUE(tela->B_Novo.Enabled());
}

TEST_F(EntryGrid5Test, NuloClearsTheValuesAndOnlyEntreTakesASecondOne) {
    auto tela = Make<TF_Banco5>();
    tela->Show();
    ui->ExpectModal("F_FiltroGlobal2", [](Form& f) {
        auto& filtro = static_cast<TF_FiltroGlobal2&>(f);
        filtro.DBNavigator1.BtnClick(nbInsert);
        EXPECT_EQ(filtro.Q_Criterio.FieldByName("CONECTOR").AsString(), "E");
        EXPECT_EQ(filtro.Q_Criterio.FieldByName("OPERADOR").AsString(), "IGUAL");
        EXPECT_EQ(filtro.Q_Criterio.FieldByName("CAMPO").AsString(), "CODIGO_BANCO");
        EXPECT_TRUE(filtro.DBEdit2.ReadOnly());
        filtro.DBComboBox2.Select("ENTRE");
        EXPECT_FALSE(filtro.DBEdit2.ReadOnly());
        // Both values are filled first so that the null checks below prove that choosing NULO
        // cleared them.
        Fill(filtro.DBEdit1, "1");
        Fill(filtro.DBEdit2, "2");
        filtro.DBComboBox2.Select("NULO");
        EXPECT_TRUE(filtro.DBEdit1.ReadOnly());
        EXPECT_EQ(filtro.DBEdit1.ControlCursor(), crNo);
        EXPECT_TRUE(filtro.Q_Criterio.FieldByName("VALOR1").IsNull());
        EXPECT_TRUE(filtro.Q_Criterio.FieldByName("VALOR2").IsNull());
        Click(filtro.B_Cancela);
    });
    Click(tela->B_Filtro);
}

// A list of receivable titles: a date column.
class TF_Titulos5 : public TF_EntryGrid5 {
public:
    explicit TF_Titulos5(Component* owner) : TF_EntryGrid5(owner, "F_Titulos5") {
        // A single-line SELECT without WHERE, marker or ORDER BY, so the filter must also work on
        // a statement that offers no place prepared for it.
        MainTable.SQL().Add(
            "SELECT SEQUENCIAL_TITULO_RECEBER, DATA_VENCIMENTO FROM VELTA_FIN.TITULO_RECEBER");
    }
};

TEST_F(EntryGrid5Test, DatesCompareByDayAndAnImpossibleDateLeavesTheListAsItWas) {
    banco.Db().ExecSQL(
        "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, DATA_VENCIMENTO) "
        "VALUES (1, TO_DATE('10/03/2024', 'DD/MM/YYYY'))");
    banco.Db().ExecSQL(
        "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, DATA_VENCIMENTO) "
        "VALUES (2, TO_DATE('11/03/2024', 'DD/MM/YYYY'))");
    auto tela = Make<TF_Titulos5>();
    tela->Show();
    const std::string antes = tela->MainTable.SQL().Text();
    ui->ExpectModal("F_FiltroGlobal2", [&](Form& f) {
        auto& filtro = static_cast<TF_FiltroGlobal2&>(f);
        // The value has the right shape but February has no such day. The first OK raises the
        // message queued below and leaves the dialog open; the posted row is then put back into
        // edit state and corrected.
        Digita(filtro, {"", "DATA_VENCIMENTO", "IGUAL", "31/02/2024", ""});
        Click(filtro.B_OK);
        EXPECT_TRUE(f.Visible());
        filtro.Q_Criterio.Edit();
        Fill(filtro.DBEdit1, "10/03/2024");
        Click(filtro.B_OK);
    });
    ui->ExpectMessage("Data Inválida!\n\rFormato válido : DD/MM/AAAA");
    Click(tela->B_Filtro);
    EXPECT_EQ(Codigos(tela->MainTable, "SEQUENCIAL_TITULO_RECEBER"), (std::vector<int>{1}));
    EXPECT_NE(tela->MainTable.SQL().Text(), antes);
}

TEST_F(EntryGrid5Test, ACriterionTheDatabaseRefusesLeavesTheListAsItWas) {
    auto tela = Make<TF_Banco5>();
    tela->Show();
    const std::string antes = tela->MainTable.SQL().Text();
    ui->ExpectModal("F_FiltroGlobal2", [&](Form& f) {
        auto& filtro = static_cast<TF_FiltroGlobal2&>(f);
        Digita(filtro, {"", "CODIGO_BANCO", "DENTRO", "", ""});  // IN () does not parse
        Click(filtro.B_OK);
        // The refused OK leaves the dialog open, so it takes B_Cancela to end it and let the click
        // on B_Filtro return.
        Click(filtro.B_Cancela);
    });
    ui->ExpectMessage("Erro no Critério de Seleção!");
    Click(tela->B_Filtro);
    EXPECT_EQ(tela->MainTable.SQL().Text(), antes);
    EXPECT_EQ(Codigos(tela->MainTable).size(), 4u);
}

TEST_F(EntryGrid5Test, TheKitViewsTitleClickAlternatesByTheColumnsSort) {
    auto tela = Make<TF_Banco5>();
    GridDBTableView vista(tela.get(), "cxGrid1DBTableView1");
    vista.SetDataSource(&tela->DS_MainTable);
    GridColumn& nome = vista.CreateColumn("cxColNome");
    nome.SetFieldName("NOME");
    tela->Show();
    vista.SetFocusedColumn(&nome);
    tela->CliqueTituloCxGrid(vista, nome);
    EXPECT_EQ(Codigos(tela->MainTable), (std::vector<int>{2, 4, 1, 3}));
    // The direction is taken from the column's sort state, set by hand here: an ascending column
    // turns to DESC and the four codes come back reversed.
    nome.SetSortOrder(SortOrder::soAscending);
    tela->CliqueTituloCxGrid(vista, nome);
    EXPECT_EQ(Codigos(tela->MainTable), (std::vector<int>{3, 1, 4, 2}));
    EXPECT_EQ(tela->MainTable.SQL()[tela->MainTable.SQL().Count() - 1], "ORDER BY \"NOME\" DESC");
}

}  // namespace
}  // namespace entrygrid
