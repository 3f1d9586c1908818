// The search dialog on the kit's grid: the active-flag filter, the
// multi-select ticks and what Open returns, on a real database.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/search/C_PesquisaGlobal5Report.h"
#include "platform/db/Database.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta::ui;
using velta::test::Click;
using velta::test::Fill;
using velta::test::PressKey;

namespace {

// Ten companies; those of branch FRIG are the active ones.
const char* const kComAtivo =
    "select codigo_empresa \"Código\", razao_social \"Razão Social\", "
    "case when ramo_atividade = 'FRIG' then 1 else 0 end ATIVO from velta_fis.empresa";
// SEL is a constant 0 that stands first, so with ResultField 1 the code comes back and with 2 the
// name. There is no ATIVO column here, which is why the active panel stays hidden in the
// multi-select tests.
const char* const kComSel =
    "select 0 SEL, codigo_empresa \"Código\", razao_social \"Razão Social\" "
    "from velta_fis.empresa";

// The fixture keeps one dialog per test. A test fills parametrosPesquisa, queues a script for the
// modal dialog and only then calls Open, because Open does not return until the dialog has closed.
class MultiSelectSearchTest : public velta::test::UiTest {
protected:
    void SetUp() override {
        // Codes 1 to 3 are FRIG, 4 is SOAP and 5 to 10 are AGRI, so the counts below are 3 active
        // and 7 inactive. The names run from EMPRESA A to EMPRESA J in the order of the codes.
        for (int codigo = 1; codigo <= 10; ++codigo) {
            const char* ramo = codigo <= 3 ? "FRIG" : codigo == 4 ? "SOAP" : "AGRI";
            banco.Db().ExecSQL(
                "insert into velta_fis.empresa (codigo_empresa, razao_social, "
                "ramo_atividade) values (" +
                std::to_string(codigo) + ", 'EMPRESA " + std::string(1, char('A' + codigo - 1)) +
                "', '" + ramo + "')");
        }
    }
    // A null list becomes an empty vector, so a dialog that was cancelled by mistake fails the
    // comparison instead of crashing the test.
    std::vector<std::string> Linhas(const velta::rtl::TStringList* lista) {
        return lista == nullptr ? std::vector<std::string>{}
                                : std::vector<std::string>{lista->begin(), lista->end()};
    }
    // Declared before the dialog, so it is destroyed after it and the dialog's query never
    // outlives its database.
    velta::testing::TestDatabase banco;
    Owned<TF_PesquisaGlobal5Report> dialogo = Make<TF_PesquisaGlobal5Report>();
};

TEST_F(MultiSelectSearchTest, TheActiveFlagFiltersAndColoursTheRows) {
    dialogo->parametrosPesquisa.Sql = kComAtivo;
    // Field 1 is Código. The script never touches ComboBox1, so this is what makes the later
    // search for "2" look at the codes.
    dialogo->parametrosPesquisa.DefaultField = 1;
    ui->ExpectModal("TF_PesquisaGlobal5Report", [&](Form&) {
        TF_PesquisaGlobal5Report& d = *dialogo;
        EXPECT_TRUE(d.pnlAtivo.Visible());
        EXPECT_EQ(d.Query.RecordCount(), 3);  // the active ones
        EXPECT_EQ(d.ComboBox1.Items().Strings(),
                  (std::vector<std::string>{"Código", "Razão Social"}));
        EXPECT_TRUE(d.grdColunas[0]->Visible());
        EXPECT_FALSE(d.grdColunas[2]->Visible());  // the flag column, last
        EXPECT_EQ(d.grdColunas[1]->Caption(), "Razão Social");
        Click(d.chkInativos);  // both: every row
        EXPECT_EQ(d.Query.RecordCount(), 10);
        auto& vista = d.cxGrid1DBTableView1;
        // The focused row has its own colours, white on dark blue, so the black and red checks use
        // rows 1 and 5, which are not focused: code 2 is active and code 6 is not.
        vista.SetFocusedRecordIndex(0);
        EXPECT_EQ(vista.CellStyleOf(0, *d.grdColunas[0]).TextColor, clWhite);
        EXPECT_EQ(vista.CellStyleOf(0, *d.grdColunas[0]).Background, RGB(10, 36, 106));
        EXPECT_EQ(vista.CellStyleOf(1, *d.grdColunas[0]).TextColor, clBlack);
        EXPECT_EQ(vista.CellStyleOf(5, *d.grdColunas[0]).TextColor, clRed);
        // Both boxes were ticked, so this click clears the active one: 10 rows less the 3 active
        // leave 7.
        Click(d.chkAtivos);  // only the inactive ones
        EXPECT_EQ(d.Query.RecordCount(), 7);
        // The message has to be expected before the click, since the click itself raises it.
        ui->ExpectMessage("Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
        Click(d.chkInativos);  // neither: refused, the list stays
        EXPECT_EQ(d.Query.RecordCount(), 7);
        // Code 2 is an active row, so the active box must be ticked again or the search below
        // finds nothing.
        Click(d.chkAtivos);
        d.ComboBox2.Select("=");
        Fill(d.Word_Search, "2");
        PressKey(d, VK_RETURN);  // a single hit closes the dialog with it
    });
    auto resultado = dialogo->Open();
    // Without multi-select every field of the chosen row comes back, the hidden flag included,
    // hence the closing "1".
    EXPECT_EQ(Linhas(resultado.get()), (std::vector<std::string>{"2", "EMPRESA B", "1"}));
}

// Only code 4 is SOAP, so the active filter leaves one row. The script is empty: nothing in the
// test picks a row or closes the dialog, which must do both by itself.
TEST_F(MultiSelectSearchTest, ASingleActiveRowIsChosenAtOnce) {
    dialogo->parametrosPesquisa.Sql =
        "select codigo_empresa \"Código\", case when ramo_atividade = 'SOAP' then 1 else 0 end "
        "ATIVO from velta_fis.empresa";
    ui->ExpectModal("TF_PesquisaGlobal5Report", [](Form&) {});
    EXPECT_EQ(Linhas(dialogo->Open().get()), (std::vector<std::string>{"4", "1"}));
}

TEST_F(MultiSelectSearchTest, TickedRowsReturnTheirResultFieldInGridOrder) {
    auto& p = dialogo->parametrosPesquisa;
    p.Sql = kComSel;
    p.utilizaMultiplasSelecao = true;
    p.ResultField = 2;
    p.DefaultField = 1;
    ui->ExpectModal("TF_PesquisaGlobal5Report", [&](Form&) {
        TF_PesquisaGlobal5Report& d = *dialogo;
        auto& vista = d.cxGrid1DBTableView1;
        EXPECT_TRUE(d.pnlMultiplasSelecao.Visible());
        EXPECT_FALSE(d.pnlAtivo.Visible());
        EXPECT_EQ(d.ComboBox1.Items().Strings(),
                  (std::vector<std::string>{"Código", "Razão Social"}));
        // An ASSERT leaves only this script, not the test; it keeps the row clicks below from
        // reaching for rows that are not there.
        ASSERT_EQ(vista.RecordCount(), 10);
        vista.ClickHeader(*d.grdColunas[1]);
        vista.ClickHeader(*d.grdColunas[1]);  // descending by name
        // Descending order puts J at row 0, H at 2, E at 5 and C at 7. The clicks come as 7, 2, 5,
        // so a result in click order would read C, H, E and fail.
        for (int linha : {7, 2, 5})
            vista.ClickCell(linha, *d.grdColunSelecionado);
        Click(d.B_OK);
    });
    EXPECT_EQ(Linhas(dialogo->Open().get()),
              (std::vector<std::string>{"EMPRESA H", "EMPRESA E", "EMPRESA C"}));
}

TEST_F(MultiSelectSearchTest, SelectAllAndInvertWalkEveryRow) {
    auto& p = dialogo->parametrosPesquisa;
    p.Sql = kComSel;
    p.utilizaMultiplasSelecao = true;
    p.ResultField = 1;
    ui->ExpectModal("TF_PesquisaGlobal5Report", [&](Form&) {
        TF_PesquisaGlobal5Report& d = *dialogo;
        // The cursor is moved off the first row so that the check after the click can tell a
        // restored position from a plain rewind.
        d.Query.SetRecNo(4);
        Click(d.b_SelecionarTodos);
        EXPECT_EQ(d.Query.RecNo(), 4);  // back on the row that was current
        // All ten rows are ticked at this point. Clearing the first leaves nine, and inverting
        // turns that into the first row alone, so Open returns just code 1.
        d.cxGrid1DBTableView1.ClickCell(0, *d.grdColunSelecionado);  // unticks the first
        Click(d.b_InverterSelecao);
        Click(d.B_OK);
    });
    EXPECT_EQ(Linhas(dialogo->Open().get()), (std::vector<std::string>{"1"}));
}

// Nothing is ticked when OK is clicked, and ResultField is left alone. The only row is returned
// whole, with its SEL value of 0 in front, not as a list of one result field.
TEST_F(MultiSelectSearchTest, MultiSelectOnASingleRowReturnsEveryField) {
    auto& p = dialogo->parametrosPesquisa;
    p.Sql = std::string(kComSel) + " where codigo_empresa = 9";
    p.utilizaMultiplasSelecao = true;
    ui->ExpectModal("TF_PesquisaGlobal5Report", [&](Form&) { Click(dialogo->B_OK); });
    EXPECT_EQ(Linhas(dialogo->Open().get()), (std::vector<std::string>{"0", "9", "EMPRESA I"}));
}

TEST_F(MultiSelectSearchTest, CancelReturnsNothingAndResetsTheParameters) {
    // A reference, so the checks after Open see the dialog's own parameters as the cancel left
    // them. Since the reset also clears Sql, a caller has to fill the parameters again before each
    // Open.
    auto& p = dialogo->parametrosPesquisa;
    p.Sql = kComSel;
    p.utilizaMultiplasSelecao = true;
    p.ResultField = 2;
    ui->ExpectModal("TF_PesquisaGlobal5Report", [](Form& f) { PressKey(f, VK_ESCAPE); });
    // A cancel gives a null pointer, not an empty list, so callers must test the result before
    // reading it.
    EXPECT_EQ(dialogo->Open(), nullptr);
    EXPECT_EQ(p.Sql, "");
    EXPECT_FALSE(p.utilizaMultiplasSelecao);
    EXPECT_EQ(p.ResultField, velta::rtl::Variant(1));
    EXPECT_EQ(p.DefaultField, velta::rtl::Variant(2));
    EXPECT_EQ(p.DefaultOperator, velta::rtl::Variant(3));
    EXPECT_FALSE(dialogo->Query.Active());
}

}  // namespace
