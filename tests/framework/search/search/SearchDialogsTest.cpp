// The global search dialogs on a real database: the caller's select on the
// shared connection, its aliases as grid captions, what each dialog returns,
// the search by column and operator with the word bound, and F3 on a code
// field of a screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/forms/C_Form5.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::ui;
using velta::rtl::Variant;
using velta::test::Click;
using velta::test::DblClick;
using velta::test::Fill;
using velta::test::PressKey;

namespace {

// Callers name columns by position, counted from 1: 1 is the code, 2 the name and 3 the line of
// business. The quoted aliases are also the names the searches and orderings use, so renaming one
// breaks both.
const char* const kEmpresas =
    "select codigo_empresa \"Código\", razao_social \"Razão Social\", ramo_atividade \"Ramo\" "
    "from velta_fis.empresa";

class SearchDialogsTest : public velta::test::UiTest {
protected:
    // The rows overlap on purpose of the counts: ALFA is in 1 and 4, BETA in 3 and 4, FRIG is the
    // business of 1 and 4. Only 3 begins with BETA and only 4 with ALFA. Row 2 carries a quote,
    // doubled here for the SQL literal, and comment markers.
    void SetUp() override {
        for (const char* linha :
             {"1, 'FRIGORIFICO ALFA', 'FRIG'", "2, 'O''BRIEN */ -- CARNES', 'SOAP'",
              "3, 'BETA ALIMENTOS', 'AGRI'", "4, 'ALFA BETA COMERCIO', 'FRIG'"})
            banco.Db().ExecSQL(std::string("insert into velta_fis.empresa (codigo_empresa, "
                                           "razao_social, ramo_atividade) values (") +
                               linha + ")");
    }

