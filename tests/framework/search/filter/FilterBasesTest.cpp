// The OK/Cancel dialog bases as a parameter dialog inherits them: the
// buttons, their modal results and the Enter key.

#include <gtest/gtest.h>

#include <string>

#include "framework/search/C_Filter.h"
#include "framework/search/C_Filter5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "support/ui/ScriptedUi.h"

using namespace velta::ui;
using velta::test::Click;
using velta::test::Focus;
using velta::test::PressKey;

namespace {

template <class Base>
class TF_Parametros : public Base {
public:
    explicit TF_Parametros(Component* owner) : Base(owner, "F_Parametros") {
        // The order of this list is the tab order that Enter is expected to follow: edit, memo,
        // grid, edit.
        for (WinControl* c : std::initializer_list<WinControl*>{&Edit1, &Memo1, &Grade, &Edit2}) {
            c->SetParent(this);
            c->SetTabStop(true);
        }
        Edit1.OnExit = [this](Component*) { ++saidasEdit1; };
        // The table stays empty: the grid needs the three columns, not rows, for Enter to walk
        // through.
        Tabela.AddFieldDef("A", velta::db::FieldType::String, 10);
        Tabela.AddFieldDef("B", velta::db::FieldType::String, 10);
        Tabela.AddFieldDef("C", velta::db::FieldType::String, 10);
        Tabela.CreateDataSet();
        Grade.SetDataSource(&Fonte);
    }
    Edit Edit1{this, "Edit1"};
    Memo Memo1{this, "Memo1"};
    DBGrid Grade{this, "Grade"};
    Edit Edit2{this, "Edit2"};
    velta::db::MemTable Tabela{"Tabela"};
    // Fonte is built from the address of Tabela, so Tabela is declared before it.
    velta::db::DataSource Fonte{&Tabela, "Fonte"};
    int saidasEdit1 = 0;
};

class FilterBasesTest : public velta::test::UiTest {};

TEST_F(FilterBasesTest, TFilterHasItsToolBarAndBothButtonsClose) {
    auto dialogo = Make<TF_Parametros<TFilter>>();
    EXPECT_EQ(dialogo->Caption(), "Filter");
    EXPECT_EQ(dialogo->B_OK.Caption(), "&OK");
    EXPECT_EQ(dialogo->B_Cancela.Caption(), "&Cancela");
    EXPECT_EQ(dialogo->B_OK.Parent(), &dialogo->ToolBar1);
    EXPECT_EQ(dialogo->ToolBar1.Parent(), &dialogo->Panel_ToolBar);
    for (SpeedButton* botao : {&dialogo->B_OK, &dialogo->B_Cancela}) {
        ui->ExpectModal("F_Parametros", [botao](Form&) { Click(*botao); });
        dialogo->ShowModal();
        EXPECT_FALSE(dialogo->Visible());
    }
}

TEST_F(FilterBasesTest, TFilter5ButtonsPostThePendingEditAndSetTheModalResult) {
    auto dialogo = Make<TF_Parametros<TFilter5>>();
    EXPECT_EQ(dialogo->Caption(), "Filter5");
    struct Case {
        SpeedButton* botao;
        ModalResult resultado;
    };
    for (Case c : {Case{&dialogo->SpeedButton2, mrOk}, Case{&dialogo->SpeedButton1, mrCancel}}) {
        ui->ExpectModal("F_Parametros", [&](Form&) {
            // A speed button does not take the focus, so a click alone would leave Edit1 without
            // its exit and a pending edit unposted. The form has to force the exit itself, once in
            // each of the two showings.
            Focus(dialogo->Edit1);
            Click(*c.botao);
        });
        EXPECT_EQ(dialogo->ShowModal(), c.resultado);
    }
    EXPECT_EQ(dialogo->saidasEdit1, 2);
}

// Where Enter leaves the focus, from each control in turn, on both bases.
template <class Base>
void ConfereEnter(bool memoFicaComEnter) {
    auto dialogo = Make<TF_Parametros<Base>>();
    dialogo->Show();
    Focus(dialogo->Edit1);
    PressKey(*dialogo, VK_RETURN);
    EXPECT_EQ(dialogo->ActiveControl(), &dialogo->Memo1);
    PressKey(*dialogo, VK_RETURN);
    // A memo that keeps Enter gains a line break and holds the focus, so the grid is focused by
    // hand to bring both bases to the same point for the steps below.
    if (memoFicaComEnter) {
        EXPECT_EQ(dialogo->ActiveControl(), &dialogo->Memo1);
        EXPECT_EQ(dialogo->Memo1.Text(), "\r\n");
        Focus(dialogo->Grade);
    } else {
        EXPECT_EQ(dialogo->ActiveControl(), &dialogo->Grade);
    }
    // The grid starts at column 0, so Enter selects 1, then 2, then wraps to 0. The focus stays in
    // the grid instead of moving on to Edit2.
    for (int coluna : {1, 2, 0}) {
        PressKey(*dialogo, VK_RETURN);
        EXPECT_EQ(dialogo->ActiveControl(), &dialogo->Grade);
        EXPECT_EQ(dialogo->Grade.SelectedIndex(), coluna);
    }
}

TEST_F(FilterBasesTest, EnterMovesOnButAMemoKeepsItOnTFilterAndAGridWalksItsColumns) {
    ConfereEnter<TFilter>(true);
    ConfereEnter<TFilter5>(false);
}

TEST_F(FilterBasesTest, EnterWithNoFocusedControlDoesNothingOnTFilter5) {
    auto dialogo = Make<TF_Parametros<TFilter5>>();
    dialogo->Show();
    // With no focused control there is none to move on from, so the key handling must cope with a
    // null active control and leave it null.
    dialogo->SetActiveControl(nullptr);
    PressKey(*dialogo, VK_RETURN);
    EXPECT_EQ(dialogo->ActiveControl(), nullptr);
}

}  // namespace
