#include <gtest/gtest.h>

#include "TestForms.h"
#include "support/ui/ScriptedUi.h"

using namespace velta::ui;
using velta::ui::testing::EntryScreen;

namespace {

class FocusKeyboard : public velta::test::UiTest {
protected:
    Owned<EntryScreen> form = Make<EntryScreen>();
};

TEST_F(FocusKeyboard, ShowingFocusesTheFirstTabStop) {
    form->Show();
    EXPECT_EQ(form->ActiveControl(), &form->Edit1);
    EXPECT_TRUE(form->Edit1.Focused());
}

TEST_F(FocusKeyboard, EnterMovesToTheNextControlAcrossContainers) {
    form->Show();
    const std::vector<WinControl*> expected = {&form->Edit2, &form->Edit3, &form->Memo1};
    for (WinControl* next : expected) {
        velta::test::PressKey(*form, VK_RETURN);
        EXPECT_EQ(form->ActiveControl(), next) << next->Name();
    }
    EXPECT_EQ(form->log.front(), "Edit1 keydown 13");
    EXPECT_NE(std::find(form->log.begin(), form->log.end(), "exit Edit1"), form->log.end());
    EXPECT_NE(std::find(form->log.begin(), form->log.end(), "enter Edit2"), form->log.end());

    // In the memo Enter reaches the control: a line break, focus stays.
    velta::test::TypeText(*form, "a");
    velta::test::PressKey(*form, VK_RETURN);
    velta::test::TypeText(*form, "b");
    EXPECT_EQ(form->ActiveControl(), &form->Memo1);
    EXPECT_EQ(form->Memo1.Lines(), (std::vector<std::string>{"a", "b"}));
}

// A control's exit that moves the focus elsewhere itself: the focus lands
// where the exit put it and the exit runs once.
TEST_F(FocusKeyboard, AnExitThatMovesTheFocusRunsOnceAndKeepsItsTarget) {
    form->Show();
    int exits = 0;
    form->Edit1.OnExit = [&](Component*) {
        ++exits;
        form->Edit3.SetFocus();
    };
    form->Edit2.SetFocus();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(form->ActiveControl(), &form->Edit3);
    EXPECT_TRUE(form->Edit3.Focused());
}

TEST_F(FocusKeyboard, TabOrderSkipsHiddenDisabledAndNonTabStopControls) {
    form->Edit2.SetEnabled(false);
    form->GroupBox1.SetVisible(false);
    form->Show();
    velta::test::PressKey(*form, VK_TAB);
    EXPECT_EQ(form->ActiveControl(), &form->B_OK);
    velta::test::PressKey(*form, VK_TAB);  // wraps around
    EXPECT_EQ(form->ActiveControl(), &form->Edit1);
    velta::test::PressKey(*form, VK_TAB, ssShift);
    EXPECT_EQ(form->ActiveControl(), &form->B_OK);

    form->Edit1.SetTabOrder(1);  // after Edit2 inside Panel1
    form->Edit2.SetEnabled(true);
    EXPECT_EQ(form->Edit1.TabOrder(), 1);
    EXPECT_EQ(form->Edit2.TabOrder(), 0);
    EXPECT_EQ(form->FindNextControl(nullptr, true, true, false), &form->Edit2);
}

TEST_F(FocusKeyboard, EscOnThePopupMenuShortcutRunsTheOverriddenSairHandler) {
    form->Show();
    velta::test::Fill(form->Edit3, "x");
    velta::test::PressKey(*form, VK_ESCAPE);
    EXPECT_FALSE(form->Visible());
    const std::vector<std::string> tail(form->log.end() - 2, form->log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"base B_SairClick", "screen B_SairClick"}));
    // The shortcut took the key: no key event reached the form.
    EXPECT_EQ(std::count(form->log.begin(), form->log.end(), "form key 27"), 0);
}