    velta::testing::TestDatabase banco;
};

// Every caption of the dialog's grid, in order.
std::vector<std::string> Legendas(DBGrid& grade) {
    std::vector<std::string> legendas;
    for (int i = 0; i < grade.ColumnCount(); ++i)
        legendas.push_back(grade.Columns(i).Caption());
    return legendas;
}

// The three generations take their select differently: the first from its own Query.SQL, the other
// two as an argument of Open. A cancel must look the same from all of them, a null Variant.
TEST_F(SearchDialogsTest, CancelOrEscReturnsNullFromEveryDialog) {
    auto d1 = Make<TF_PesquisaGlobal>();
    auto d2 = Make<TF_PesquisaGlobal2>();
    auto d5 = Make<TF_PesquisaGlobal5>();
    ui->ExpectModal("TF_PesquisaGlobal", [](Form& f) { PressKey(f, VK_ESCAPE); });
    d1->Query.SQL().Add(kEmpresas);
    EXPECT_TRUE(d1->Open().IsNull());
    ui->ExpectModal("TF_PesquisaGlobal2", [&](Form&) { Click(d2->B_Cancela); });
    EXPECT_TRUE(d2->Open(kEmpresas, 1, 2, 1, pgStyle::pgWordSearch).IsNull());
    ui->ExpectModal("TF_PesquisaGlobal5", [](Form& f) { PressKey(f, VK_ESCAPE); });
    EXPECT_TRUE(d5->Open(kEmpresas, 1, 2, 1, pgStyle::pgSingle, "").IsNull());
    EXPECT_FALSE(d5->Query.Active());
}

// The word is typed in lower case and the row is stored in upper case, so the single hit also
// shows that the search ignores case by default.
TEST_F(SearchDialogsTest, Generation2SearchesAWordWithAQuoteAndACommentMarkerLiterally) {
    auto d2 = Make<TF_PesquisaGlobal2>();
    std::vector<std::string> legendas, sql;
    ui->ExpectModal("TF_PesquisaGlobal2", [&](Form& f) {
        legendas = Legendas(d2->DBGrid1);
        EXPECT_EQ(d2->ComboBox1.Text(), "Razão Social");
        EXPECT_EQ(d2->ComboBox2.Text(), "Contendo");
        // The button is disabled while no word has been typed and enabled as soon as there is one.
        EXPECT_FALSE(d2->B_Pesquisa.Enabled());
        Fill(d2->Word_Search, "o'brien */ --");
        EXPECT_TRUE(d2->B_Pesquisa.Enabled());
        // Enter has two meanings, depending on the focus: in the word field it searches and moves
        // to the grid, and in the grid it takes the current row.
        PressKey(f, VK_RETURN);  // searches, then the grid
        // Copied while the dialog is still open, as the text the search has just run; it is
        // compared after Open returns.
        sql = {d2->Query.SQL().begin(), d2->Query.SQL().end()};
        EXPECT_EQ(d2->Query.RecordCount(), 1);
        EXPECT_TRUE(d2->DBGrid1.Focused());
        PressKey(f, VK_RETURN);  // the chosen row
    });
    EXPECT_EQ(d2->Open(kEmpresas, 1, 2, 1, pgStyle::pgWordSearch), Variant(2.0));
    EXPECT_EQ(legendas, (std::vector<std::string>{"Código", "Razão Social", "Ramo"}));
    // The caller's select stays untouched as a subquery, so the condition can name the alias
    // "Razão Social". The typed word appears nowhere in the text, only its parameter does.
    EXPECT_EQ(sql,
              (std::vector<std::string>{"SELECT * FROM (", kEmpresas, ")", "/* Clausula WHERE */",
                                        "WHERE Upper(\"Razão Social\") LIKE "
                                        ":PALAVRA_PESQUISA",
                                        "/* Clausula ORDER BY */"}));
}

// One dialog runs through all the searches, so each step inherits the operator, column, letter
// case and word that the step before left behind.
TEST_F(SearchDialogsTest, Generation2ComparesByTheChosenOperatorCaseAndTitleOrder) {
    auto d2 = Make<TF_PesquisaGlobal2>();
    ui->ExpectModal("TF_PesquisaGlobal2", [&](Form&) {
        d2->ComboBox2.Select(">=");
        d2->ComboBox1.Select("Código");
        Fill(d2->Word_Search, "3");
        Click(d2->B_Pesquisa);
        EXPECT_EQ(d2->Query.RecordCount(), 2);
        Click(d2->RadioIdentico);
        // As numbers no code from 1 to 4 reaches 10. Compared as text, "2", "3" and "4" would all
        // be above "10" and three rows would be listed.
        Fill(d2->Word_Search, "10");
        Click(d2->B_Pesquisa);  // compared as numbers: nothing reaches 10
        EXPECT_EQ(d2->Query.RecordCount(), 0);
        // The letter case is still Identico, so "alfa" meets names stored in capitals and finds
        // nothing. The same search in lower case folds both sides and finds ALFA BETA COMERCIO,
        // the only name that begins so.
        d2->ComboBox1.Select("Razão Social");
        d2->ComboBox2.Select("Iniciado");
        Fill(d2->Word_Search, "alfa");
        Click(d2->B_Pesquisa);
        EXPECT_EQ(d2->Query.RecordCount(), 0);
        Click(d2->RadioMinuscula);
        Click(d2->B_Pesquisa);
        EXPECT_EQ(d2->Query.RecordCount(), 1);
        Click(d2->RadioMaiuscula);
        d2->ComboBox2.Select("Contendo");
        Click(d2->B_Pesquisa);
        ASSERT_EQ(d2->Query.RecordCount(), 2);
        d2->DBGrid1.ClickTitle(1);
        EXPECT_EQ(d2->Query.FieldByName("Razão Social").AsString(), "ALFA BETA COMERCIO");
        // Ordered by name, FRIGORIFICO ALFA is the last of the two hits. The double click takes
        // the row the cursor is on, so the value Open returns depends on this move.
        d2->Query.Last();
        DblClick(d2->DBGrid1);
    });
    EXPECT_EQ(d2->Open(kEmpresas, 2, 1, 1, pgStyle::pgWordSearch), Variant("FRIGORIFICO ALFA"));
}

// A lone 0xC9 before a blank is not valid UTF-8. Folding the word and the column to upper case
// must both leave that byte as it is, or the two sides no longer match; only the plain letters
// around it change.
TEST_F(SearchDialogsTest, AnUpperCaseSearchMatchesTextThatIsNotUtf8) {
    // A name stored in another encoding (0xC9 is "É" in Windows-1252).
    velta::db::Params nome;
    // The blank after \xC9 ends the escape. Without it the "a" of "alfa" would be read as one more
    // hex digit.
    nome.CreateParam("n").SetAsString("CAF\xC9 alfa");
    banco.Db().ExecSQL(
        "insert into velta_fis.empresa (codigo_empresa, razao_social) values (5, :n)", nome);
    auto d2 = Make<TF_PesquisaGlobal2>();
    ui->ExpectModal("TF_PesquisaGlobal2", [&](Form&) {
        d2->ComboBox1.Select("Razão Social");
        d2->ComboBox2.Select("Contendo");
        Click(d2->RadioMaiuscula);
        // Upper-cased, the word keeps its byte and becomes "CAF", 0xC9, " A", which is contained
        // in the upper-cased name.
        Fill(d2->Word_Search, "caf\xC9 A");
        Click(d2->B_Pesquisa);
        EXPECT_EQ(d2->Query.RecordCount(), 1);
        PressKey(*d2, VK_ESCAPE);
    });
    d2->Open(kEmpresas, 2, 1, 1, pgStyle::pgWordSearch);
}

// The rowid is hidden from the grid and the column list but still counts as a position. That is
// why Open gets 2 for the code and 3 for the name, one more than with kEmpresas.
TEST_F(SearchDialogsTest, Generation5HidesRowidOrdersAndTakesASingleHitAtOnce) {
    auto d5 = Make<TF_PesquisaGlobal5>();
    const std::string sql =
        "select e.rowid, e.codigo_empresa \"Código\", e.razao_social \"Razão Social\" "
        "from velta_fis.empresa e";
    std::vector<std::string> colunas;
    ui->ExpectModal("TF_PesquisaGlobal5", [&](Form& f) {
        EXPECT_EQ(Legendas(d5->DBGrid1), (std::vector<std::string>{"Código", "Razão Social"}));
        colunas = d5->ComboBox1.Items().Strings();
        EXPECT_EQ(d5->ComboBox1.Text(), "Razão Social");
        EXPECT_EQ(d5->ComboBox2.Text(), "Iniciado");
        // Code 4 comes first only if the rows are ordered by name, so this shows that the order
        // column was accepted despite the blanks around it in the call.
        EXPECT_EQ(d5->Query.FieldByName("Razão Social").AsString(), "ALFA BETA COMERCIO");
        EXPECT_TRUE(d5->Word_Search.Focused());
        // The operator is Iniciado, so "beta" matches BETA ALIMENTOS but not ALFA BETA COMERCIO.
        // With Contendo there would be two hits and the dialog would stay open.
        Fill(d5->Word_Search, "beta");
        PressKey(f, VK_RETURN);  // one hit: chosen at once
    });
    EXPECT_EQ(d5->Open(sql, 2, 3, 1, pgStyle::pgWordSearch, " Razão Social "), Variant(3.0));
    EXPECT_EQ(colunas, (std::vector<std::string>{"Código", "Razão Social"}));
}

// "alfa" is contained in the names of codes 1 and 4. Two hits must not close the dialog, so the
// script has to press OK itself.
TEST_F(SearchDialogsTest, Generation5WithSeveralHitsStaysOnTheFirst) {
    auto d5 = Make<TF_PesquisaGlobal5>();
    ui->ExpectModal("TF_PesquisaGlobal5", [&](Form&) {
        d5->ComboBox2.Select("Contendo");
        Fill(d5->Word_Search, "alfa");
        Click(d5->B_Localiza);
        EXPECT_EQ(d5->Query.RecordCount(), 2);
        EXPECT_TRUE(d5->Query.Bof());
        Click(d5->B_OK);
    });
    EXPECT_FALSE(d5->Open(kEmpresas, 1, 2, 1, pgStyle::pgWordSearch, "Código").IsNull());
}

// The first column of every row the dialog's query holds.
std::string Codigos(velta::db::Query& q) {
    // Each code is followed by a blank, so rows 1 and 4 read "1 4 " and an empty result reads "".
    // The walk leaves the query at its end, not on the row it started from.
    std::string codigos;
    for (q.First(); !q.Eof(); q.Next())
        codigos += q.Fields(0).AsString() + " ";
    return codigos;
}

// The caller's values reach the select as parameters, never as text: a quote
// or "1 OR 1=1" finds nothing and raises nothing; the values stay bound
// through the word search and the title order.
TEST_F(SearchDialogsTest, TheCallersParametersAreBoundAndStayBoundThroughSearchAndOrder) {
    // The same dialog serves every case and the final search, so values or text left over from one
    // Open would show up in the next.
    auto d2 = Make<TF_PesquisaGlobal2>();
    const std::string sql = std::string(kEmpresas) + " where ramo_atividade = :RAMO";
    struct Caso {
        const char* ramo;
        const char* listados;
    };
    // Only FRIG equals a stored business. The other values would end the literal or widen the
    // condition if they were pasted into the text; bound, each is one odd string that no row
    // holds.
    for (const Caso& c :
         {Caso{"FRIG", "1 4 "}, Caso{"SOAP' OR '1'='1", ""}, Caso{"1 OR 1=1", ""},
          Caso{"x'); delete from velta_fis.empresa; --", ""}, Caso{"O'BRIEN", ""}}) {
        SCOPED_TRACE(c.ramo);
        velta::db::Params p;
        p.CreateParam("RAMO").SetAsString(c.ramo);
        ui->ExpectModal("TF_PesquisaGlobal2", [&](Form&) {
            EXPECT_EQ(Codigos(d2->Query), c.listados);
            Click(d2->B_Cancela);
        });
        EXPECT_TRUE(d2->Open(sql, 1, 2, 1, pgStyle::pgWordSearch, p).IsNull());
    }
    // Read through a separate query after the loop: all four rows are still there, so the delete
    // inside the fourth value was never run as a statement.
    velta::db::Query todas;
    todas.SQL().SetText("select codigo_empresa from velta_fis.empresa order by 1");
    todas.Open();
    EXPECT_EQ(Codigos(todas), "1 2 3 4 ");

    velta::db::Params frig;
    frig.CreateParam("RAMO").SetAsString("FRIG");
    ui->ExpectModal("TF_PesquisaGlobal2", [&](Form&) {
        // The name search alone would match 3 and 4. Only 4 may remain, which shows that RAMO
        // keeps its value while the word is bound beside it.
        Fill(d2->Word_Search, "beta");  // also 3, of another line of business
        Click(d2->B_Pesquisa);
        EXPECT_EQ(Codigos(d2->Query), "4 ");
        // Ordering changes the SQL and runs it again, another point at which the caller's
        // parameter could be lost.
        d2->DBGrid1.ClickTitle(1);
        EXPECT_EQ(Codigos(d2->Query), "4 ");
        Click(d2->B_OK);
    });
    EXPECT_EQ(d2->Open(sql, 2, 2, 1, pgStyle::pgWordSearch, frig), Variant("ALFA BETA COMERCIO"));

    auto d5 = Make<TF_PesquisaGlobal5>();
    velta::db::Params desde;
    desde.CreateParam("DESDE").SetAsFloat(3);
    ui->ExpectModal("TF_PesquisaGlobal5", [&](Form&) {
        EXPECT_EQ(Codigos(d5->Query), "3 4 ");
        // In the whole table "alfa" matches 1 and 4. The bound lower limit of 3 leaves out the
        // first, so there is a single hit and the dialog closes without OK.
        Fill(d5->Word_Search, "alfa");
        Click(d5->B_Localiza);  // one hit among the bound rows: chosen at once
    });
    EXPECT_EQ(d5->Open(std::string(kEmpresas) + " where codigo_empresa >= :DESDE", 1, 2, 3,
                       pgStyle::pgWordSearch, "Código", desde),
              Variant(4.0));
}

// The first generation does not wrap the select. The caller writes the condition with :wordsearch
// in it, and WordSearch tells the dialog to fill that parameter from the typed word.
TEST_F(SearchDialogsTest, FirstDialogFillsWordSearchOrdersByTitleAndKeepsEveryColumn) {
    auto d1 = Make<TF_PesquisaGlobal>();
    d1->Query.SQL().Clear();
    d1->Query.SQL().Add(kEmpresas);
    d1->Query.SQL().Add("where razao_social like :wordsearch");
    d1->ResultField = 2;
    d1->WordSearch = true;
    std::vector<std::string> ordem;
    ui->ExpectModal("TF_PesquisaGlobal", [&](Form&) {
        // Before a word is typed the condition must let every row through, so all four are listed.
        EXPECT_EQ(d1->Query.RecordCount(), 4);
        // The blanks around the word must be dropped: " alfa " with both of them occurs in no
        // stored name, yet two rows are expected.
        Fill(d1->Word_Search, " alfa ");
        Click(d1->B_Pesquisa);
        EXPECT_EQ(d1->Query.RecordCount(), 2);
        // The first click on Código orders upwards and shows code 1 on top, the second downwards
        // and shows code 4, which the double click then takes.
        for (int clique = 0; clique < 2; ++clique) {
            d1->DBGrid1.ClickTitle(0);
            ordem.push_back(d1->Query.FieldByName("Razão Social").AsString());
        }
        DblClick(d1->DBGrid1);
    });
    EXPECT_EQ(d1->Open(), Variant("ALFA BETA COMERCIO"));
    EXPECT_EQ(ordem, (std::vector<std::string>{"FRIGORIFICO ALFA", "ALFA BETA COMERCIO"}));
    // The return value is only the field named by ResultField, while Results keeps the whole
    // chosen row. GetResults counts from 1, so 3 is the line of business.
    EXPECT_EQ(d1->Results, (std::vector<Variant>{4.0, "ALFA BETA COMERCIO", "FRIG"}));
    EXPECT_EQ(d1->GetResults(3), Variant("FRIG"));
}

TEST_F(SearchDialogsTest, AFailingSelectReachesTheCallerAndTheDialogStaysUsable) {
    auto d5 = Make<TF_PesquisaGlobal5>();
    // No modal script is queued for this call: the select fails before the dialog is shown, and
    // the exception leaves Open.
    EXPECT_THROW(
        d5->Open("select nada from velta_fis.tabela_inexistente", 1, 1, 1, pgStyle::pgSingle, ""),
        rtl::EDatabaseError);
    // No word is typed, so Enter takes the current row. Ordered by code, that is code 1.
    ui->ExpectModal("TF_PesquisaGlobal5", [&](Form& f) { PressKey(f, VK_RETURN); });
    EXPECT_EQ(d5->Open(kEmpresas, 1, 1, 1, pgStyle::pgSingle, "Código"), Variant(1.0));
}

// A screen with a code field: F3 clicks its search button; the chosen code
// goes into the field and the field's exit check runs as if typed.
class TF_TelaEmpresa : public TF_Single_Form5 {
public:
    explicit TF_TelaEmpresa(Component* owner) : TF_Single_Form5(owner, "F_TelaEmpresa") {
        Edit_Empresa.SetParent(this);
        Label_Empresa.SetParent(this);
        Edit_Outro.SetParent(this);
        b_empresa.SetParent(this);
        // F3 goes through the button's own click, so the key and the mouse share one path.
        Edit_Empresa.OnKeyDown = [this](Component*, Word& Key, ShiftState) {
            if (Key == VK_F3)
                b_empresa.Click();
        };
        // Stands in for a lookup: "4" gives the name, other text gives "?". The label therefore
        // shows both that the check ran and which text it saw.
        Edit_Empresa.OnExit = [this](Component*) {
            Label_Empresa.SetCaption(Edit_Empresa.Text() == "4" ? "ALFA BETA COMERCIO" : "?");
        };
        b_empresa.OnClick = [this](Component*) {
            Edit_Empresa.SetFocus();
            // In this dialog operator 3 searches inside the name, unlike 1, which looks only at
            // its beginning. The F3 test relies on that: "comercio" is the last word of the name
            // of code 4.
            const Variant codigo =
                F_PesquisaGlobal5->Open(kEmpresas, 1, 2, 3, pgStyle::pgWordSearch, "");
            // A cancelled search leaves before the field is touched, so the earlier code and label
            // stay.
            if (codigo.IsNull())
                return;
            Edit_Empresa.SetText(rtl::VarToStr(codigo));
            // Setting the text does not count as leaving the field, so the exit check is called by
            // hand. It reads the field, so it has to come after SetText.
            Edit_Empresa.OnExit(&Edit_Empresa);
        };
    }
    // Default member initialisers run before the constructor's body, so the controls already exist
    // when the handlers above are attached.
    Edit Edit_Empresa{this, "Edit_Empresa"};
    Label Label_Empresa{this, "Label_Empresa"};
    Edit Edit_Outro{this, "Edit_Outro"};
    SpeedButton b_empresa{this, "b_empresa"};
};

TEST_F(SearchDialogsTest, F3OnACodeFieldSearchesAndRunsTheFieldsExitCheck) {
    auto dialogo = Make<TF_PesquisaGlobal5>();
    // The screen's button reaches the dialog through this global, so it must point at the test's
    // dialog before F3 is pressed.
    F_PesquisaGlobal5 = dialogo.get();
    auto tela = Make<TF_TelaEmpresa>();
    tela->Show();
    // The key is sent to the form and has to reach this field's key handler, so the field needs
    // the focus first.
    tela->Edit_Empresa.SetFocus();
    ui->ExpectModal("TF_PesquisaGlobal5", [&](Form& f) {
        Fill(dialogo->Word_Search, "comercio");
        PressKey(f, VK_RETURN);
    });
    PressKey(*tela, VK_F3);
    EXPECT_EQ(tela->Edit_Empresa.Text(), "4");
    EXPECT_EQ(tela->Label_Empresa.Caption(), "ALFA BETA COMERCIO");

    ui->ExpectModal("TF_PesquisaGlobal5", [](Form& f) { PressKey(f, VK_ESCAPE); });
    PressKey(*tela, VK_F3);
    EXPECT_EQ(tela->Edit_Empresa.Text(), "4");
    // The dialog is owned by this test and destroyed on return; the global is cleared so that it
    // does not keep pointing at it.
    F_PesquisaGlobal5 = nullptr;
}

}  // namespace
