/*
 * Drives an entry form by keys, clicks and direct calls, and checks where the focus lands and
 * which handlers run. The form keeps a log of its events, which several tests search, while others
 * put their own handlers in place to record order or change keys. Keys are offered to several
 * takers in turn, such as a menu shortcut, the form and the focused control, and a taker can stop
 * the rest. The last tests compare the focus flag of the controls with what their forms say, after
 * the focus has moved in less direct ways.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "TestForms.h"
#include "support/ui/ScriptedUi.h"

using namespace velta::ui;
using velta::ui::testing::EntryScreen;

namespace {

class FocusKeyboard : public velta::test::UiTest {
protected:
    // GoogleTest builds a new fixture for each test, so handlers and captions changed in one test
    // do not reach another. The form is made but not shown, which lets a test arrange the controls
    // first.
    Owned<EntryScreen> form = Make<EntryScreen>();
};

TEST_F(FocusKeyboard, ShowingFocusesTheFirstTabStop) {
    form->Show();
    EXPECT_EQ(form->ActiveControl(), &form->Edit1);
    EXPECT_TRUE(form->Edit1.Focused());
}

TEST_F(FocusKeyboard, EnterMovesToTheNextControlAcrossContainers) {
    form->Show();
    // Edit1 has the focus after Show, so the list starts with the control after it. Three presses
    // of Enter must walk through it in order.
    const std::vector<WinControl*> expected = {&form->Edit2, &form->Edit3, &form->Memo1};
    for (WinControl* next : expected) {
        velta::test::PressKey(*form, VK_RETURN);
        EXPECT_EQ(form->ActiveControl(), next) << next->Name();
    }
    // The first log entry is the key arriving at Edit1 (13 is Enter), so the control sees the key
    // before the focus leaves it.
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
    // The exit runs in the middle of the move to Edit2 and starts a move of its own. The outer
    // move has to notice this and give up; carrying on would take the focus from Edit3 or run the
    // exit again.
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
    // With Edit2 disabled and GroupBox1 hidden, Edit1 and B_OK are the stops left, so Tab goes to
    // B_OK and then back to Edit1.
    velta::test::PressKey(*form, VK_TAB);
    EXPECT_EQ(form->ActiveControl(), &form->B_OK);
    velta::test::PressKey(*form, VK_TAB);  // wraps around
    EXPECT_EQ(form->ActiveControl(), &form->Edit1);
    velta::test::PressKey(*form, VK_TAB, ssShift);
    EXPECT_EQ(form->ActiveControl(), &form->B_OK);

    // Giving Edit1 position 1 pushes Edit2 down to 0, so the positions stay without gaps or
    // duplicates. A search with no starting control then finds Edit2 first.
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
    // Looks at the last two entries alone, since typing into Edit3 may log events before them.
    // Their order shows the base handler running ahead of the screen's own part.
    const std::vector<std::string> tail(form->log.end() - 2, form->log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"base B_SairClick", "screen B_SairClick"}));
    // The shortcut took the key: no key event reached the form.
    EXPECT_EQ(std::count(form->log.begin(), form->log.end(), "form key 27"), 0);
}

TEST_F(FocusKeyboard, KeyPreviewShowsTheFormTheKeyFirstAndCanSwallowIt) {
    std::vector<std::string> order;
    form->OnKeyDown = [&](Component*, Word& key, ShiftState) {
        order.push_back("form");
        // The key is passed by reference, and setting it to 0 tells the rest of the chain that it
        // has been used up.
        if (key == VK_F9)
            key = 0;
    };
    form->Edit1.OnKeyDown = [&](Component*, Word&, ShiftState) { order.push_back("edit"); };
    form->Edit1.OnKeyPress = [&](Component*, KeyChar&) { order.push_back("edit press"); };
    form->Show();

    // F5 produces no character, so there is a key-down for the form and the edit but no key press.
    // Typing "z" below adds the press as a third step.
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
    // Without the preview the form's handler is skipped, so nothing zeroes F9 and it reaches the
    // edit.
    velta::test::PressKey(*form, VK_F9);
    EXPECT_EQ(order, (std::vector<std::string>{"edit"}));
}

TEST_F(FocusKeyboard, AKeyZeroedByTheControlTypesNothing) {
    // The handler is asked once per character: of "1a2,3" the letter and the comma are zeroed and
    // "123" remains.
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
    // In the other tests Enter moves the focus and Esc runs a menu shortcut. The preview and the
    // menu are taken away so that both keys get through to the default and cancel buttons.
    form->SetKeyPreview(false);
    form->SetPopupMenu(nullptr);

    // The script is registered beforehand because ShowModal does not return until the form is
    // closed; the key press runs while the form is up.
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
    // The ampersand marks the letter after it, so this label answers to Alt+S, the same letter as
    // the "&Sair" button. A label cannot take the focus and passes it to its focus control, the
    // memo.
    label.SetCaption("Ob&servação");
    label.SetFocusControl(&form->Memo1);
    form->Show();
    velta::test::PressKey(*form, 'O', ssAlt);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(form->ActiveControl(), &form->B_OK);
    velta::test::PressKey(*form, 'S', ssAlt);  // "&Sair" (a speed button) before "Ob&servação"
    EXPECT_FALSE(form->Visible());
    form->Show();
    // Marking the "r" instead frees the letter S, so the same key now reaches the label and the
    // focus goes to the memo.
    form->B_Sair.SetCaption("Sai&r");
    velta::test::PressKey(*form, 'S', ssAlt);
    EXPECT_EQ(form->ActiveControl(), &form->Memo1);
}

TEST_F(FocusKeyboard, FocusingAHiddenControlFails) {
    form->Show();
    form->Edit2.Hide();
    EXPECT_FALSE(form->Edit2.CanFocus());
    EXPECT_THROW(form->Edit2.SetFocus(), EInvalidOperation);
    // Edit1 itself is still visible; the hidden form is enough to make the call fail.
    form->Hide();
    EXPECT_THROW(form->Edit1.SetFocus(), EInvalidOperation);
}

TEST_F(FocusKeyboard, AnExitThatRefusesKeepsTheFocus) {
    form->Edit1.OnExit = [](Component*) { throw velta::rtl::Exception("Valor inválido"); };
    form->Show();
    // The exception thrown by the exit comes up as an error message instead of escaping from the
    // key press, so the message must be expected before Tab is pressed.
    ui->ExpectMessage("Valor inválido").WithType(MsgDlgType::mtError);
    velta::test::PressKey(*form, VK_TAB);
    EXPECT_EQ(form->ActiveControl(), &form->Edit1);
}

// Every control of every form says it holds the focus exactly when its form
// is active and has it as the active control.
void ExpectFocusFlagsMatchTheForms(const std::string& step) {
    for (Form* form : App().AllForms()) {
        std::vector<WinControl*> controls;
        form->GetTabOrderList(controls);
        for (WinControl* c : controls) {
            // A control without a form must not claim the focus, which is why a null form counts
            // as not holding it.
            const Form* holder = c->ParentForm();
            const bool holds =
                holder != nullptr && holder->Active() && holder->ActiveControl() == c;
            EXPECT_EQ(c->Focused(), holds) << step << ": " << c->Name();
        }
    }
}

// Where the focus moves without a focus call: the focused control (or its
// container) hidden, disabled, destroyed or moved, its form deactivated or
// closed, and a person's click through the scripted UI.
TEST_F(FocusKeyboard, TheFocusFlagFollowsEveryWayTheFocusMoves) {
    // One way for the focus to move, with the active control expected afterwards and whether
    // Edit1's exit should run. Hiding or disabling runs the exit and leaves no active control;
    // changing the parent clears it without an exit. Showing another form or closing this one
    // keeps Edit1 as the active control.
    struct Case {
        const char* name;
        std::function<void(EntryScreen&)> act;
        WinControl* (*active)(EntryScreen&);  // the form's active control after
        bool exitRan;
    };
    const auto none = [](EntryScreen&) -> WinControl* { return nullptr; };
    const auto edit1 = [](EntryScreen& f) -> WinControl* { return &f.Edit1; };
    const Case cases[] = {
        {"hidden", [](EntryScreen& f) { f.Edit1.Hide(); }, none, true},
        {"its container hidden", [](EntryScreen& f) { f.Panel1.Hide(); }, none, true},
        {"disabled", [](EntryScreen& f) { f.Edit1.SetEnabled(false); }, none, true},
        {"its container disabled", [](EntryScreen& f) { f.Panel1.SetEnabled(false); }, none, true},
        {"another container hidden", [](EntryScreen& f) { f.GroupBox1.Hide(); }, edit1, false},
        {"moved to another parent", [](EntryScreen& f) { f.Edit1.SetParent(&f.GroupBox1); }, none,
         false},
        {"clicked away", [](EntryScreen& f) { velta::test::Click(f.Edit3); },
         [](EntryScreen& f) -> WinControl* { return &f.Edit3; }, true},
        {"another form shown over it", [](EntryScreen&) { Create<EntryScreen>(&App())->Show(); },
         edit1, false},
        {"closed", [](EntryScreen& f) { f.Close(); }, edit1, false},
    };
    for (const Case& c : cases) {
        // A new screen per case, so a hidden panel or a moved edit does not carry over into the
        // next one.
        Owned<EntryScreen> screen = Make<EntryScreen>();
        screen->Show();
        ASSERT_TRUE(screen->Edit1.Focused()) << c.name;
        // Forgets the events of showing the form, so an exit found later was caused by the action.
        screen->log.clear();
        c.act(*screen);
        EXPECT_EQ(screen->ActiveControl(), c.active(*screen)) << c.name;
        // Being the active control is not enough: the form must be active too. When another form
        // is shown over this one, Edit1 remains its active control but its flag must be off.
        EXPECT_EQ(screen->Edit1.Focused(), screen->Active() && c.active(*screen) == &screen->Edit1)
            << c.name;
        const bool exited =
            std::find(screen->log.begin(), screen->log.end(), "exit Edit1") != screen->log.end();
        EXPECT_EQ(exited, c.exitRan) << c.name;
        ExpectFocusFlagsMatchTheForms(c.name);
        // Walks a copy of the list, so that freeing a form cannot disturb the loop. This removes
        // the extra form that one case creates; the case's own screen is skipped because its owner
        // destroys it.
        for (Form* other : std::vector<Form*>(App().OpenForms()))
            if (other != screen.get())
                Free(other);
    }
}

// The focused control destroyed: nothing is left pointing at it, and the
// focus taken afterwards is told to the control that takes it.
TEST_F(FocusKeyboard, AFocusedControlDestroyedLeavesTheFocusFree) {
    form->Show();
    auto* extra = Create<Edit>(form.get(), "Extra");
    extra->SetParent(&form->Panel1);
    extra->SetFocus();
    ASSERT_TRUE(extra->Focused());
    Free(extra);
    // The form must forget the destroyed control, or its active control would be a pointer to
    // freed memory.
    EXPECT_EQ(form->ActiveControl(), nullptr);
    ExpectFocusFlagsMatchTheForms("destroyed");
    form->Edit2.SetFocus();
    EXPECT_TRUE(form->Edit2.Focused());
    // Hiding the form turns the flag off but does not forget the active control: showing it again
    // gives the focus back to Edit2 and not to the first tab stop.
    form->Hide();
    EXPECT_FALSE(form->Edit2.Focused());
    form->Show();
    EXPECT_TRUE(form->Edit2.Focused());
    ExpectFocusFlagsMatchTheForms("shown again");
}

}  // namespace