TEST_F(FocusKeyboard, KeyPreviewShowsTheFormTheKeyFirstAndCanSwallowIt) {
    std::vector<std::string> order;
    form->OnKeyDown = [&](Component*, Word& key, ShiftState) {
        order.push_back("form");
        if (key == VK_F9)
            key = 0;
    };
    form->Edit1.OnKeyDown = [&](Component*, Word&, ShiftState) { order.push_back("edit"); };
    form->Edit1.OnKeyPress = [&](Component*, KeyChar&) { order.push_back("edit press"); };
    form->Show();

    velta::test::PressKey(*form, VK_F5);
    EXPECT_EQ(order, (std::vector<std::string>{"form", "edit"}));
    order.clear();
    velta::test::PressKey(*form, VK_F9);
    EXPECT_EQ(order, (std::vector<std::string>{"form"}));
    order.clear();
    velta::test::TypeText(*form, "z");
    EXPECT_EQ(order, (std::vector<std::string>{"form", "edit", "edit press"}));
    EXPECT_EQ(form->Edit1.Text(), "z");

    form->SetKeyPreview(false);
    order.clear();
    velta::test::PressKey(*form, VK_F9);
    EXPECT_EQ(order, (std::vector<std::string>{"edit"}));
}

TEST_F(FocusKeyboard, AKeyZeroedByTheControlTypesNothing) {
    form->Edit1.OnKeyPress = [](Component*, KeyChar& key) {
        if (key < '0' || key > '9')
            key = 0;
    };
    form->Show();
    velta::test::TypeText(*form, "1a2,3");
    EXPECT_EQ(form->Edit1.Text(), "123");
}

TEST_F(FocusKeyboard, EnterAndEscClickTheDefaultAndCancelButtons) {
    Button cancel(form.get(), "B_Cancel");
    cancel.SetParent(form.get());
    cancel.SetCancel(true);
    cancel.SetModalResult(mrCancel);
    form->B_OK.SetDefault(true);
    form->SetKeyPreview(false);
    form->SetPopupMenu(nullptr);

    ui->ExpectModal("TEntryScreen", [](Form& f) { f.PressKey(VK_RETURN); });
    EXPECT_EQ(form->ShowModal(), mrOk);
    ui->ExpectModal("TEntryScreen", [](Form& f) { f.PressKey(VK_ESCAPE); });
    EXPECT_EQ(form->ShowModal(), mrCancel);
}

TEST_F(FocusKeyboard, AltAndTheUnderlinedLetterClicksTheButton) {
    int ok = 0;
    form->B_OK.OnClick = [&ok](Component*) { ++ok; };
    Label label(form.get(), "lblObs");
    label.SetParent(form.get());
    label.SetCaption("Ob&servação");
    label.SetFocusControl(&form->Memo1);
    form->Show();
    velta::test::PressKey(*form, 'O', ssAlt);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(form->ActiveControl(), &form->B_OK);
    velta::test::PressKey(*form, 'S', ssAlt);  // "&Sair" (a speed button) before "Ob&servação"
    EXPECT_FALSE(form->Visible());
    form->Show();
    form->B_Sair.SetCaption("Sai&r");
    velta::test::PressKey(*form, 'S', ssAlt);
    EXPECT_EQ(form->ActiveControl(), &form->Memo1);
}

TEST_F(FocusKeyboard, FocusingAHiddenControlFails) {
    form->Show();
    form->Edit2.Hide();
    EXPECT_FALSE(form->Edit2.CanFocus());
    EXPECT_THROW(form->Edit2.SetFocus(), EInvalidOperation);
    form->Hide();
    EXPECT_THROW(form->Edit1.SetFocus(), EInvalidOperation);
}

TEST_F(FocusKeyboard, AnExitThatRefusesKeepsTheFocus) {
    form->Edit1.OnExit = [](Component*) { throw velta::rtl::Exception("Valor inválido"); };
    form->Show();
    ui->ExpectMessage("Valor inválido").WithType(MsgDlgType::mtError);
    velta::test::PressKey(*form, VK_TAB);
    EXPECT_EQ(form->ActiveControl(), &form->Edit1);
}

}  // namespace
